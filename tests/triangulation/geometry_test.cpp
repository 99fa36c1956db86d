/*
 * Checks the plane geometry under the triangulation with worked numbers: a station and bearing
 * become a line of slope M and intercept C, and two such lines are crossed. The rest covers
 * judging a pair by its angle and by direction, and moving a point along a bearing. Bearings and
 * azimuths are degrees clockwise from north, with X east and Y north, so expected slopes are
 * tan(90 - bearing).
 */
#include "triangulation/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvex::triangulation {
namespace {

TEST(Brglin, DiagonalBearingsCarryTheRoundedConstant) {
  int16_t Q = 0;
  double M = 0, C = 0;
  BRGLIN(0, 0, 45, Q, M, C);
  EXPECT_EQ(Q, 0);
  // The worked values are printed to seven digits.
  EXPECT_NEAR(M, 0.9999994, 1e-7);
  EXPECT_EQ(C, 0.0);
  // The intercept follows from the station: C = 0 - M * 10 = 9.999994. Q counts whole quarter
  // turns, so 135 gives 1.
  BRGLIN(10, 0, 135, Q, M, C);
  EXPECT_EQ(Q, 1);
  EXPECT_NEAR(M, -0.9999994, 1e-7);
  EXPECT_NEAR(C, 9.999994, 1e-6);
}

// A line has no direction, so bearings 180 apart share a slope, as 0 and 180 do here.
TEST(Brglin, SlopeOfEveryQuadrantAndTheCompassPoints) {
  struct Case {
    float bearing;
    double slope;
    double tolerance;
  };
  const Case cases[] = {
      {30, 1.732, 1e-3},    {225, 1.0, 1e-5},      {315, -1.0, 1e-5},
      {0, 1.78e6, 1e4},     {180, 1.78e6, 1e4},    {360, 1.78e6, 1e4},  // just short of vertical
      {90, -1.0e-8, 1e-12}, {270, -1.0e-8, 1e-12},                      // never exactly level
  };
  for (const Case& c : cases) {
    int16_t Q = 0;
    double M = 0, C = 0;
    BRGLIN(0, 0, c.bearing, Q, M, C);
    EXPECT_NEAR(M, c.slope, c.tolerance) << "bearing " << c.bearing;
  }
}

TEST(CrossingPoint, WorkedExamples) {
  int16_t Q = 0;
  double M0, C0, M1, C1, XI, YI;
  BRGLIN(0, 0, 45, Q, M0, C0);
  BRGLIN(10, 0, 315, Q, M1, C1);
  crossing_point(M1, C1, M0, C0, CONSECUTIVE_SLOPE_LIMIT, XI, YI);
  EXPECT_NEAR(XI, 5.0, 1e-6);
  EXPECT_NEAR(YI, 4.999997, 1e-6);

  // The steep line climbs 10 from its station to reach Y = 0, drifting 10 / 1.78e6 = 0.0000056
  // east, hence 10.000006.
  BRGLIN(0, 0, 90, Q, M0, C0);
  BRGLIN(10, -10, 0, Q, M1, C1);
  crossing_point(M1, C1, M0, C0, CONSECUTIVE_SLOPE_LIMIT, XI, YI);
  EXPECT_NEAR(XI, 10.000006, 1e-6);
  EXPECT_NEAR(YI, 0.0, 1e-6);
}

// The third argument is changed in place: when the slopes differ by less than the limit, M0
// becomes M1 + SLOPE_NUDGE, which keeps the divisor M1 - M0 away from zero. X is then (1 - 0) /
// -SLOPE_NUDGE.
TEST(CrossingPoint, NearlyEqualSlopesAreNudgedForTheCaller) {
  double M0 = 2.0, XI, YI;
  crossing_point(2.0 + 1e-6, 0.0, M0, 1.0, CONSECUTIVE_SLOPE_LIMIT, XI, YI);
  EXPECT_DOUBLE_EQ(M0, 2.0 + 1e-6 + SLOPE_NUDGE);
  EXPECT_NEAR(XI, 1.0 / -SLOPE_NUDGE, 1e-3);

  // The averaged method's limit is far smaller: the same pair is crossed as it is.
  M0 = 2.0;
  crossing_point(2.0 + 1e-6, 0.0, M0, 1.0, AVERAGED_SLOPE_LIMIT, XI, YI);
  EXPECT_EQ(M0, 2.0);
}

TEST(Ptazim, AzimuthsAroundTheCompass) {
  // The tolerance is tight enough to refuse an exact 45, which is 0.00002 away.
  EXPECT_NEAR(PTAZIM(0, 0, 5, 5), 44.99998, 1e-5);
  struct Case {
    double dx, dy, azimuth;
  };
  const Case cases[] = {
      {0, 5, 0},    {0, 0, 0},    {0, -5, 180},  {5, 0, 90},
      {-5, 0, 270}, {5, -5, 135}, {-5, -5, 225}, {-5, 5, 315},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PTAZIM(100, 100, 100 + c.dx, 100 + c.dy), c.azimuth, 1e-4) << c.dx << "," << c.dy;
  }
}

// D is the unfolded difference of two bearings, so both 30 to 150 and 210 to 330 pass, ends
// included.
TEST(AngleTest, LimitsWithTheDefaultMinimum) {
  struct Case {
    double D;
    AngleTest expected;
  };
  const Case cases[] = {
      {29.9, AngleTest::too_narrow},  {30, AngleTest::usable},        {150, AngleTest::usable},
      {150.1, AngleTest::nearly_180}, {180, AngleTest::nearly_180},   {210, AngleTest::usable},
      {330, AngleTest::usable},       {330.1, AngleTest::too_narrow}, {0, AngleTest::too_narrow},
  };
  for (const Case& c : cases) EXPECT_EQ(angle_test(c.D, 30.0f), c.expected) << "D " << c.D;
}

TEST(AngleTest, ParallelBearingsFailForAnyMinimumAboveZero) {
  for (float A : {0.5f, 15.0f, 30.0f}) EXPECT_NE(angle_test(180, A), AngleTest::usable);
  // With a minimum of 0 the refused band around 180 has no width.
  EXPECT_EQ(angle_test(180, 0.0f), AngleTest::usable);
}

TEST(DirectionTest, CrossingBehindTheStationIsRefused) {
  double E = 0;
  // Bearing 45 from the origin: a point to the north-east lies along it, one to the south-west
  // lies behind it.
  EXPECT_TRUE(in_front(0, 0, 45, 5, 5, E));
  EXPECT_LT(E, 1.0);
  EXPECT_FALSE(in_front(0, 0, 45, -5, -5, E));
  EXPECT_NEAR(E, 180.0, 1e-3);
  // A bearing of 359.5 and an azimuth just east of north differ by about 359: still in front.
  EXPECT_TRUE(in_front(0, 0, 359.5f, 0.001, 100, E));
}

TEST(Movept, MovesAlongTheBearingInEveryQuadrant) {
  for (float B : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 200.0f, 270.0f, 300.0f, 360.0f}) {
    // MOVEPT overwrites X and Y, so each bearing starts again from the same point.
    float X = 1000, Y = 2000;
    MOVEPT(X, Y, B, 100);
    const double radians = B / 57.29578;
    EXPECT_NEAR(X, 1000 + 100 * std::sin(radians), 1e-3) << "bearing " << B;
    EXPECT_NEAR(Y, 2000 + 100 * std::cos(radians), 1e-3) << "bearing " << B;
  }
}

}  // namespace
}  // namespace quorvex::triangulation
