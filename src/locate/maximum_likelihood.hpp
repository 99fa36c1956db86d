// The maximum-likelihood fix of a group of bearings under von Mises bearing errors: the point
// (x, y) that maximises the sum of cos(theta_i - mu_i), theta_i = 90 - bearing_i and mu_i the
// direction from station i to the point. lenth_fix starts from the least-squares fix (the point
// nearest to every bearing line) and iterates Lenth's reweighted linear solution; likelihood and
// mean_cosine give the sum and the mean of the cosines at a point.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvex::locate {

// A station and the compass bearing taken there (degrees clockwise from grid north, +Y).
struct StationBearing {
  double x = 0;
  double y = 0;
  double bearing = 0;
};

// Why a group gives no fix; `none` when it gives one.
enum class NoFix {
  none,
  parallel,        // the bearing lines do not cross (all parallel)
  behind,          // the fix lies behind a station: its bearing points away from it
  on_station,      // the fix lies on a station, whose bearing then says nothing
  no_convergence,  // the point still moved after the last iteration
  singular,        // the linear system of an iteration has no solution
};

// The words a report gives for the reason.
std::string_view no_fix_reason(NoFix reason);

struct Fix {
  double x = 0;
  double y = 0;
  int32_t iterations = 0;  // reweighted solutions made
  int32_t station = -1;    // for `behind` and `on_station`: the index of that bearing
};

constexpr int32_t MAXIMUM_ITERATIONS = 100;
// The iteration ends when the point moves less than this part of the largest station distance.
constexpr double CONVERGENCE = 1.0E-6;

// The fix of two or more bearings. Returns NoFix::none with the fix, or the reason there is
// none (with the index of the station in fix.station where one is to blame).
NoFix lenth_fix(std::span<const StationBearing> bearings, Fix& fix);

// The least-squares fix: the point with the smallest sum of squared perpendicular distances to
// the bearing lines. Returns NoFix::parallel when the lines give no single point.
NoFix least_squares_fix(std::span<const StationBearing> bearings, double& x, double& y);

// The sum and the mean of cos(theta_i - mu_i) at (x, y); a station on the point counts 0.
double likelihood(std::span<const StationBearing> bearings, double x, double y);
double mean_cosine(std::span<const StationBearing> bearings, double x, double y);

}  // namespace quorvex::locate
