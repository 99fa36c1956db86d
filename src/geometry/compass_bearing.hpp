// The compass bearing of a direction on the grid: degrees from 0 toward +Y (north), clockwise,
// 90 toward +X (east). The convex polygon, the concave perimeter walk and the triangulation's
// azimuth test each keep their own degrees-per-radian constant, which the results depend on.
#pragma once

#include <limits>

namespace quorvex::geometry {

// The bearing of (dX, dY) in [0, 360]. The angle to the east-west line is |atan(dY / dX)| times
// `degrees_per_radian`, exactly 90 when dX = 0 (due north 0, due south 180, at any distance), and
// never above `largest_angle`.
double compass_bearing(double dX, double dY, double degrees_per_radian,
                       double largest_angle = std::numeric_limits<double>::infinity());

}  // namespace quorvex::geometry
