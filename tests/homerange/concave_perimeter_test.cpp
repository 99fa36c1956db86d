#include "homerange/concave_perimeter.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {
namespace {

using Points = std::vector<std::pair<float, float>>;

// A point table and a free-point list in the given order, traced once.
struct Walk {
  explicit Walk(const Points& locations, int32_t capacity = 2001)
      : table(int32_t(locations.size())), coordinates(capacity), capacity(capacity) {
    for (std::size_t i = 0; i < locations.size(); ++i) {
      table.at(int32_t(i + 1), 1) = locations[i].first;
      table.at(int32_t(i + 1), 2) = locations[i].second;
      free_points.push_back(int16_t(i + 1));
    }
  }

  Points trace(float distance, int32_t IDEBUG = 0) {
    AREACM({.units = units, .IDEBUG = IDEBUG},
           {.points = table, .point_numbers = free_points, .distance = distance}, coordinates,
           NPER);
    Points perimeter;
    for (int16_t i = 0; i < NPER && i < capacity; ++i)
      perimeter.emplace_back(coordinates.x()[i], coordinates.y()[i]);
    return perimeter;
  }

  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  records::PointTable table;
  std::vector<int16_t> free_points;
  records::CoordinateTable coordinates;
  int32_t capacity;
  int16_t NPER = -1;
};

const Points CORNERS = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

Points grid_4_by_4() {
  Points grid;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) grid.emplace_back(float(10 * i), float(10 * j));
  return grid;
}

TEST(TURNAN, IsTheClockwiseTurnFromTheWayBack) {
  struct Case {
    double B, A, T;
  } cases[] = {
      {90, 270, 360},         // straight back is the last choice
      {0, 90, 270},           // a right turn
      {180, 45, 45},          // at the start the way back is north
      {180, 0, 360},          // due north of the start comes last
      {180, 90, 90},          // due east of the start
      {270, 45, 315},         // a back bearing past 360 wraps to 90
      {45, 225, 360},         // back along a diagonal
      {10, 190.000001, 360},  // within the tolerance of straight back
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TURNAN(c.B, c.A), c.T) << c.B << " " << c.A;
}

TEST(SEGINT, FindsCrossingsTouchesAndParallels) {
  struct Case {
    double xa, ya, xb, yb, xc, yc, xd, yd;
    bool cross;
    double xi, yi;
  } cases[] = {
      {0, 0, 10, 10, 0, 10, 10, 0, true, 5, 5},      // the diagonals of a square
      {0, 0, 10, 0, 5, 0, 5, 10, true, 5, 0},        // touching at an end counts
      {5, 0, 5, 10, 0, 0, 10, 0, true, 5, 0},        // the vertical one first
      {0, 0, 10, 10, 20, 0, 30, 10, false, -1, -1},  // parallel: meeting point left alone
      {0, 0, 10, 10, 10, 0, 20, -10, false, 5, 5},   // the lines meet outside the segments
  };
  for (const Case& c : cases) {
    double XI = -1, YI = -1;
    EXPECT_EQ(SEGINT({c.xa, c.ya, c.xb, c.yb}, {c.xc, c.yc, c.xd, c.yd}, XI, YI), c.cross);
    EXPECT_NEAR(XI, c.xi, 1e-9);
    EXPECT_NEAR(YI, c.yi, 1e-9);
  }
}

TEST(AREACM, TracesTheWorkedPerimeters) {
  struct Case {
    const char* name;
    Points locations;
    float distance;
    Points perimeter;
  } cases[] = {
      {"corners at 10", CORNERS, 10, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
      // The edge (0,10)-(10,0) would cross (0,0)-(10,10), so (10,0) stays out.
      {"corners at 15", CORNERS, 15, {{0, 0}, {10, 10}, {0, 10}, {0, 0}}},
      {"corners and centre",
       {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}},
       10,
       {{0, 0}, {5, 5}, {0, 10}, {0, 0}}},
      {"grid at 10.5", grid_4_by_4(), 10.5f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
      {"lone point", {{50, 50}, {3, 4}, {90, 90}}, 10, {{3, 4}, {3, 4}}},
      // Equal turns go to the later point in the list.
      {"ties, near first", {{0, 0}, {5, 0}, {10, 0}}, 20, {{0, 0}, {10, 0}, {5, 0}, {0, 0}}},
      {"ties, far first", {{0, 0}, {10, 0}, {5, 0}}, 20, {{0, 0}, {5, 0}, {10, 0}, {5, 0}, {0, 0}}},
      // A copy of the start is never the next vertex.
      {"repeated start",
       {{0, 0}, {0, 0}, {10, 0}, {0, 10}},
       15,
       {{0, 0}, {10, 0}, {0, 10}, {0, 0}}},
  };
  for (const Case& c : cases) {
    Walk walk(c.locations);
    EXPECT_EQ(walk.trace(c.distance), c.perimeter) << c.name;
    EXPECT_EQ(walk.NPER, int16_t(c.perimeter.size())) << c.name;
  }
}

TEST(AREACM, TracesOnlyTheFreePoints) {
  Walk walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}});
  walk.free_points = {3, 4};  // what is left once the first perimeter took the rest
  EXPECT_EQ(walk.trace(10), (Points{{10, 0}, {10, 10}, {10, 0}}));
}

TEST(AREACM, ReportsEveryPerimeterEntry) {
  Walk walk(CORNERS);
  walk.trace(15);
  EXPECT_EQ(walk.screen.text(),
            "(AREACM) -- PERIMETER POINT     1       0.000       0.000\n"
            "(AREACM) -- PERIMETER POINT     2      10.000      10.000\n"
            "(AREACM) -- PERIMETER POINT     3       0.000      10.000\n"
            "(AREACM) -- PERIMETER POINT     4       0.000       0.000");
}

TEST(AREACM, StopsWhenTheCoordinateTableIsFull) {
  Walk walk(CORNERS, 3);
  Points stored = walk.trace(10);
  EXPECT_EQ(walk.NPER, 4);
  EXPECT_EQ(stored, (Points{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_NE(walk.screen.text().find("\nAREACM -- MAXIMUM PERIMETER POINTS EXCEEDED:     3"),
            std::string::npos);
}

TEST(AREACM, ShowsItsCandidatesWhenDebugging) {
  Walk walk({{0, 0}, {10, 0}, {30, 0}});
  walk.trace(10, io::SCREEN);
  const std::string& text = walk.screen.text();
  EXPECT_EQ(text.rfind("AREACM -- NPLOC =     3\n", 0), 0u) << text;
  // (10,0) seen from the start: no crossing; its line meets the first imaginary edge at the start.
  EXPECT_NE(text.find("\n F    1.0000000E+01    0.0000000E+00    0.0000000E+00    0.0000000E+00\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace quorvex::homerange
