/*
 * Works out a value on the straight line through two points.
 */
#include "harmonic/grid.hpp"

namespace quorvex::harmonic {

// X1 and X2 must differ; an X outside them extends the line.
float LININT(float X, float X1, float X2, float V1, float V2) {
  const double rise = (double(X) - double(X1)) * (double(V2) - double(V1));
  return float(double(V1) + rise / (double(X2) - double(X1)));
}

}  // namespace quorvex::harmonic
