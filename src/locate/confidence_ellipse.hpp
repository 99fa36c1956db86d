// The confidence ellipse of a maximum-likelihood fix: confidence_ellipse works out its
// semi-axes, the compass bearing of its major axis and its area from the covariance
// Q = (kappa * sum g_i g_i^T)^-1, g_i = (-(y - y_i), x - x_i) / d_i^2; ellipse_ring gives its
// outline as a closed ring of points for plotting.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "locate/maximum_likelihood.hpp"

namespace quorvex::locate {

struct Ellipse {
  double semi_major = 0;  // coordinate units
  double semi_minor = 0;
  double bearing_major = 0;  // compass bearing of the major axis, 0 up to 180
  double area = 0;           // square coordinate units
};

// The scale c = -2 ln(1 - P) of the ellipse at confidence P (5.9915 at 0.95).
double confidence_scale(double P);

// The ellipse of the fix (x, y) of `bearings` at confidence P for concentration kappa. False
// when there is none: kappa not finite and above 0, a station on the fix, or bearings that all
// lie on one line through the fix.
bool confidence_ellipse(std::span<const StationBearing> bearings, double x, double y, double kappa,
                        double P, Ellipse& ellipse);

// Points on the ellipse about (x, y), counterclockwise from the end of the major axis, one every
// 360 / `points` degrees, and the first point again to close the ring.
std::vector<std::pair<double, double>> ellipse_ring(double x, double y, const Ellipse& ellipse,
                                                    int points);

}  // namespace quorvex::locate
