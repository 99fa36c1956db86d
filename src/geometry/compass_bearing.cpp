/*
 * Measures the angle to the east-west line, then places it by the signs: (-1, 1) gives 45, hence
 * 270 + 45 = 315.
 */
#include "geometry/compass_bearing.hpp"

#include <algorithm>
#include <cmath>

namespace quorvex::geometry {

double compass_bearing(double dX, double dY, double degrees_per_radian, double largest_angle) {
  const double a =
      dX == 0.0 ? 90.0 : std::min(largest_angle, std::fabs(std::atan(dY / dX)) * degrees_per_radian);
  if (dX >= 0.0) return dY >= 0.0 ? 90.0 - a : 90.0 + a;
  return dY < 0.0 ? 270.0 - a : 270.0 + a;
}

}  // namespace quorvex::geometry
