#include "plot/clipped_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_fixture.hpp"

namespace quorvex::plot {
namespace {

struct Point {
  float x, y;
};
constexpr float SPLIT = -999999.0f;

class ClipTest : public LineTest {
 protected:
  void draw(const std::vector<Point>& points, float XOFF = 0, float YOFF = 0) {
    std::vector<float> x, y;
    for (const Point& p : points) {
      x.push_back(p.x);
      y.push_back(p.y);
    }
    clip.PLTCLP(x.data(), y.data(), int32_t(points.size()), XOFF, YOFF);
  }
};

// With an identity transform, the window XMAX by YMAX inches (no window with XMAX 0).
TEST_F(ClipTest, SegmentsInsideEnteringLeavingAndOutside) {
  struct Case {
    const char* settings;
    std::vector<Point> points;
    const char* drawn;
  };
  const std::vector<Case> cases = {
      // No window: every point is drawn, negative coordinates too; the first is marked.
      {"SCALE 1",
       {{-1, -1}, {1, 2}, {-3, 0.5f}},
       "PU-1016,-1016;PD-1016,-1016,1016,2032,-3048,508;"},
      // Points on the edges are inside.
      {"SCALE 1 XMAX 2 YMAX 2",
       {{2, 2}, {0, 0}, {2, 0}, {0, 2}},
       "PU2032,2032;PD2032,2032,0,0,2032,0,0,2032;"},
      // Entering at (0, 1): a pen-up move there and a draw to the inside point.
      {"SCALE 1 XMAX 2 YMAX 2", {{-1, 1}, {1, 1}}, "PU0,1016;PD1016,1016;"},
      // Leaving at (1, 2).
      {"SCALE 1 XMAX 2 YMAX 2", {{1, 1}, {1, 3}}, "PU1016,1016;PD1016,1016,1016,2032;"},
      // Both ends outside: nothing, though the segment crosses the window.
      {"SCALE 1 XMAX 2 YMAX 2", {{-1, 1}, {3, 1}}, ""},
      // Out at the right edge, along outside, back in through the top edge at (5/3, 2).
      {"SCALE 1 XMAX 2 YMAX 2",
       {{1, 1}, {3, 1}, {3, 3}, {1, 1.5f}},
       "PU1016,1016;PD1016,1016,2032,1016;PU1693,2032;PD1016,1524;"},
      // Out through the bottom (steep) and back in through the left edge.
      {"SCALE 1 XMAX 2 YMAX 2",
       {{1, 1}, {1.5f, -1}, {-1, -1}, {-1, 0}, {1, 2}},
       "PU1016,1016;PD1016,1016,1270,0;PU0,1016;PD1016,2032;"},
      // The data pass through the transform first: (1100, 2100) is (1, 1) inch.
      {"SCALE 100 OX 1000 OY 2000 XMAX 2 YMAX 2",
       {{1100, 2100}, {1300, 2100}},
       "PU1016,1016;PD1016,1016,2032,1016;"},
      // A SPLIT point breaks the line: the next point starts with a move and a mark.
      {"SCALE 1 XMAX 2 YMAX 2",
       {{0.5f, 0.5f}, {1, 1}, {SPLIT, 0}, {1.5f, 0.5f}, {1.5f, 1.5f}},
       "PU508,508;PD508,508,1016,1016;PU1524,508;PD1524,508,1524,1524;"},
      // A line that starts outside starts drawing where it enters.
      {"SCALE 1 XMAX 2 YMAX 2",
       {{SPLIT, 0}, {3, 1}, {SPLIT, 5}, {-1, 1}, {1, 1}},
       "PU0,1016;PD1016,1016;"},
  };
  for (const Case& c : cases) {
    start();
    PlotParameters fresh;
    block.PUTPRM(fresh);
    block.SETPRM(c.settings, 0);
    DashedLine pen(block, plotter);
    ClippedLine line(units, block, pen);
    std::vector<float> x, y;
    for (const Point& p : c.points) {
      x.push_back(p.x);
      y.push_back(p.y);
    }
    line.PLTCLP(x.data(), y.data(), int32_t(c.points.size()), 0, 0);
    EXPECT_EQ(drawn(), c.drawn) << c.settings << " / " << c.points.size() << " points";
    EXPECT_EQ(screen.text(), "");
  }
}

// The last point carries over between calls: a series that starts where the last one ended goes
// on without a pen-up move; one that starts elsewhere is moved to and marked. At program start
// the last point is (0, 0), the plot origin, where the plot menu has just put the pen.
TEST_F(ClipTest, TheLastPointCarriesOverBetweenCalls) {
  block.SETPRM("SCALE 1 XMAX 2 YMAX 2", 0);
  draw({{0, 0}, {1, 1}});
  draw({{1, 1}, {2, 0}});
  draw({{0.5f, 1.5f}, {1.5f, 1.5f}});
  EXPECT_EQ(drawn(), "PD1016,1016,2032,0;PU508,1524;PD508,1524,1524,1524;");
}

// The offsets move every transformed point, before the window test.
TEST_F(ClipTest, OffsetsMoveThePointsBeforeClipping) {
  block.SETPRM("SCALE 1 XMAX 2 YMAX 2", 0);
  draw({{0, 0}, {1.75f, 0}}, 0.5f, 0.25f);
  EXPECT_EQ(drawn(), "PU508,254;PD508,254,2032,254;");
}

// A crossing that cannot be placed within the tolerance is reported; the pen moves up to the
// inside point and the plot goes on. Leaving through the corner (2, 0) towards a far point, the
// REAL slope puts the crossing 0.008 inch off the window; a point at 3E38 overflows the slope.
TEST_F(ClipTest, CrossingsThatCannotBePlacedAreReported) {
  block.SETPRM("SCALE 1 XMAX 2 YMAX 2", 0);
  draw({{2, 0}, {-67606, -33339}, {1, 1}});
  EXPECT_EQ(screen.text(),
            " CLIP ERROR 1   -67606.00 -33339.00      2.00      0.00      2.00      0.00     -0.99"
            "      0.49");
  screen.clear();
  draw({{1, 3e38f}, {1.0000001f, 1}, {1.5f, 1}});
  EXPECT_EQ(screen.text(),
            "\n CLIP ERROR        1.00      1.00      1.00**********       NaN      0.00  Infinity"
            " -Infinity\n"
            "  LAST POINT WAS OUTSIDE, AND COULD NOT GET BACK IN");
  EXPECT_EQ(drawn(), "PU2032,0;PD2032,0;PU2032,0,0,514;PD1016,1016;PU1016,1016;PD1524,1016;");
}

}  // namespace
}  // namespace quorvex::plot
