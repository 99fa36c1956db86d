#include "plot/dashed_line.hpp"

#include <gtest/gtest.h>

#include <string>

#include "line_fixture.hpp"

namespace quorvex::plot {
namespace {

using plotter::PEN_DOWN;
using plotter::PEN_UP;

std::string record(const std::string& hpgl) {
  return ";\x1b.Y" + hpgl + "\x1b.Z\n";
}

// Half-inch dashes and gaps: a stroke of 1.75 inches is down to 0.5, up to 1.0, down to 1.5 and
// up to its end; the next stroke starts with the quarter inch left of that gap.
TEST_F(LineTest, DashesKeepTheirRhythmFromStrokeToStroke) {
  block.SETPRM("NP 2 P1 50 P2 50", 0);
  dashes.PLTDSH(0, 0, PEN_UP);
  dashes.PLTDSH(1.75f, 0, PEN_DOWN);
  EXPECT_EQ(plotter.buffer(), "PU0,0;PD508,0;PU1016,0;PD1524,0;PU1778,0");
  EXPECT_EQ(dashes.remaining_fraction(), 0.5f);  // of the gap
  dashes.PLTDSH(2.9f, 0, PEN_DOWN);
  // A pen-up move starts the pattern again.
  dashes.PLTDSH(3, 0, PEN_UP);
  dashes.PLTDSH(3.9f, 0, PEN_DOWN);
  EXPECT_EQ(drawn(),
            "PU0,0;PD508,0;PU1016,0;PD1524,0;PU1778,0,2032,0;PD2540,0;PU2946,0,3048,0;"
            "PD3556,0;PU3962,0;");
}

// One plot's strokes are cut into at most MOST_PEN_MOVES moves: the stroke that would go past
// the bound is not drawn, nor anything after it in the plot; the next plot starts afresh.
TEST_F(LineTest, APlotOfTooManyPenMovesIsRefusedBeforeTheStrokeIsCut) {
  struct Case {
    const char* pattern;
    float length;  // inches of one stroke, drawn 3 times
    bool refused;
  };
  for (const Case& c : {Case{"NP 1 P1 1", 3000.0f, false},        // 300000 moves a stroke
                        Case{"NP 1 P1 1", 4000.0f, true},         // the third stroke passes
                        Case{"NP 1 P1 1000", 4.0e6f, true},       // solid, 10 inches a move
                        Case{"NP 2 P1 1 P2 1", 1.0e9f, true}}) {  // one stroke alone
    block.SETPRM(c.pattern, 0);
    dashes.begin_plot();
    dashes.PLTDSH(0, 0, PEN_UP);
    for (int k = 1; k <= 3; ++k) dashes.PLTDSH(k % 2 ? c.length : 0.0f, 0, PEN_DOWN);
    EXPECT_EQ(dashes.refused(), c.refused) << c.pattern << " " << c.length;
    plotter.PLTFLS();
  }
  // Once refused, nothing more of the plot reaches the plotter.
  const std::string before(plotter.buffer());
  dashes.PLTDSH(1, 1, PEN_UP);
  dashes.PLTDSH(2, 2, PEN_DOWN);
  EXPECT_EQ(plotter.buffer(), before);
  dashes.begin_plot();
  dashes.PLTDSH(1, 1, PEN_UP);
  EXPECT_FALSE(dashes.refused());
  EXPECT_NE(plotter.buffer(), before);
}

// Around a corner the gap begun on one side goes on along the next.
TEST_F(LineTest, DashesGoOnAroundCorners) {
  block.SETPRM("NP 2 P1 50 P2 50", 0);
  dashes.PLTDSH(0, 0, PEN_UP);
  dashes.PLTDSH(0.75f, 0, PEN_DOWN);
  dashes.PLTDSH(0.75f, 1, PEN_DOWN);
  EXPECT_EQ(drawn(), "PU0,0;PD508,0;PU762,0,762,254;PD762,762;PU762,1016;");
}

// The stroke's lengths, its pattern step and the running point are worked in 64 bits. From
// (0.99, 3.02) to (2.45, 3.02) with dashes of 0.44 and gaps of 0.13 inch the step is 0.01 inch
// exactly and the third dash ends at 0.99000001 + 0.44 + 0.13 + 0.44 = 2.00000001, plotter unit
// 2032 (a running point rounded to a REAL at every step lands on 2031). The next dash, begun at
// 2.13, reaches past the end at 2.45: 0.12 inch of its 0.44 is left, F = 0.12 * 100 / 44.
TEST_F(LineTest, DashesAreWorkedOutIn64Bits) {
  block.SETPRM("NP 2 P1 44 P2 13", 0);
  dashes.PLTDSH(0.99f, 3.02f, PEN_UP);
  dashes.PLTDSH(2.45f, 3.02f, PEN_DOWN);
  EXPECT_NEAR(dashes.remaining_fraction(), 12.0f / 44.0f, 1e-5f);
  EXPECT_EQ(drawn(), "PU1005,3068;PD1452,3068;PU1584,3068;PD2032,3068;PU2164,3068;PD2489,3068;");
}

// The default pattern, one element of 10 inches, draws solid lines, split into several pen-down
// moves only where a 10-inch boundary falls inside a stroke.
TEST_F(LineTest, TheOneElementPatternDrawsSolidLines) {
  dashes.PLTDSH(0, 0, PEN_UP);
  dashes.PLTDSH(12, 0, PEN_DOWN);  // the boundary at 10 inches
  EXPECT_EQ(dashes.remaining_fraction(), 0.8f);
  dashes.PLTDSH(12, 5, PEN_DOWN);  // 8 inches of the element left: no boundary
  dashes.PLTDSH(12, 9, PEN_DOWN);  // the next boundary 3 inches on, at (12, 8)
  EXPECT_EQ(drawn(), "PU0,0;PD10160,0,12192,0,12192,5080,12192,8128,12192,9144;");
}

// Far from the origin the REAL coordinates of the running point are coarser than short dashes:
// such a stroke is drawn to its end with one move, never in a loop that does not end. Origins
// moved far away bring the plotter coordinates back into range.
TEST_F(LineTest, StrokesWhereDashesCannotBePlacedAreDrawnWhole) {
  block.SETPRM("NP 2 P1 1 P2 1", 0);  // dashes of a hundredth of an inch
  dashes.PLTDSH(-1e6f, 0, -PEN_UP);
  dashes.PLTDSH(1e6f, 0, PEN_UP);
  dashes.PLTDSH(1000001.0f, 0, PEN_DOWN);  // REALs are 1/16 inch apart here
  // Steep, far up: Y stays where it is, X moves on by a ten-thousandth of an inch a dash.
  dashes.PLTDSH(0, -4e6f, -PEN_UP);
  dashes.PLTDSH(0, 4e6f, PEN_UP);
  dashes.PLTDSH(1, 4000100.0f, PEN_DOWN);
  EXPECT_EQ(drawn(), "PU********,0,0,0;PD1016,0;PU********,********,0,0;PD1016,101600;");
}

// -3 moves and makes the point the origin; -2 draws its dashes and then does the same; each
// starts the next stroke at the new origin.
TEST_F(LineTest, NegativePenCodesDrawAndMoveTheOrigin) {
  dashes.PLTDSH(0.5f, 0.5f, -PEN_UP);
  dashes.PLTDSH(1, 0, -PEN_DOWN);
  dashes.PLTDSH(1, 0, PEN_DOWN);
  EXPECT_EQ(drawn(), "PU508,508;PD1524,508;PU1524,508;PD2032,0;");
}

// With NSYSCL 10 the plotter is paced after the 10th, 20th ... pen move: here each pacing call
// sends what waits (delay mode 0).
TEST_F(LineTest, PacingEveryNsysclPenMoves) {
  block.SETPRM("NSYSCL 10", 0);
  dashes.PLTDSH(0, 0, PEN_UP);  // move 1
  // Moves 2 to 25: strokes of a thousandth of an inch, one pen-down move each.
  for (int i = 1; i <= 24; ++i) dashes.PLTDSH(0.001f * float(i), 0, PEN_DOWN);
  std::string first = "PU0,0;PD1,0", second = "PD10,0", last = "PD20,0";
  for (int i = 2; i <= 9; ++i) first += "," + std::to_string(i) + ",0";
  for (int i = 11; i <= 19; ++i) second += "," + std::to_string(i) + ",0";
  for (int i = 21; i <= 24; ++i) last += "," + std::to_string(i) + ",0";
  EXPECT_EQ(records(),
            record(first + ";") + record(second + ";") + ";\x1b.Y" + last + ";\x1b.Z\r\n");
}

// In delay mode 1 each pacing call asks for the plotter's buffer space and waits for Enter;
// pen-up moves with a new origin are not counted; NSYSCL below 1 never paces.
TEST_F(LineTest, PacingWaitsForEnterInDelayMode1) {
  start("\n\n\nnext\n");
  block.SETPRM("NSYSCL 10", 0);
  plotter.PLTDLY(1);  // the first wait
  dashes.PLTDSH(0, 0, -PEN_UP);
  for (int i = 1; i <= 20; ++i) dashes.PLTDSH(0.01f * float(i), 0, PEN_DOWN);
  std::string rest;
  ASSERT_EQ(units.read(io::KEYBOARD, rest), 0);
  EXPECT_EQ(rest.substr(0, 4), "next");  // three waits took one line each
  const std::string file = records();
  std::size_t requests = 0;
  for (auto at = file.find("\x1b.B;"); at != std::string::npos; at = file.find("\x1b.B;", at + 1)) {
    ++requests;
  }
  EXPECT_EQ(requests, 3u);

  start("\n");
  block.SETPRM("NSYSCL 0", 0);
  plotter.PLTDLY(1);
  dashes.PLTDSH(0, 0, PEN_UP);
  for (int i = 1; i <= 30; ++i) dashes.PLTDSH(0.01f * float(i), 0, PEN_DOWN);
  EXPECT_EQ(records().find("\x1b.B;", 20), std::string::npos);
}

}  // namespace
}  // namespace quorvex::plot
