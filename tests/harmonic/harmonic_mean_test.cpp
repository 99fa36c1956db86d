#include "harmonic/harmonic_mean.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "harmonic/grid_pass.hpp"
#include "harmonic/session.hpp"

namespace quorvex::harmonic {
namespace {

using testing::comment;
using testing::count;
using testing::RESULT;
using testing::Session;

// Locations spanning 100 units in X and 40 in Y.
const std::vector<std::pair<float, float>> SPAN_100_BY_40 = {{10, 20}, {110, 20}, {60, 60}};

// Ten divisions and the default distance over the 100 x 40 locations: L = 200, the corner 50
// below and left of the locations, MD = 8, increments of 20 and 11 x 11 intersections. The
// keyboard ends at the first percentage, which ends the run.
TEST(Harmon, TheGridOfTheWorkedExample) {
  Session session("\n10\nd\n");
  session.load(SPAN_100_BY_40);
  HARMON(session.context, session.screen, session.points, 3, 1.0f, RESULT);
  const std::string shown = session.shown();
  EXPECT_EQ(count(shown, "\n\x1b[24;1f"), 11) << shown;
  EXPECT_NE(shown.find("\x1b[24;1f    10\n"), std::string::npos);
  EXPECT_NE(
      shown.find("\n X grid increment =         20.0000\n Y grid increment =         20.0000\n"
                 " Min. distance from locations to grid intersections =        8.000000\n"),
      std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\nEnter first activity contour (I suggest 50)"), std::string::npos);
  const std::string result = session.result();
  EXPECT_EQ(result.substr(0, 4 * 81),
            comment("@ HARMONIC-MEAN HOME RANGE BASED ON    3 LOCATIONS") +
                comment("@ Number of grid divisions =      10") +
                comment("@ Grid increment =         20.0000") +
                comment("@ Min. distance from locations to grid intersections =        8.000000"));
}

TEST(GridSquare, IsLaidOverTheExtentOfTheLocationsWhereverTheyLie) {
  struct Case {
    const char* name;
    float shift_x, shift_y;
  };
  for (const Case& c : {Case{"positive", 0, 0}, Case{"negative", -1000, -1000},
                        Case{"across the axes", -60, -40}}) {
    SCOPED_TRACE(c.name);
    records::PointTable points;
    for (int32_t k = 0; k < 3; ++k) {
      points.at(k + 1, 1) = SPAN_100_BY_40[std::size_t(k)].first + c.shift_x;
      points.at(k + 1, 2) = SPAN_100_BY_40[std::size_t(k)].second + c.shift_y;
    }
    Grid grid;
    ASSERT_EQ(lay_grid_square(grid, points, 3), Extent::usable);
    EXPECT_EQ(grid.L, 200.0f);
    EXPECT_EQ(grid.XLO, 10.0f + c.shift_x - 50.0f);
    EXPECT_EQ(grid.YLO, 20.0f + c.shift_y - 50.0f);
    EXPECT_EQ(grid.SX, 430.0f / 200.0f);
    EXPECT_EQ(grid.SY, 1.0f);
  }
}

// Runs without a grid: the console and the result file say why, and no question is asked.
TEST(Harmon, RefusesLocationsThatSpanNoGrid) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> locations;
    std::string reason;
  };
  for (const Case& c : {
           Case{"no location", {}, "AT LEAST 2 LOCATIONS ARE NEEDED, THERE ARE    0"},
           Case{"one location", {{5, 5}}, "AT LEAST 2 LOCATIONS ARE NEEDED, THERE ARE    1"},
           Case{
               "all at one point", {{5, 5}, {5, 5}, {5, 5}}, "ALL    3 LOCATIONS LIE AT ONE POINT"},
           Case{"too far apart",
                {{-3e38f, 0}, {3e38f, 0}},
                "THE LOCATIONS SPREAD TOO FAR OR TOO LITTLE FOR A GRID"},
           // A square whose area is no REAL: its levels would be NaN.
           Case{"too far apart for the area of their square",
                {{1e19f, 1e19f}, {5e19f, 4e19f}, {2e19f, 3e19f}},
                "THE LOCATIONS SPREAD TOO FAR OR TOO LITTLE FOR A GRID"},
           Case{"too far apart below zero",
                {{-1e20f, 0}, {-2e19f, 1}},
                "THE LOCATIONS SPREAD TOO FAR OR TOO LITTLE FOR A GRID"},
           Case{"too close for their coordinates",
                {{1e7f, 1e7f}, {1e7f + 1, 1e7f}},
                "THE LOCATIONS SPREAD TOO FAR OR TOO LITTLE FOR A GRID"},
       }) {
    SCOPED_TRACE(c.name);
    Session session("10\n");
    session.load(c.locations);
    HARMON(session.context, session.screen, session.points, int32_t(c.locations.size()), 1.0f,
           RESULT);
    EXPECT_EQ(session.shown(), "\nHARMON -- " + c.reason + ". NO HARMONIC MEAN COMPUTED.");
    EXPECT_EQ(session.result(), comment("@ NO HARMONIC MEAN: " + c.reason));
  }
}

// Two locations on intersections of a grid of 20 divisions (increments of 10 from -50): each
// adds 1/MD, not an endless term, to the sums there, and each location gets the value of its
// intersection. The two equal smallest values: the first in the search order is reported.
TEST(Harmon, LocationsOnIntersections) {
  Session session("\n20\nd\n");
  session.load({{100, 0}, {0, 0}});
  HARMON(session.context, session.screen, session.points, 2, 1.0f, RESULT);
  const float on_intersection = float(2.0 / (1.0 / 8.0 + 1.0 / 100.0));
  EXPECT_EQ(session.points.at(1, 3), on_intersection);
  EXPECT_EQ(session.points.at(2, 3), on_intersection);
  EXPECT_EQ(session.points.at(1, 1), 100.0f);  // equal values keep their order
  const std::string shown = session.shown();
  EXPECT_NE(
      shown.find(
          "\n MIN Harmonic-mean grid distance =     14.8148  at X Y      0.0000      0.0000\n"),
      std::string::npos)
      << shown;
  EXPECT_NE(shown.find(
                "\n MIN Harmonic-mean of animal locs.=     14.8148 at X Y    100.0000      0.0000\n"
                " MAX Harmonic-mean of animal locations =     14.8148\n"),
            std::string::npos)
      << shown;
  const std::string result = session.result();
  EXPECT_NE(
      result.find(
          comment(
              "@ MIN Harmonic-mean grid distance =     14.8148  at X Y      0.0000      0.0000") +
          comment(
              "@ MIN Harmonic-mean of animal locs.=     14.8148 at X Y    100.0000      0.0000")),
      std::string::npos)
      << result;
}

// Bilinear interpolation gives back any function a + bX + cY + dXY from its values at the four
// intersections of the cell, wherever the location lies in the cell.
TEST(LocationValues, AreBilinearInTheirCell) {
  auto f = [](double x, double y) { return 3.0 + 2.0 * x - y + 0.05 * x * y; };
  Grid grid;
  grid.NDIV = 10;
  grid.XLO = -20.0f;
  grid.YLO = 5.0f;
  grid.DX = grid.DY = 4.0f;
  for (std::size_t i = 0; i <= 10; ++i) {
    grid.GX[i] = grid.XLO + float(i) * grid.DX;
    grid.GY[i] = grid.YLO + float(i) * grid.DY;
  }
  for (std::size_t i = 0; i <= 10; ++i)
    for (std::size_t j = 0; j <= 10; ++j) grid.H[i][j] = float(f(grid.GX[i], grid.GY[j]));
  records::PointTable points;
  const std::vector<std::pair<float, float>> locations = {{-20, 5},      {-19.5f, 5.25f}, {0, 20},
                                                          {1.3f, 22.9f}, {17.99f, 42.5f}, {-8, 33}};
  for (std::size_t k = 0; k < locations.size(); ++k) {
    points.at(int32_t(k + 1), 1) = locations[k].first;
    points.at(int32_t(k + 1), 2) = locations[k].second;
  }
  location_values(grid, points, int32_t(locations.size()));
  for (std::size_t k = 0; k < locations.size(); ++k) {
    SCOPED_TRACE(k);
    const double expected = f(locations[k].first, locations[k].second);
    EXPECT_NEAR(points.at(int32_t(k + 1), 3), expected, 1e-5 * std::abs(expected) + 1e-5);
  }
}

// The exchange sort moves whole rows, and rows of equal value keep the order they had.
TEST(SortByValue, WholeRowsEqualValuesInTheirOrder) {
  const std::vector<float> values = {2, 1, 2, 0.5f, 1, 2, 1};
  records::PointTable points;
  for (std::size_t k = 0; k < values.size(); ++k) {
    records::Row row = points.row(int32_t(k + 1));
    for (int32_t v = 0; v < 8; ++v) row[std::size_t(v)] = float(100 * (k + 1) + v);
    row[2] = values[k];
  }
  sort_by_value(points, int32_t(values.size()));
  const std::vector<int32_t> order = {4, 2, 5, 7, 1, 3, 6};  // input rows, in sorted order
  for (std::size_t k = 0; k < order.size(); ++k) {
    SCOPED_TRACE(k);
    const records::Row row = points.row(int32_t(k + 1));
    EXPECT_EQ(row[0], float(100 * order[k]));
    EXPECT_EQ(row[7], float(100 * order[k] + 7));
    EXPECT_EQ(row[2], values[std::size_t(order[k] - 1)]);
  }
}

// The order is exactly the plain exchange sort's over a full table: many ties, zeros of both
// signs, and a value that is not a number (which no comparison sort may be trusted with). The
// row after N is not touched.
TEST(SortByValue, GivesTheExchangeSortsOrder) {
  auto exchange_sort = [](records::PointTable& points, int32_t N) {
    for (int32_t M = N; M >= 2; --M)
      for (int32_t J = 1; J < M; ++J)
        if (points.at(J + 1, 3) < points.at(J, 3)) {
          records::Row lower = points.row(J), upper = points.row(J + 1);
          std::swap_ranges(lower.begin(), lower.end(), upper.begin());
        }
  };
  struct Case {
    const char* name;
    std::vector<float> pool;  // the values drawn from
  };
  const Case cases[] = {
      {"ties", {3.5f, 1.25f, 2.0f, 1.25f, 7.0f}},
      {"signed zeros", {0.0f, -0.0f, 1.0f, -1.0f}},
      {"not a number", {2.0f, std::nanf(""), 1.0f, 0.5f}},
  };
  constexpr int32_t N = 2000;
  std::mt19937 random(17);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records::PointTable points;
    for (int32_t k = 1; k <= N + 1; ++k) {
      records::Row row = points.row(k);
      for (int32_t v = 0; v < 8; ++v) row[std::size_t(v)] = float(10 * k + v);
      row[2] = c.pool[random() % c.pool.size()] + (k % 7 == 0 ? float(k % 3) : 0.0f);
    }
    records::PointTable expected = points;
    exchange_sort(expected, N);
    sort_by_value(points, N);
    for (int32_t k = 1; k <= N + 1; ++k) {
      const records::Row got = points.row(k), want = expected.row(k);
      ASSERT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end(),
                             [](float a, float b) { return std::memcmp(&a, &b, 4) == 0; }))
          << "row " << k;
    }
  }
}

}  // namespace
}  // namespace quorvex::harmonic
