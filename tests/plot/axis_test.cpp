#include "plot/axis.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "lettering_fixture.hpp"

namespace quorvex::plot {
namespace {

class AxisTest : public LetteringTest {
 protected:
  void axis(std::string_view title, float OX, float OY, float INTERVAL) {
    AXPLOT({units}, plotter, lettering,
           {.TITLE = title,
            .OX = OX,
            .OY = OY,
            .SCALE = 100,
            .XMAX = 8,
            .YMAX = 6,
            .INTERVAL = INTERVAL});
  }
  // The plotter X (or Y) of every tick drawn: a pen-up move onto the axis and a stroke of
  // 0.02 inch away from it.
  static std::vector<std::string> ticks(const std::string& hpgl, bool along_x) {
    const std::regex tick(along_x ? "PU(-?\\d+),0;PD\\1,-20" : "PU0,(-?\\d+);PD-20,\\1");
    std::vector<std::string> found;
    for (std::sregex_iterator it(hpgl.begin(), hpgl.end(), tick), end; it != end; ++it) {
      found.push_back((*it)[1]);
    }
    return found;
  }
};

TEST_F(AxisTest, TicksStopShortOfTheEndOfEachAxis) {
  axis("", -25, -150, 200);
  const std::string hpgl = drawn();
  // X: data 0, 200, 400, 600 at 0.25, 2.25, 4.25, 6.25 inches; 800 + 32 is beyond -25 + 800.
  EXPECT_EQ(ticks(hpgl, true), (std::vector<std::string>{"254", "2286", "4318", "6350"}));
  // Y: data 0, 200 and 400 at 1.5, 3.5 and 5.5 inches; 600 is beyond -150 + 600.
  EXPECT_EQ(ticks(hpgl, false), (std::vector<std::string>{"1524", "3556", "5588"}));
  // The two edges come first, with a blank title drawing nothing.
  EXPECT_EQ(hpgl.substr(0, 22), "PU0,6096;PD0,0,8128,0;");
}

TEST_F(AxisTest, NoIntervalDrawsTheEdgesAndTheTitleOnly) {
  for (float interval : {0.0f, -50.0f}) {
    SCOPED_TRACE(interval);
    start();
    axis("", -25, -150, interval);
    EXPECT_EQ(drawn(), "PU0,6096;PD0,0,8128,0;");
  }
}

// A window of 10^21 inches (a mistyped XMAX) asked for 2^24 ticks, seconds of work and more
// plotter records than any disk holds (found by the fuzzer); such an axis gets no ticks.
TEST_F(AxisTest, AnAxisOfMillionsOfTicksGetsNone) {
  EXPECT_TRUE(AXPLOT({units}, plotter, lettering,
                     {.TITLE = "", .SCALE = 100, .XMAX = 6.7e21f, .YMAX = 6, .INTERVAL = 200}));
  const std::string hpgl = drawn();
  EXPECT_TRUE(ticks(hpgl, true).empty());
  EXPECT_EQ(ticks(hpgl, false).size(), 3u);  // the Y axis is as it always was
  EXPECT_NE(screen.text().find("(AXPLOT) -- MORE THAN 10000 TICKS ON THE X AXIS: NONE ARE DRAWN.\n"
                               "(AXPLOT) -- CHECK XMAX, YMAX, SCALE AND INTERVAL."),
            std::string::npos)
      << screen.text();
  // 10000 ticks are still drawn: 0 to 1,999,800 every 200 on a window of 20,000 inches.
  start();
  EXPECT_FALSE(AXPLOT({units}, plotter, lettering,
                      {.TITLE = "", .SCALE = 100, .XMAX = 20000, .YMAX = 6, .INTERVAL = 200}));
  // Counted as the strokes down to -0.02 inch (-20 plotter units) in the records as written
  // (no command is split between two records).
  const std::string many = records();
  std::size_t strokes = 0;
  for (std::size_t at = many.find(",-20"); at != std::string::npos;
       at = many.find(",-20", at + 1)) {
    const char next = at + 4 < many.size() ? many[at + 4] : ';';
    strokes += next < '0' || next > '9' ? 1 : 0;
  }
  EXPECT_EQ(strokes, 10000u);
}

TEST_F(AxisTest, TitleIsCentredBelowTheTopOfTheWindow) {
  axis("A", 0, 0, 0);
  // "A" of 0.08 inch is 0.0696 long: it starts at (4 - 0.0348, 6 - 0.08 - 0.04).
  EXPECT_EQ(drawn().substr(0, 12), "PU4028,5974;");
}

TEST_F(AxisTest, LabelsAreCentredOnTheirTicks) {
  start();
  axis("", 0, 0, 1000);
  const std::string with_axis = drawn();
  start();
  plotter.PLTMOV(0, 6, plotter::PEN_UP);
  plotter.PLTMOV(0, 0, plotter::PEN_DOWN);
  plotter.PLTMOV(8, 0, plotter::PEN_DOWN);
  plotter.PLTMOV(0, 0, plotter::PEN_UP);
  plotter.PLTMOV(0, -0.02f, plotter::PEN_DOWN);
  lettering.PLTTXT(0, {.X = 0, .Y = -0.112f, .H = 0.08f, .TEXT = "0", .NT = 1});
  plotter.PLTMOV(0, 0, plotter::PEN_UP);
  plotter.PLTMOV(-0.02f, 0, plotter::PEN_DOWN);
  lettering.PLTTXT(0, {.X = -0.112f, .Y = 0, .H = 0.08f, .ANGLE = 90, .TEXT = "0", .NT = 1});
  // The axis paces the plotter before each tick, which sends the waiting record: compare the
  // strokes, not where the records break.
  auto strokes = [](std::string hpgl) { return std::regex_replace(hpgl, std::regex(";PD"), ","); };
  EXPECT_EQ(strokes(with_axis), strokes(drawn()));
}

// The tick, its sum with the margin and the limit are worked in 64 bits. SCALE 1.25, OX -1,
// XMAX 10 and INTERVAL 3.7: the limit is -1 + 12.5 = 11.5 and the margin 0.32 * 1.25 = 0.4; the
// ticks 0, 3.7, 7.4 (from the REAL 3.70000005) are drawn at 0.8, 3.76 and 6.72 inches, and the
// fourth, 11.10000014, is not, for 11.10000014 + 0.4 = 11.50000014 lies beyond 11.5. (A sum
// rounded to a REAL would be 11.5 and draw it.) YMAX 6: the limit 7.5 takes 0 and 3.7 only.
TEST_F(AxisTest, TickSumsAgainstTheirLimitIn64Bits) {
  AXPLOT({units}, plotter, lettering,
         {.TITLE = "", .OX = -1, .SCALE = 1.25f, .XMAX = 10, .YMAX = 6, .INTERVAL = 3.7f});
  const std::string hpgl = drawn();
  EXPECT_EQ(ticks(hpgl, true), (std::vector<std::string>{"812", "3820", "6827"}));
  EXPECT_EQ(ticks(hpgl, false), (std::vector<std::string>{"0", "3007"}));
}

TEST(TickLabel, WholeNumbersWithoutPointOrSign) {
  EXPECT_EQ(tick_label(266.67f).substr(0, 4), "267 ");
  EXPECT_EQ(tick_label(-400.0f).substr(0, 5), "-400 ");
  EXPECT_EQ(tick_label(0.0f).substr(0, 2), "0 ");
  EXPECT_EQ(tick_label(1.0e9f).substr(0, 10), "********* ");
}

// A window starting between -1 and 0 intervals: the first tick is 0, labelled "0" (not "-0").
TEST_F(AxisTest, FirstTickJustRightOfANegativeOrigin) {
  axis("", -25, 0, 200);
  const std::string hpgl = drawn();
  start();
  lettering.PLTTXT(0, {.X = 0.25f, .Y = -0.112f, .H = 0.08f, .TEXT = "0", .NT = 1});
  const std::string zero = drawn();
  EXPECT_NE(hpgl.find(zero.substr(0, 30)), std::string::npos) << hpgl;
}

}  // namespace
}  // namespace quorvex::plot
