// The maximum-likelihood fix against truths of its own: bearings that point exactly at an
// animal, the worked example of three stations, a direct numerical maximisation of the sum of
// cosines, and the moves of the stations that must move the fix with them.
#include "locate/maximum_likelihood.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace quorvex::locate {
namespace {

constexpr double DEGREES = 180.0 / std::numbers::pi;

// The compass bearing from (x1, y1) to (x2, y2).
double bearing_to(double x1, double y1, double x2, double y2) {
  double b = std::atan2(x2 - x1, y2 - y1) * DEGREES;
  return b < 0 ? b + 360.0 : b;
}

std::vector<StationBearing> pointing_at(double x, double y,
                                        const std::vector<std::pair<double, double>>& stations) {
  std::vector<StationBearing> bearings;
  for (auto [sx, sy] : stations) bearings.push_back({sx, sy, bearing_to(sx, sy, x, y)});
  return bearings;
}

// The worked example: three stations of a UTM grid and their bearings.
const std::vector<StationBearing> WORKED = {
    {554045, 2813867, 300}, {553355, 2813873, 20}, {553207, 2814120, 90}};

TEST(LenthFix, TheWorkedExample) {
  Fix fix;
  ASSERT_EQ(lenth_fix(WORKED, fix), NoFix::none);
  EXPECT_NEAR(fix.x, 553455.137, 5e-4);
  EXPECT_NEAR(fix.y, 2814130.725, 5e-4);
  EXPECT_GT(fix.iterations, 1);
  EXPECT_LT(fix.iterations, MAXIMUM_ITERATIONS);
  // The least-squares start is another point: the iteration moved it.
  double x = 0, y = 0;
  ASSERT_EQ(least_squares_fix(WORKED, x, y), NoFix::none);
  EXPECT_GT(std::hypot(x - fix.x, y - fix.y), 10.0);
}

TEST(LenthFix, BearingsThatPointAtTheAnimalGiveItBackWithNoResiduals) {
  struct Case {
    const char* name;
    double x, y;
    std::vector<std::pair<double, double>> stations;
  };
  const std::vector<Case> cases = {
      {"two at a right angle", 500, 500, {{0, 500}, {500, 0}}},
      {"three round a local grid", 1234.5, 987.25, {{0, 0}, {2500, 300}, {1000, 2600}}},
      {"due north and due east", 100, 100, {{100, -900}, {-400, 100}, {600, 600}}},
      {"a UTM northing",
       553455.137,
       2814130.725,
       {{554045, 2813867}, {553355, 2813873}, {553207, 2814120}}},
      {"eight far and near",
       -3000,
       7000,
       {{-3010, 6990},
        {5000, 7000},
        {-3000, -20000},
        {-9000, 9000},
        {0, 0},
        {-2000, 7100},
        {-3100, 6000},
        {4000, 14000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<StationBearing> bearings = pointing_at(c.x, c.y, c.stations);
    Fix fix;
    ASSERT_EQ(lenth_fix(bearings, fix), NoFix::none);
    EXPECT_NEAR(fix.x, c.x, 1e-6);
    EXPECT_NEAR(fix.y, c.y, 1e-6);
    EXPECT_NEAR(mean_cosine(bearings, fix.x, fix.y), 1.0, 1e-12);
  }
}

// A direct maximisation of the sum of cosines: a pattern search in eight directions from the
// least-squares fix, halving its step down to a micrometre, then Newton's method on numerical
// derivatives.
void maximise(const std::vector<StationBearing>& bearings, double& x, double& y) {
  ASSERT_EQ(least_squares_fix(bearings, x, y), NoFix::none);
  double best = likelihood(bearings, x, y);
  for (double step = 100.0; step > 1e-6;) {
    bool moved = false;
    for (auto [dx, dy] : {std::pair{1.0, 0.0},
                          {-1.0, 0.0},
                          {0.0, 1.0},
                          {0.0, -1.0},
                          {0.7, 0.7},
                          {-0.7, 0.7},
                          {0.7, -0.7},
                          {-0.7, -0.7}}) {
      const double value = likelihood(bearings, x + dx * step, y + dy * step);
      if (value > best) {
        best = value;
        x += dx * step;
        y += dy * step;
        moved = true;
      }
    }
    if (!moved) step /= 2;
  }
  // The ridge of the sum is flat and may be curved: Newton's steps on differences finish it.
  const double h = 0.01;
  auto f = [&](double u, double v) { return likelihood(bearings, u, v); };
  for (int n = 0; n < 8; ++n) {
    const double fx = (f(x + h, y) - f(x - h, y)) / (2 * h);
    const double fy = (f(x, y + h) - f(x, y - h)) / (2 * h);
    const double fxx = (f(x + h, y) - 2 * f(x, y) + f(x - h, y)) / (h * h);
    const double fyy = (f(x, y + h) - 2 * f(x, y) + f(x, y - h)) / (h * h);
    const double fxy =
        (f(x + h, y + h) - f(x + h, y - h) - f(x - h, y + h) + f(x - h, y - h)) / (4 * h * h);
    const double det = fxx * fyy - fxy * fxy;
    x -= (fyy * fx - fxy * fy) / det;
    y -= (fxx * fy - fxy * fx) / det;
  }
}

// Groups of 3 to 8 stations about an animal, the bearings off by up to `error` degrees.
std::vector<std::vector<StationBearing>> noisy_groups(int count, double error, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> place(-3000, 3000), off(-error, error);
  std::uniform_int_distribution<int> size(3, 8);
  std::vector<std::vector<StationBearing>> groups;
  while (int(groups.size()) < count) {
    const double ax = place(random), ay = place(random);
    std::vector<StationBearing> group;
    for (int n = size(random); n > 0; --n) {
      const double sx = place(random), sy = place(random);
      if (std::hypot(sx - ax, sy - ay) < 200) continue;
      group.push_back({sx, sy, bearing_to(sx, sy, ax, ay) + off(random)});
    }
    if (group.size() >= 3) groups.push_back(group);
  }
  return groups;
}

TEST(LenthFix, EqualsADirectMaximisationOfTheSumOfCosines) {
  int fixed = 0;
  for (const auto& group : noisy_groups(40, 6.0, 7)) {
    Fix fix;
    if (lenth_fix(group, fix) != NoFix::none) continue;
    ++fixed;
    double x = 0, y = 0;
    maximise(group, x, y);
    EXPECT_NEAR(fix.x, x, 1e-3);
    EXPECT_NEAR(fix.y, y, 1e-3);
    EXPECT_GE(likelihood(group, fix.x, fix.y), likelihood(group, x, y) - 1e-12);
  }
  EXPECT_GT(fixed, 30);
}

TEST(LenthFix, MovesAndTurnsWithTheStations) {
  const double turn = 37.0 / DEGREES;
  for (const auto& group : noisy_groups(25, 4.0, 11)) {
    Fix fix;
    if (lenth_fix(group, fix) != NoFix::none) continue;
    std::vector<StationBearing> moved, turned;
    for (const StationBearing& b : group) {
      moved.push_back({b.x + 550000.0, b.y + 2810000.0, b.bearing});
      // Turning the grid counterclockwise by `turn` turns every compass bearing clockwise
      // back by it.
      turned.push_back({b.x * std::cos(turn) - b.y * std::sin(turn),
                        b.x * std::sin(turn) + b.y * std::cos(turn), b.bearing - turn * DEGREES});
    }
    Fix moved_fix, turned_fix;
    ASSERT_EQ(lenth_fix(moved, moved_fix), NoFix::none);
    EXPECT_NEAR(moved_fix.x - 550000.0, fix.x, 1e-6);
    EXPECT_NEAR(moved_fix.y - 2810000.0, fix.y, 1e-6);
    ASSERT_EQ(lenth_fix(turned, turned_fix), NoFix::none);
    EXPECT_NEAR(turned_fix.x, fix.x * std::cos(turn) - fix.y * std::sin(turn), 1e-6);
    EXPECT_NEAR(turned_fix.y, fix.x * std::sin(turn) + fix.y * std::cos(turn), 1e-6);
  }
}

TEST(LenthFix, GroupsWithoutAFix) {
  struct Case {
    const char* name;
    std::vector<StationBearing> bearings;
    NoFix reason;
    int32_t station;
  };
  const std::vector<Case> cases = {
      {"one bearing", {{0, 0, 45}}, NoFix::parallel, -1},
      {"two parallel bearings", {{0, 0, 45}, {100, 0, 45}}, NoFix::parallel, -1},
      {"two bearings along one line, opposite", {{0, 0, 90}, {100, 0, 270}}, NoFix::parallel, -1},
      // Lines that cross behind both stations: bearings pointing away from each other.
      {"two diverging bearings", {{0, 0, 315}, {100, 0, 45}}, NoFix::behind, 0},
      {"the third bearing points away",
       {{0, 0, 45}, {100, 0, 315}, {50, 100, 0}},
       NoFix::behind,
       2},
      // The animal stands on a station: every other bearing points at it, and so the fix lies
      // on that station.
      {"a station at the animal's position",
       {{0, 0, 45}, {100, 0, 315}, {50, 50, 123}, {50, -200, 0}},
       NoFix::on_station,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fix fix;
    EXPECT_EQ(lenth_fix(c.bearings, fix), c.reason);
    EXPECT_EQ(fix.station, c.station);
    EXPECT_EQ(fix.x, 0.0);
    EXPECT_EQ(fix.y, 0.0);
  }
}

TEST(LenthFix, TenThousandBearingsInOneGroup) {
  std::vector<std::pair<double, double>> stations;
  for (int i = 0; i < 10000; ++i) {
    const double angle = i * 0.000628;
    stations.push_back({800 + 1500 * std::cos(angle * 7), 600 + 1500 * std::sin(angle * 11)});
  }
  std::vector<StationBearing> bearings = pointing_at(800, 600, stations);
  for (std::size_t i = 0; i < bearings.size(); ++i) bearings[i].bearing += (i % 7) - 3.0;
  Fix fix;
  ASSERT_EQ(lenth_fix(bearings, fix), NoFix::none);
  EXPECT_NEAR(fix.x, 800, 1.0);
  EXPECT_NEAR(fix.y, 600, 1.0);
}

}  // namespace
}  // namespace quorvex::locate
