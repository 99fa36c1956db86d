/*
 * Sums the bearings' information matrix, inverts it into the covariance and takes the axes from
 * its eigenvalues, stretched by confidence_scale. ellipse_ring draws from the finished Ellipse, so
 * confidence_ellipse has to succeed first.
 */
#include "locate/confidence_ellipse.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvex::locate {

double confidence_scale(double P) {
  // log1p keeps the digits of a small P that 1 - P would round away.
  return -2.0 * std::log1p(-P);
}

bool confidence_ellipse(std::span<const StationBearing> bearings, double x, double y, double kappa,
                        double P, Ellipse& ellipse) {
  ellipse = Ellipse{};
  if (!(kappa > 0) || !std::isfinite(kappa)) return false;
  // The information matrix sum g g^T (for one unit of kappa).
  double gxx = 0, gxy = 0, gyy = 0;
  for (const StationBearing& b : bearings) {
    const double dx = x - b.x, dy = y - b.y, d2 = dx * dx + dy * dy;
    if (!(d2 > 0)) return false;
    const double gx = -dy / d2, gy = dx / d2;
    gxx += gx * gx;
    gxy += gx * gy;
    gyy += gy * gy;
  }
  const double det_g = gxx * gyy - gxy * gxy;
  // Measured against the squared trace, the test does not depend on the coordinate units. A single
  // bearing gives a determinant of 0 and fails here.
  if (!(det_g > 1.0E-14 * (gxx + gyy) * (gxx + gyy))) return false;
  // Q = (kappa G)^-1.
  const double qxx = gyy / det_g / kappa, qyy = gxx / det_g / kappa, qxy = -gxy / det_g / kappa;
  const double half_trace = (qxx + qyy) / 2;
  const double det_q = qxx * qyy - qxy * qxy;
  // Rounding can push the difference just below 0 when the axes are nearly equal.
  const double root = std::sqrt(std::max(0.0, half_trace * half_trace - det_q));
  const double major = half_trace + root, minor = std::max(0.0, half_trace - root);
  const double c = confidence_scale(P);
  ellipse.semi_major = std::sqrt(c * major);
  ellipse.semi_minor = std::sqrt(c * minor);
  // The eigenvector of the larger eigenvalue, as a compass bearing from 0 up to 180.
  double ux = 1, uy = 0;
  // (qxy, major - qxx) solves the first row of the eigenvector equation. With qxy at 0 it could
  // vanish, so the longer coordinate axis is chosen instead.
  if (qxy != 0) {
    ux = qxy;
    uy = major - qxx;
  } else if (qyy > qxx) {
    ux = 0;
    uy = 1;
  }
  // East comes before north in atan2, which makes the angle a compass bearing.
  double bearing = std::atan2(ux, uy) * 180.0 / std::numbers::pi;
  // An axis has two ends, so -30 becomes 330 and then 150.
  bearing = std::fmod(bearing + 360.0, 180.0);
  ellipse.bearing_major = bearing;
  // The product of the eigenvalues is det_q, so this is pi times both semi-axes.
  ellipse.area = std::numbers::pi * c * std::sqrt(std::max(0.0, det_q));
  return std::isfinite(ellipse.semi_major) && std::isfinite(ellipse.area);
}

std::vector<std::pair<double, double>> ellipse_ring(double x, double y, const Ellipse& ellipse,
                                                    int points) {
  const double azimuth = ellipse.bearing_major * std::numbers::pi / 180.0;
  // The major axis (east, north) and the minor axis a quarter turn counterclockwise from it.
  const double ux = std::sin(azimuth), uy = std::cos(azimuth);
  const double vx = -uy, vy = ux;
  std::vector<std::pair<double, double>> ring;
  for (int k = 0; k < points; ++k) {
    const double t = 2.0 * std::numbers::pi * k / points;
    const double a = ellipse.semi_major * std::cos(t), b = ellipse.semi_minor * std::sin(t);
    ring.emplace_back(x + a * ux + b * vx, y + a * uy + b * vy);
  }
  // With points at 0 or below the ring stays empty.
  if (!ring.empty()) ring.push_back(ring.front());
  return ring;
}

}  // namespace quorvex::locate
