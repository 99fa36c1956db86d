#include "locate/maximum_likelihood.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quorvex::locate {

namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180.0;
// Bearing lines whose mean squared sine of the angles between them lies below this are
// parallel: their crossing is lost in rounding.
constexpr double PARALLEL = 1.0E-14;
// A linear system whose determinant is this small beside its entries has no solution.
constexpr double SINGULAR = 1.0E-14;
// A station closer to the point than this part of the largest distance stands on it.
constexpr double ON_STATION = 1.0E-9;

// The bearings in coordinates relative to their first station, with the direction of each as
// its sine and cosine: large grid coordinates (a UTM northing) then lose no digits in the sums.
struct Lines {
  explicit Lines(std::span<const StationBearing> bearings) {
    origin_x = bearings.front().x;
    origin_y = bearings.front().y;
    for (const StationBearing& b : bearings) {
      const double theta = (90.0 - b.bearing) * RADIANS_PER_DEGREE;
      x.push_back(b.x - origin_x);
      y.push_back(b.y - origin_y);
      s.push_back(std::sin(theta));
      c.push_back(std::cos(theta));
      // Each line as s * x - c * y = z.
      z.push_back(s.back() * x.back() - c.back() * y.back());
    }
  }
  std::size_t size() const { return x.size(); }
  double origin_x, origin_y;
  std::vector<double> x, y, s, c, z;
};

// Solves [a b; e f] (u, v) = (r1, r2); false when the system is singular.
bool solve(double a, double b, double e, double f, double r1, double r2, double& u, double& v) {
  const double det = a * f - b * e;
  const double scale = (std::fabs(a) + std::fabs(b)) * (std::fabs(e) + std::fabs(f));
  if (!(std::fabs(det) > SINGULAR * scale)) return false;
  u = (r1 * f - b * r2) / det;
  v = (a * r2 - e * r1) / det;
  return std::isfinite(u) && std::isfinite(v);
}

// The distances from the stations to (px, py) and the largest of them; the index of a station
// on the point, or -1.
int32_t distances(const Lines& lines, double px, double py, std::vector<double>& d,
                  double& largest) {
  d.resize(lines.size());
  largest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    d[i] = std::hypot(px - lines.x[i], py - lines.y[i]);
    largest = std::max(largest, d[i]);
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!(d[i] > ON_STATION * largest)) return int32_t(i);
  return -1;
}

NoFix least_squares(const Lines& lines, double& px, double& py) {
  double ss = 0, sc = 0, cc = 0, sz = 0, cz = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ss += lines.s[i] * lines.s[i];
    sc += lines.s[i] * lines.c[i];
    cc += lines.c[i] * lines.c[i];
    sz += lines.s[i] * lines.z[i];
    cz += lines.c[i] * lines.z[i];
  }
  // The determinant is the sum of the squared sines of the angles between every two lines.
  const double n = double(lines.size());
  const double det = ss * cc - sc * sc;
  if (!(det > PARALLEL * n * (n - 1) / 2)) return NoFix::parallel;
  px = (sz * cc - sc * cz) / det;
  py = (sc * sz - ss * cz) / det;
  return std::isfinite(px) && std::isfinite(py) ? NoFix::none : NoFix::parallel;
}

}  // namespace

std::string_view no_fix_reason(NoFix reason) {
  switch (reason) {
    case NoFix::none:
      return "a fix";
    case NoFix::parallel:
      return "the bearings are parallel";
    case NoFix::behind:
      return "the fix lies behind a station";
    case NoFix::on_station:
      return "the fix lies on a station";
    case NoFix::no_convergence:
      return "no convergence";
    case NoFix::singular:
      return "the system of the fix is singular";
  }
  return "";
}

NoFix least_squares_fix(std::span<const StationBearing> bearings, double& x, double& y) {
  if (bearings.size() < 2) return NoFix::parallel;
  const Lines lines(bearings);
  double px = 0, py = 0;
  const NoFix result = least_squares(lines, px, py);
  if (result != NoFix::none) return result;
  x = px + lines.origin_x;
  y = py + lines.origin_y;
  return NoFix::none;
}

NoFix lenth_fix(std::span<const StationBearing> bearings, Fix& fix) {
  fix = Fix{};
  if (bearings.size() < 2) return NoFix::parallel;
  const Lines lines(bearings);
  double px = 0, py = 0;
  if (NoFix start = least_squares(lines, px, py); start != NoFix::none) return start;

  std::vector<double> d;
  double largest = 0;
  bool converged = false;
  while (!converged) {
    if (int32_t on = distances(lines, px, py, d, largest); on >= 0) {
      fix.station = on;
      return NoFix::on_station;
    }
    if (fix.iterations == MAXIMUM_ITERATIONS) return NoFix::no_convergence;
    // Lenth's reweighted equations: the lines weighted by s* = (y - y_i) / d^3 and
    // c* = (x - x_i) / d^3 at the current point.
    double a = 0, b = 0, e = 0, f = 0, r1 = 0, r2 = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const double d3 = d[i] * d[i] * d[i];
      const double s_star = (py - lines.y[i]) / d3;
      const double c_star = (px - lines.x[i]) / d3;
      a += s_star * lines.s[i];
      b -= s_star * lines.c[i];
      e += c_star * lines.s[i];
      f -= c_star * lines.c[i];
      r1 += s_star * lines.z[i];
      r2 += c_star * lines.z[i];
    }
    double nx = 0, ny = 0;
    if (!solve(a, b, e, f, r1, r2, nx, ny)) return NoFix::singular;
    ++fix.iterations;
    converged = std::hypot(nx - px, ny - py) < CONVERGENCE * largest;
    px = nx;
    py = ny;
  }
  if (int32_t on = distances(lines, px, py, d, largest); on >= 0) {
    fix.station = on;
    return NoFix::on_station;
  }
  // Every bearing must point towards the fix, not away from it.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double toward = (lines.c[i] * (px - lines.x[i]) + lines.s[i] * (py - lines.y[i])) / d[i];
    if (!(toward > 0)) {
      fix.station = int32_t(i);
      return NoFix::behind;
    }
  }
  fix.x = px + lines.origin_x;
  fix.y = py + lines.origin_y;
  return NoFix::none;
}

double likelihood(std::span<const StationBearing> bearings, double x, double y) {
  double sum = 0;
  for (const StationBearing& b : bearings) {
    const double dx = x - b.x, dy = y - b.y, d = std::hypot(dx, dy);
    if (!(d > 0)) continue;
    const double theta = (90.0 - b.bearing) * RADIANS_PER_DEGREE;
    // cos(theta - mu) = cos theta cos mu + sin theta sin mu, with cos mu = dx / d.
    sum += (std::cos(theta) * dx + std::sin(theta) * dy) / d;
  }
  return sum;
}

double mean_cosine(std::span<const StationBearing> bearings, double x, double y) {
  return bearings.empty() ? 0.0 : likelihood(bearings, x, y) / double(bearings.size());
}

}  // namespace quorvex::locate
