#include "harmonic/contours.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometry/polygon_area.hpp"
#include "harmonic/session.hpp"
#include "harmonic/sub_areas.hpp"

namespace quorvex::harmonic {
namespace {

using testing::comment;
using testing::count;
using testing::RESULT;
using testing::Session;

// A square grid of NDIV divisions of `step` from (low, low), with H(I, J) = f(I, J) and the
// screen factors of its side.
Grid make_grid(int16_t NDIV, float low, float step, const std::function<float(int, int)>& f) {
  Grid grid;
  grid.NDIV = NDIV;
  grid.XLO = grid.YLO = low;
  grid.DX = grid.DY = step;
  grid.L = float(NDIV) * step;
  grid.SX = 430.0f / grid.L;
  grid.SY = 200.0f / grid.L;
  for (int i = 0; i <= NDIV; ++i) {
    grid.GX[std::size_t(i)] = low + float(i) * step;
    grid.GY[std::size_t(i)] = low + float(i) * step;
  }
  for (int i = 0; i <= NDIV; ++i)
    for (int j = 0; j <= NDIV; ++j) grid.H[std::size_t(i)][std::size_t(j)] = f(i, j);
  return grid;
}

// Low points (0) of the harmonic mean at the given intersections, 10 everywhere else.
Grid islands(const std::vector<std::pair<int, int>>& lows) {
  return make_grid(12, 0.0f, 10.0f, [&lows](int i, int j) {
    for (const auto& low : lows)
      if (low.first == i && low.second == j) return 0.0f;
    return 10.0f;
  });
}

// The contour segments of one level (the other two lie below every value).
SegmentList contour_at(const Grid& grid, float level, screen::Screen& screen) {
  Session session("");
  std::array<SegmentList, CONTOURS> lists;
  find_segments(session.units, 6, false, screen, grid, {level, -1.0f, -1.0f}, lists);
  EXPECT_EQ(lists[1].count, 0);
  EXPECT_EQ(lists[2].count, 0);
  return lists[0];
}

// The areas of the closed sub-areas of a contour, in square units.
std::vector<double> sub_area_areas(SegmentList& list, Joining expected = Joining::closed) {
  SubAreas sub_areas;
  EXPECT_EQ(join_sub_areas(list, sub_areas), expected);
  std::vector<double> areas;
  for (int32_t s = 0; s < sub_areas.S && expected == Joining::closed; ++s) {
    const SubArea& sub = sub_areas.areas[std::size_t(s)];
    std::vector<float> X, Y;
    for (int32_t e = 0; e < sub.n; ++e) {
      X.push_back(sub.elements[std::size_t(e)].start.X);
      Y.push_back(sub.elements[std::size_t(e)].start.Y);
    }
    areas.push_back(geometry::POLYAR(X.data(), Y.data(), int32_t(X.size())));
  }
  return areas;
}

// N = 20 location values V(i) = i * i: the level of C percent lies between V(K) and V(K + 1),
// K = trunc(C / 100 x 20); below V(1) and beyond V(20) the line through the two end values.
TEST(ContourLevel, TheFourFormulas) {
  records::PointTable points;
  for (int32_t i = 1; i <= 20; ++i) points.at(i, 3) = float(i * i);
  struct Case {
    float C, Z;
  };
  for (const Case& c : {
           Case{50, 100},              // P = 10: V(10)
           Case{52.5f, 110.5f},        // P = 10.5: halfway from V(10) to V(11)
           Case{2, -0.8f},             // P = 0.4: VL = 2 V(1) - V(2) = -2, -2 + 0.4 (1 + 2)
           Case{100, 400},             // P = N: V(N)
           Case{0, -2},                // P = 0: 2 V(1) - V(2)
           Case{99, 400 - 0.2f * 39},  // P = 19.8: V(19) + 0.8 (V(20) - V(19))
       }) {
    SCOPED_TRACE(c.C);
    EXPECT_NEAR(contour_level(points, 20, c.C), c.Z, 1e-4);
  }
}

TEST(GridPixel, MapsTheGridSquareOnto430By200) {
  Grid grid = make_grid(10, 0.0f, 20.0f, [](int, int) { return 0.0f; });
  grid.XLO = -40.0f;
  grid.YLO = -30.0f;
  struct Case {
    float X, Y;
    int16_t column, row;
  };
  for (const Case& c : {
           Case{-40, -30, 0, 199},
           Case{160, 170, 430, -1},  // the far corner of the grid square
           Case{60, 70, 215, 99},
           Case{-40, -30.5f, 0, 199},  // less than a row below: truncated toward zero
           Case{-41, -35, -2, 204},
           Case{1e30f, -1e30f, 32767, 32767},
       }) {
    SCOPED_TRACE(c.X);
    const screen::Pixel p = grid_pixel(grid, c.X, c.Y);
    EXPECT_EQ(p.column, c.column);
    EXPECT_EQ(p.row, c.row);
  }
}

// A harmonic mean that grows with X: the contour is the straight line X = 3.25 from the foot of
// the grid to its top, drawn at once on the screen; it never closes.
TEST(FindSegments, ALevelOfAPlaneIsAStraightLineThatLeavesTheGrid) {
  const Grid grid = make_grid(4, 0.0f, 1.0f, [](int i, int) { return float(i); });
  screen::Screen screen;
  screen.GRAFON();
  SegmentList list = contour_at(grid, 3.25f, screen);
  ASSERT_GT(list.count, 0);
  float lowest = 10, highest = -10;
  for (int32_t c = 1; c <= list.count; ++c) {
    const Segment& s = list.at(c);
    EXPECT_EQ(s.start.X, 3.25f);
    EXPECT_EQ(s.end.X, 3.25f);
    lowest = std::min({lowest, s.start.Y, s.end.Y});
    highest = std::max({highest, s.start.Y, s.end.Y});
  }
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(highest, 4.0f);
  // X = 3.25 is column trunc(3.25 x 107.5) = 349; Y runs over rows 199 to -1.
  int drawn = 0;
  for (int16_t row = screen::FIRST_DRAWN_ROW; row < screen::SCREEN_ROWS; ++row) {
    drawn += screen.pixel(349, row);
    EXPECT_EQ(screen.pixel(348, row), 0);
    EXPECT_EQ(screen.pixel(350, row), 0);
  }
  EXPECT_GE(drawn, 185);
  SubAreas sub_areas;
  EXPECT_EQ(join_sub_areas(list, sub_areas), Joining::out_of_focal_area);
}

// H = I + J on a grid of unit cells: the level 2 runs through the corners (0, 2), (1, 1) and
// (2, 0), and the segments start or end exactly on them.
TEST(FindSegments, ALevelThroughCorners) {
  const Grid grid = make_grid(2, 0.0f, 1.0f, [](int i, int j) { return float(i + j); });
  screen::Screen screen;
  SegmentList list = contour_at(grid, 2.0f, screen);
  ASSERT_GT(list.count, 0);
  std::set<std::pair<float, float>> ends;
  for (int32_t c = 1; c <= list.count; ++c) {
    const Segment& s = list.at(c);
    EXPECT_EQ(s.start.X + s.start.Y, 2.0f);
    EXPECT_EQ(s.end.X + s.end.Y, 2.0f);
    ends.insert({s.start.X, s.start.Y});
    ends.insert({s.end.X, s.end.Y});
  }
  EXPECT_TRUE(ends.count({0.0f, 2.0f}) && ends.count({1.0f, 1.0f}) && ends.count({2.0f, 0.0f}));
}

TEST(FindSegments, CellsAboveOrBelowEveryLevelGiveNothing) {
  const Grid grid = make_grid(4, 0.0f, 1.0f, [](int i, int j) { return float(3 + i + j); });
  screen::Screen screen;
  screen.GRAFON();
  Session session("");
  std::array<SegmentList, CONTOURS> lists;
  find_segments(session.units, 6, false, screen, grid, {2.5f, 11.5f, 100.0f}, lists);
  for (const SegmentList& list : lists) EXPECT_EQ(list.count, 0);
  for (int16_t row = 0; row < screen::SCREEN_ROWS; ++row)
    for (int16_t column = 0; column < screen::SCREEN_COLUMNS; ++column)
      ASSERT_EQ(screen.pixel(column, row), 0);
}

// One low value in a field of high ones gives an island of eight segments around it, the
// star of area 2/3 of a cell.
TEST(FindSegments, TwoIslandsAndTheirAreas) {
  screen::Screen screen;
  SegmentList list = contour_at(islands({{2, 2}, {6, 6}}), 5.0f, screen);
  EXPECT_EQ(list.count, 16);
  const std::vector<double> areas = sub_area_areas(list);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_NEAR(areas[0], 200.0 / 3.0, 1e-3);
  EXPECT_NEAR(areas[1], 200.0 / 3.0, 1e-3);
}

TEST(FindSegments, NineIslandsAreTooManySubAreas) {
  std::vector<std::pair<int, int>> lows;
  for (int i : {2, 6, 10})
    for (int j : {2, 6, 10}) lows.push_back({i, j});
  screen::Screen screen;
  SegmentList list = contour_at(islands(lows), 5.0f, screen);
  EXPECT_EQ(list.count, 72);
  sub_area_areas(list, Joining::too_many_sub_areas);
}

// High on the border and at the centre, low on the ring between: the level gives the outer
// edge (a 30 x 30 square with its corners cut, 2600/3) and the edge of the hole around the
// centre (200/3), two sub-areas.
TEST(FindSegments, ARingIsTwoSubAreas) {
  const Grid ring = make_grid(4, 0.0f, 10.0f, [](int i, int j) {
    return (i == 0 || j == 0 || i == 4 || j == 4 || (i == 2 && j == 2)) ? 10.0f : 0.0f;
  });
  screen::Screen screen;
  SegmentList list = contour_at(ring, 5.0f, screen);
  std::vector<double> areas = sub_area_areas(list);
  ASSERT_EQ(areas.size(), 2u);
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 200.0 / 3.0, 1e-3);
  EXPECT_NEAR(areas[1], 2600.0 / 3.0, 1e-3);
}

// A checkerboard of values cuts every cell into four segments: 3600 are counted, 175 kept.
TEST(FindSegments, CountsEverySegmentAndKeeps175) {
  const Grid board = make_grid(30, 0.0f, 1.0f, [](int i, int j) { return float((i + j) % 2); });
  screen::Screen screen;
  SegmentList list = contour_at(board, 0.5f, screen);
  EXPECT_EQ(list.count, 3600);
  Session session("");
  report_contour(session.units, 6, RESULT, 50.0f, list, 1.0f);
  EXPECT_EQ(session.shown(),
            "More than 175 perimeter points in the contour.  50.percent contour skipped\n"
            "Contact the QUORVEX maintainer for help.");
  EXPECT_EQ(session.result(), "");
}

// With debugging on, every cell, level, vertex and segment is dumped on the console; each
// segment names its case. A checkerboard cell: each triangle runs from the centre, which lies
// on the level, to the crossing on its outer side.
TEST(FindSegments, DebuggingDumps) {
  const Grid board = make_grid(1, 0.0f, 1.0f, [](int i, int j) { return float((i + j) % 2); });
  screen::Screen screen;
  Session session("");
  std::array<SegmentList, CONTOURS> lists;
  find_segments(session.units, 6, true, screen, board, {0.5f, -1.0f, -1.0f}, lists);
  const std::string& shown = session.shown();
  EXPECT_EQ(count(shown, "CONTUR -- CELL   0   0 H"), 1) << shown;
  EXPECT_EQ(count(shown, "CONTUR -- LEVEL 0   5.000000E-01"), 1);
  EXPECT_EQ(count(shown, "CONTUR -- VERTEX"), 5);
  EXPECT_EQ(count(shown, "CONTUR -- SEGMENT m2-m3&m1"), 4);
}

// CONTUR on the ring grid, every level at 5 (both location values are 5).
struct RingRun {
  explicit RingRun(std::string typed) : session(std::move(typed)) {
    session.load({{15, 15}, {25, 25}});
    session.points.at(1, 3) = 5.0f;
    session.points.at(2, 3) = 5.0f;
  }
  void run(float meters_per_unit = 1.0f) {
    CONTUR(session.context, session.screen, grid, session.points, 2, RESULT, meters_per_unit);
  }
  Grid grid = make_grid(4, 0.0f, 10.0f, [](int i, int j) {
    return (i == 0 || j == 0 || i == 4 || j == 4 || (i == 2 && j == 2)) ? 10.0f : 0.0f;
  });
  Session session;
};

// Percentages out of 0..100 or not numbers are refused and asked again; a yes asks for three
// other contours (the introduction is not repeated); areas in hectares at 10 m per unit.
TEST(Contur, TwoCyclesWithRefusedPercentages) {
  RingRun ring("150\nabc\n50\n-1\n80\n95\n\n\nyes\n10\n20\n30\n\n\nno\n");
  ring.run(10.0f);
  const std::string shown = ring.session.shown();
  EXPECT_EQ(count(shown, "You will be prompted for percentage activity contours"), 1);
  EXPECT_EQ(count(shown, "\n Contour too small or too large.  Try again.\n"), 3) << shown;
  EXPECT_EQ(count(shown, "Enter first activity contour (I suggest 50)"), 4);
  EXPECT_NE(shown.find("\npercent =  50. Harmonic-mean at this percent contour =       5.0000\n"
                       "percent =  80. Harmonic-mean at this percent contour =       5.0000\n"
                       "percent =  95. Harmonic-mean at this percent contour =       5.0000\n"),
            std::string::npos)
      << shown;
  EXPECT_EQ(count(shown, "Do you want to specify other contours? (\x1b[1my/N\x1b[0m)"), 2);
  EXPECT_EQ(count(shown, "\x1b[1mtotal contour Hectare-AREA =        9.333333\x1b[0m"), 6);
  EXPECT_FALSE(ring.session.screen.graphics());
  const std::string result = ring.session.result();
  for (const char* percent : {" 50.", " 80.", " 95.", " 10.", " 20.", " 30."}) {
    SCOPED_TRACE(percent);
    EXPECT_EQ(count(result, comment(std::string("@------- Contour = ") + percent + "percent")), 1);
  }
  EXPECT_EQ(count(result, comment("@ total contour Hectare-AREA =        9.333333")), 6);
  EXPECT_EQ(count(result, "\n------------ subcontour =    2\n     9\n"), 6) << result;
}

// The end of the keyboard at any question of CONTUR ends it; the screen is in graphics mode
// only from the first Hit Enter to the second, and the end of the keyboard at the second gives
// the text screen back, so the home range menu is not drawn over the picture.
TEST(Contur, EndsWithTheKeyboard) {
  struct Case {
    const char* typed;
    bool graphics;
    int areas;
  };
  for (const Case& c : {
           Case{"", false, 0},
           Case{"50\n", false, 0},
           Case{"50\n80\n", false, 0},
           Case{"50\n80\n95\n", false, 0},
           Case{"50\n80\n95\n\n", false, 0},
           Case{"50\n80\n95\n\n\n", false, 3},
       }) {
    SCOPED_TRACE(c.typed);
    RingRun ring(c.typed);
    ring.run();
    EXPECT_EQ(ring.session.screen.graphics(), c.graphics);
    EXPECT_EQ(count(ring.session.result(), "@ total contour Hectare-AREA ="), c.areas);
  }
}

// Keeps the picture as it stood when graphics mode ended.
struct LastPicture : screen::ScreenPresenter {
  screen::Screen screen;
  int pictures = 0;
  void graphics_off(const screen::Screen& shown) override {
    screen = shown;
    ++pictures;
  }
};

// While the contours wait for the second Hit Enter, the screen holds the locations, the grid
// lines and the contours.
TEST(Contur, ThePicture) {
  RingRun ring("50\n80\n95\n\n");
  LastPicture last;
  ring.session.screen.set_presenter(&last);
  ring.run();
  ASSERT_EQ(last.pictures, 1);
  const screen::Screen& screen = last.screen;
  // The grid square is 40 units: 10.75 columns and 5 rows a unit.
  EXPECT_EQ(screen.pixel(161, 199 - 75), 1);   // the location (15, 15)
  EXPECT_EQ(screen.pixel(268, 199 - 125), 1);  // the location (25, 25)
  EXPECT_EQ(screen.pixel(162, 199 - 75), 0);
  for (int16_t column : {0, 100, 429}) EXPECT_EQ(screen.pixel(column, 199), 1);  // Y = 0
  for (int16_t row : {199, 150, 10}) EXPECT_EQ(screen.pixel(107, row), 1);       // X = 10
  EXPECT_EQ(screen.pixel(53, 120), 1);  // the outer edge runs along X = 5
  EXPECT_EQ(screen.pixel(30, 120), 0);
}

}  // namespace
}  // namespace quorvex::harmonic
