/*
 * Checks how a group of bearings becomes one location: FIX crosses the pairs that are close enough
 * in time, wide enough in angle and in front of their stations, then averages the crossings and
 * angles. The fixture turns plain rows into a point table, runs FIX and keeps its results for the
 * assertions. The day and minute arithmetic behind the time limit is tested separately.
 */
#include "triangulation/group_fix.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "triangulation/geometry.hpp"

namespace quorvex::triangulation {
namespace {

// A bearing row of a group: station X, Y, TIME, DATE, BEARING, JULIAN, ANIMAL, TYPE.
std::array<float, 8> bearing_row(float x, float y, float time, float bearing,
                                 float julian = 88.133f) {
  // DATE stays at 880512 whatever julian says, so the elapsed-time tests depend on JULIAN and TIME
  // alone. The default 88.133 is day 133 of 88, which is 12 May.
  return {x, y, time, 880512, bearing, julian, 1, 65};
}

class Fix : public ::testing::Test {
 protected:
  void run(const std::vector<std::array<float, 8>>& rows, float A = 30, int32_t minutes = 15) {
    group = records::PointTable(int32_t(rows.size()));
    // Table rows count from 1, vector rows from 0.
    for (std::size_t r = 0; r < rows.size(); ++r)
      std::copy(rows[r].begin(), rows[r].end(), group.row(int32_t(r + 1)).begin());
    const GroupFix fix = FIX({.units = units}, {.points = group,
                                                .NPOS = int32_t(rows.size()),
                                                .minimum_angle = A,
                                                .maximum_minutes = minutes});
    X = fix.X;
    Y = fix.Y;
    angle = fix.angle;
    NERR = fix.NERR;
  }

  // Members are constructed in this order, and console and units are each built from those above
  // them.
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  records::PointTable group{1};
  double X = 0, Y = 0;
  float angle = 0;
  int32_t NERR = 0;
};

TEST(Yrdays, DaysBetweenTheStartsOfTwoYears) {
  EXPECT_EQ(YRDAYS(88, 89), 366);
  EXPECT_EQ(YRDAYS(89, 90), 365);
  // The first year counts and the last does not: 87, 88, 89 and 90.
  EXPECT_EQ(YRDAYS(87, 91), 365 + 366 + 365 + 365);
  EXPECT_EQ(YRDAYS(90, 90), 0);
}

// The day must be rounded out of JULIAN: cutting 88.36599731 to day 365 would turn the 10 minutes
// into 1450.
TEST(ElapsedMinutes, AcrossMidnightTheNewYearAndBackwards) {
  auto late = bearing_row(0, 0, 2355, 0, 88.366f);  // held as 88.36599731
  auto early = bearing_row(0, 0, 5, 0, 89.001f);
  EXPECT_EQ(elapsed_minutes(late, early), 10);
  EXPECT_EQ(elapsed_minutes(early, late), -10);  // never an absolute value
  auto same_day = bearing_row(0, 0, 1435, 0, 89.001f);
  EXPECT_EQ(elapsed_minutes(early, same_day), 14 * 60 + 30);
}

TEST_F(Fix, MeanOfEveryPairwiseCrossing) {
  // Four stations around (500, 500), each pointing at it: all six pairs cross there.
  run({bearing_row(0, 500, 1200, 90), bearing_row(500, 0, 1202, 0),
       bearing_row(1000, 500, 1204, 270), bearing_row(0, 0, 1206, 45)});
  EXPECT_NEAR(X, 500, 1e-2);
  EXPECT_NEAR(Y, 500, 1e-2);
  // Angles: 90, 180 (refused), 45, 270, 45, 225 -> five pairs.
  EXPECT_NEAR(angle, (90 + 45 + 270 + 45 + 225) / 5.0, 1e-4);
  // The pair refused for its angle of 180 leaves the error count alone.
  EXPECT_EQ(NERR, 0);
}

// Had the first and third been crossed, their angle of 45 would pull the mean down from 67.5 to
// 60.
TEST_F(Fix, PairsTooFarApartInTimeAreNotCrossed) {
  // 0, 10 and 20 minutes: the first and the third are 20 minutes apart.
  run({bearing_row(0, 500, 1200, 90), bearing_row(500, 0, 1210, 0), bearing_row(0, 0, 1220, 45)});
  EXPECT_NEAR(angle, (90 + 45) / 2.0, 1e-4);
}

TEST_F(Fix, NoUsablePairGivesZerosAndOnlyDirectionFailuresCount) {
  // The bearings differ by 20, below the minimum of 30.
  run({bearing_row(0, 0, 1200, 10), bearing_row(100, 0, 1205, 30)});
  EXPECT_EQ(X, 0);
  EXPECT_EQ(Y, 0);
  EXPECT_EQ(angle, 0);
  EXPECT_EQ(NERR, 0);

  // Bearings that point away from each other cross behind both stations.
  run({bearing_row(0, 0, 1200, 315), bearing_row(100, 0, 1205, 45)});
  EXPECT_EQ(angle, 0);
  EXPECT_EQ(NERR, 1);
}

TEST_F(Fix, DebuggingTableListsTheGroupAndEachDecision) {
  // The times are 40 minutes apart, so the pair is rejected on time before it can give a fix.
  run({{0, 500, 1200, 880512, 90, 88.133f, 1, 65}, {500, 0, 1240, 880512, 0, 88.133f, 1, 65}});
  screen.clear();
  FIX({.units = units, .IDEBUG = io::SCREEN},
      {.points = group, .NPOS = 2, .minimum_angle = 30, .maximum_minutes = 15});
  EXPECT_NE(screen.text().find("FIX -- NPOS = 2"), std::string::npos);
  EXPECT_NE(screen.text().find("      0.00    500.00     1200.   880512.     90.00    88.133"),
            std::string::npos)
      << screen.text();
  EXPECT_NE(screen.text().find("FIX -- REJECT TIME  1 2"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::triangulation
