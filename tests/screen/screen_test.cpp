#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace quorvex::screen {
namespace {

using Pixels = std::set<std::pair<int, int>>;  // (column, row) of the lit pixels

Pixels lit(const Screen& screen) {
  Pixels pixels;
  for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
    for (int16_t column = 0; column < SCREEN_COLUMNS; ++column) {
      if (screen.pixel(column, row) != 0) pixels.insert({column, row});
    }
  }
  return pixels;
}

TEST(PixlinTest, StepsFourConnectedAndLeavesTheEndPixel) {
  struct Case {
    int16_t x1, y1, x2, y2;
    Pixels expected;
  };
  const std::vector<Case> cases = {
      {0, 10, 5, 10, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}}},      // a row of 5, not pixel 5
      {0, 8, 3, 11, {{0, 8}, {1, 8}, {1, 9}, {2, 9}, {2, 10}, {3, 10}}},  // a staircase of 6
      {5, 10, 0, 10, {{5, 10}, {4, 10}, {3, 10}, {2, 10}, {1, 10}}},      // leftwards
      {7, 20, 7, 17, {{7, 20}, {7, 19}, {7, 18}}},                        // upwards, DX = 0
      {9, 9, 9, 9, {}},                                                   // equal ends: nothing
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.GRAFON();
    screen.PIXLIN(c.x1, c.y1, c.x2, c.y2, 1);
    EXPECT_EQ(lit(screen), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(PixlinTest, StopsAfter640Steps) {
  Screen screen;
  // DX + DY = 639 + 191 = 830 steps; with F starting at 0, x first, the line holds 640 pixels.
  screen.PIXLIN(0, 8, 639, 199, 1);
  EXPECT_EQ(lit(screen).size(), 640u);
  // A row longer than the screen: the 640 steps from column -100 reach column 539 only.
  Screen row;
  row.PIXLIN(-100, 50, 700, 50, 1);
  const Pixels pixels = lit(row);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels.begin()->first, 0);
  EXPECT_EQ(pixels.rbegin()->first, 539);
  EXPECT_EQ(pixels.size(), 540u);
}

TEST(PixlinTest, SkipsTheTextLineAndOffScreenPixelsButStepsOn) {
  Screen screen;
  // From row 4 down to row 12 in column 3: rows 4 to 7 are the text line, not drawn.
  screen.PIXLIN(3, 4, 3, 12, 1);
  EXPECT_EQ(lit(screen), (Pixels{{3, 8}, {3, 9}, {3, 10}, {3, 11}}));
  // From column -3 to 2 in row 100, and from column 637 past the right edge.
  Screen sides;
  sides.PIXLIN(-3, 100, 2, 100, 1);
  sides.PIXLIN(637, 150, 645, 150, 1);
  EXPECT_EQ(lit(sides), (Pixels{{0, 100}, {1, 100}, {637, 150}, {638, 150}, {639, 150}}));
  // Colour 0 writes the background; only the low byte of the colour counts.
  sides.PIXLIN(0, 100, 2, 100, 0);
  sides.PIXLIN(637, 150, 640, 150, 0x100);
  EXPECT_TRUE(lit(sides).empty());
}

TEST(ScreenPixelTest, MapsInchesToColumnsAndRowsByTruncation) {
  struct Case {
    float x, y;
    int16_t column, row;
  };
  // OX = OY = 0 and SCALE = 1.
  for (const Case& c : {Case{0.0f, 0.0f, 0, 199},
                        Case{8.0f, 0.0f, 639, 199},  // 8 / REAL 0.0125 falls just below 640
                        Case{0.0f, 6.0f, 0, 8}, Case{0.0f, 6.2f, 0, 1},  // row 1: not drawn
                        Case{0.0f, -0.03f, 0, 199},  // less than a row below OY: truncation
                        Case{-0.02f, 0.0f, -1, 199}, Case{0.0125f, 0.0313f, 1, 198}}) {
    const Pixel p = screen_pixel(c.x, c.y, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(p.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(p.row, c.row) << c.x << "," << c.y;
  }
  // The origin and the scale: a point 4 units right of OX at 2 units an inch is 2 inches, just
  // short of column 160 with the REAL constant, and 4.5 units short of column 180.
  const Pixel p = screen_pixel(14.0f, 20.0f, 10.0f, 20.0f, 2.0f);
  EXPECT_EQ(p.column, 159);
  EXPECT_EQ(screen_pixel(14.5f, 20.0f, 10.0f, 20.0f, 2.0f).column, 179);
  EXPECT_EQ(p.row, 199);
}

TEST(ScreenPlotTest, DotsOnlyVisiblePointsAndLinesLeaveTheLastPoint) {
  const float x[] = {0.0f, 8.0f, 0.0f, 1.0f};
  const float y[] = {0.0f, 0.0f, 6.2f, 6.0f};
  Screen dots;
  dots.SCRPLT(x, y, 4, {0, 0, 1}, 1);
  // One inch is column 79 (the REAL 0.0125 is a little more than 0.0125).
  EXPECT_EQ(lit(dots), (Pixels{{0, 199}, {639, 199}, {79, 8}}));
  dots.SCRPLT(x, y, 0, {0, 0, 1}, 0);  // N = 0: nothing
  EXPECT_EQ(lit(dots).size(), 3u);

  Screen line;
  const float lx[] = {0.0f, 0.05f, 0.05f};
  const float ly[] = {0.0f, 0.0f, 0.0313f * 2};
  line.SCRPLN(lx, ly, 1, {0, 0, 1}, 1);  // N < 2: nothing
  EXPECT_TRUE(lit(line).empty());
  line.SCRPLN(lx, ly, 3, {0, 0, 1}, 1);
  // (0,199) to (4,199), then (4,199) up to (4,197), whose own pixel is not written.
  EXPECT_EQ(lit(line), (Pixels{{0, 199}, {1, 199}, {2, 199}, {3, 199}, {4, 199}, {4, 198}}));
}

// Records what the screen tells its presenter, with the picture as it stood then.
class Recorder : public ScreenPresenter {
 public:
  void graphics_on(const Screen& screen) override { events.push_back({"on", lit(screen).size()}); }
  void changed(const Screen& screen) override { events.push_back({"changed", lit(screen).size()}); }
  void graphics_off(const Screen& screen) override {
    events.push_back({"off", lit(screen).size()});
  }
  std::vector<std::pair<std::string, std::size_t>> events;
};

TEST(ScreenModeTest, GrafonAndGrafofClearThePictureAndTellThePresenter) {
  Recorder recorder;
  Screen screen(recorder);
  screen.PIXSET(10, 10, 1);  // drawn before graphics mode: GRAFON clears it
  screen.GRAFON();
  EXPECT_TRUE(screen.graphics());
  EXPECT_EQ(screen.pixel(10, 10), 0);
  screen.PIXLIN(0, 10, 5, 10, 1);
  screen.PIXLIN(0, 4, 5, 4, 1);  // all in the text line: nothing changed
  screen.PIXSET(700, 10, 1);     // off the screen: nothing
  screen.GRAFOF();
  EXPECT_FALSE(screen.graphics());
  EXPECT_TRUE(lit(screen).empty());
  using Events = std::vector<std::pair<std::string, std::size_t>>;
  // The presenter sees the picture of 5 pixels just before GRAFOF clears it.
  EXPECT_EQ(recorder.events, (Events{{"changed", 1}, {"on", 0}, {"changed", 5}, {"off", 5}}));
  screen.GRAFOF();  // graphics mode already off: nothing to tell
  EXPECT_EQ(recorder.events.size(), 4u);
}

}  // namespace
}  // namespace quorvex::screen
