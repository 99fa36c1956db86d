/*
 * Sums both halves of the shoelace products separately, then adds the closing edge, which
 * contributes nothing when the last entry repeats the first.
 */
#include "geometry/polygon_area.hpp"

#include <cmath>

namespace quorvex::geometry {

double POLYAR(const float* X, const float* Y, int32_t N) {
  if (N <= 2) return 0.0;
  double s1 = 0.0, s2 = 0.0;
  for (int32_t i = 0; i + 1 < N; ++i) {
    s1 += double(X[i + 1]) * double(Y[i]);
    s2 += double(Y[i + 1]) * double(X[i]);
  }
  s1 += double(Y[N - 1]) * double(X[0]);
  s2 += double(X[N - 1]) * double(Y[0]);
  return std::fabs((s1 - s2) / 2.0);
}

}  // namespace quorvex::geometry
