#include "harmonic/grid.hpp"

namespace quorvex::harmonic {

float LININT(float X, float X1, float X2, float V1, float V2) {
  return V1 + (X - X1) * (V2 - V1) / (X2 - X1);
}

}  // namespace quorvex::harmonic
