// The compass bearing of a direction on the grid: degrees from 0 toward +Y (north), clockwise,
// 90 toward +X (east). The convex polygon, the concave perimeter walk and the triangulation's
// azimuth test each keep their own degrees-per-radian constant, which the results depend on.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvex::geometry {

// The bearing of (dX, dY) in [0, 360]. The angle to the east-west line is |atan(dY / dX)| times
// `degrees_per_radian`, exactly 90 when dX = 0 (due north 0, due south 180, at any distance), and
// never above `largest_angle`.
// Inline: the polygon walks work it out for every location at every vertex.
inline double compass_bearing(double dX, double dY, double degrees_per_radian,
                              double largest_angle = std::numeric_limits<double>::infinity()) {
  const double a =
      dX == 0.0 ? 90.0
                : std::min(largest_angle, std::fabs(std::atan(dY / dX)) * degrees_per_radian);
  if (dX >= 0.0) return dY >= 0.0 ? 90.0 - a : 90.0 + a;
  return dY < 0.0 ? 270.0 - a : 270.0 + a;
}

}  // namespace quorvex::geometry
