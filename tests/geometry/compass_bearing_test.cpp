#include "geometry/compass_bearing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace quorvex::geometry {
namespace {

constexpr double K = 57.2958;

// Bearings clockwise from north: the four quarters, and due north and south at any distance.
TEST(CompassBearing, QuartersAndTheAxes) {
  struct Case {
    double dx, dy, bearing;
  };
  for (const Case& c : {Case{0, 5, 0}, Case{0, 1e9, 0}, Case{0, -3, 180}, Case{0, -1e9, 180},
                        Case{4, 0, 90}, Case{-4, 0, 270}, Case{0, 0, 0}}) {
    EXPECT_EQ(compass_bearing(c.dx, c.dy, K), c.bearing) << c.dx << " " << c.dy;
  }
  EXPECT_NEAR(compass_bearing(1, 1, K), 45.0, 1e-4);
  EXPECT_NEAR(compass_bearing(1, -1, K), 135.0, 1e-4);
  EXPECT_NEAR(compass_bearing(-1, -1, K), 225.0, 1e-4);
  EXPECT_NEAR(compass_bearing(-1, 1, K), 315.0, 1e-4);
}

// A constant a little above 180/pi would take a direction a hair off north past 0: the cap
// keeps the angle to the east-west line at 90.
TEST(CompassBearing, TheLargestAngleBoundsTheAngleToTheEastWestLine) {
  const double steep = 1e-12;
  EXPECT_LT(compass_bearing(steep, 1, 57.3), 0.0);
  EXPECT_EQ(compass_bearing(steep, 1, 57.3, 90.0), 0.0);
  EXPECT_EQ(compass_bearing(steep, -1, 57.3, 90.0), 180.0);
}

// The azimuth as the triangulation wrote it out (a signed arc tangent, 90 - A east of the
// station, 270 - A west of it) is the same bearing, to the last bit.
TEST(CompassBearing, MatchesTheSignedArcTangentForm) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> offset(-5000, 5000);
  for (int i = 0; i < 10000; ++i) {
    const double dx = offset(random), dy = offset(random);
    const double A = std::atan(dy / dx) * K;
    EXPECT_EQ(compass_bearing(dx, dy, K), dx > 0 ? 90.0 - A : 270.0 - A);
  }
}

}  // namespace
}  // namespace quorvex::geometry
