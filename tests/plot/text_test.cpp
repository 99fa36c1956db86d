#include <gtest/gtest.h>

#include <string>

#include "lettering_fixture.hpp"

namespace quorvex::plot {
namespace {

// Symbol 0 of height 1 centred on (1, 1): a square of side 1, drawn from its centre (the plotter
// sends a record at its 54-character mark, hence the second PD).
constexpr const char* SQUARE_AT_1_1 =
    "PU1016,1016;PD1016,1524,508,1524,508,508,1524,508,1524,1524;PD1016,1524,1016,1016;";

TEST_F(LetteringTest, SpecialSymbolNumberIsReadFromTheText) {
  lettering.SYMBOL(1, 1, 1, "  0", 0, -1);
  EXPECT_EQ(drawn(), SQUARE_AT_1_1);
}

TEST_F(LetteringTest, BlankTextIsSymbolZero) {
  lettering.SYMBOL(1, 1, 1, "   ", 0, -1);
  EXPECT_EQ(drawn(), SQUARE_AT_1_1);
}

TEST_F(LetteringTest, SymbolOneIsTheOctagon) {
  lettering.SYMBOL(1, 1, 1, "  1", 0, -1);
  EXPECT_EQ(drawn(),
            "PU1016,1016;PD1016,1524,762,1524,508,1270,508,762,762,508;"
            "PD1270,508,1524,762,1524,1270,1270,1524,1016,1524,1016,1016;");
}

// One lettering draws shapes at changing heights; fresh ones, each knowing nothing of the
// shape before, must draw the very same moves.
TEST_F(LetteringTest, EachShapeIsDrawnAtItsOwnHeight) {
  struct Step {
    const char* text;
    float H;
  };
  const Step steps[] = {{"0", 1}, {"0", 2}, {"1", 2}, {"0", 1}, {"1", 0.5f}, {"1", -0.5f}};
  for (const Step& step : steps) lettering.SYMBOL(1, 1, step.H, step.text, 0, -1);
  plotter.PLTFLS();
  for (const Step& step : steps) {
    Lettering fresh{units, block, plotter};
    fresh.SYMBOL(1, 1, step.H, step.text, 0, -1);
  }
  plotter.PLTFLS();
  const std::string both = drawn();
  ASSERT_EQ(both.size() % 2, 0u);
  EXPECT_EQ(both.substr(0, both.size() / 2), both.substr(both.size() / 2));
}

TEST_F(LetteringTest, SymbolsOutsideTheFontAndNoCharactersDrawNothing) {
  lettering.SYMBOL(1, 1, 1, "128", 0, -1);
  lettering.SYMBOL(1, 1, 1, " -1", 0, -1);
  lettering.SYMBOL(1, 1, 1, "AB", 0, 0);
  EXPECT_EQ(drawn(), "");
}

TEST_F(LetteringTest, TextIsDrawnAlongItsAngle) {
  // "L" of height 1 at (2, 1) turned a quarter turn: up becomes left (the cosine of the turn is
  // not quite 0, and plotter units are truncated).
  lettering.SYMBOL(2, 1, 1, "L", 90, 1);
  EXPECT_EQ(drawn(), "PU1016,1015;PD2032,1016,2031,1595;");
}

// Each stroke's end is worked in 64 bits from the REAL reference point, height, cosine and sine
// and rounded once for PLTMOV. The octagon of height 0.08 at (1.063, 1.165) turned a quarter
// turn: its fourth corner (-50, -25) lands at 1.16499996 - 0.04000000 + 0.00000003 = 1.12499999
// inch, plotter unit 1142 (worked in REALs step by step it is 1.125, 1143).
TEST_F(LetteringTest, StrokesAreWorkedOutIn64Bits) {
  lettering.SYMBOL(1.063f, 1.165f, 0.08f, "  1", 90, -1);
  std::string hpgl = drawn();
  for (auto at = hpgl.find(";PD"); at != std::string::npos; at = hpgl.find(";PD")) {
    hpgl.replace(at, 3, ",");
  }
  EXPECT_EQ(hpgl,
            "PU1080,1183,1039,1183,1039,1163,1059,1142,1100,1143,1120,1163,1120,1203,1100,1224,"
            "1059,1224,1039,1203,1039,1183,1080,1183;");
}

TEST_F(LetteringTest, TextLengthCountsGapsForBlanks) {
  float length = 0;
  lettering.TXTLEN(1, "AB", 2, length);
  EXPECT_NEAR(length, 1.74f, 1e-5f);
  lettering.TXTLEN(1, "A B", 3, length);
  EXPECT_NEAR(length, 3.03f, 1e-5f);
  // A special symbol measures its width alone; nothing measures 0.
  lettering.TXTLEN(0.5f, "  3", -1, length);
  EXPECT_FLOAT_EQ(length, 0.5f);
  lettering.TXTLEN(1, "AB", 0, length);
  EXPECT_EQ(length, 0.0f);
}

TEST_F(LetteringTest, TextAdvanceMatchesItsLength) {
  // "I" starts with a pen-up move to (14, 0); the second starts 0.87 H after the first.
  lettering.SYMBOL(0, 0, 1, "II", 0, 2);
  const std::string hpgl = drawn();
  EXPECT_NE(hpgl.find("PU142,0;"), std::string::npos) << hpgl;
  EXPECT_NE(hpgl.find("PU1026,0;"), std::string::npos) << hpgl;
}

struct Placement {
  int32_t center;
  const char* start;  // where "A" of height 1 placed on (2, 2) starts, plotter units
};

class PlacementTest : public LetteringTest, public ::testing::WithParamInterface<Placement> {};

// "A" starts with a pen-up move to its reference point, the lower left of its cell.
TEST_P(PlacementTest, TextIsPlacedByCentreOrEnd) {
  lettering.PLTTXT(
      0, {.X = 2, .Y = 2, .H = 1, .TEXT = "A      ", .NT = 7, .CENTER = GetParam().center});
  EXPECT_EQ(drawn().substr(0, 12), GetParam().start);
}

// "A" is 0.87 long and 1 high: centred on (2, 2) it starts at (1.565, 1.5), with its right end
// there at (1.13, 1.5), with its left end there at (2, 1.5).
INSTANTIATE_TEST_SUITE_P(Centres, PlacementTest,
                         ::testing::Values(Placement{0, "PU1590,1524;"},
                                           Placement{-1, "PU1148,1524;"},
                                           Placement{1, "PU2032,1524;"}));

TEST_F(LetteringTest, BlankTextIsNotDrawn) {
  lettering.PLTTXT(0, {.X = 2, .Y = 2, .H = 1, .TEXT = "        ", .NT = 8});
  EXPECT_EQ(drawn(), "");
}

TEST_F(LetteringTest, DataUnitTextIsMappedAndKeptInsideTheWindow) {
  block.SETPRM("OX 100 OY 100 SCALE 10 XMAX 4 YMAX 4", 0);
  // Left end at data (120, 120), height 10 data units: 2 inches from the origin, 1 inch high.
  lettering.PLTTXT(0,
                   {.X = 120, .Y = 125, .H = 10, .TEXT = "L", .NT = 1, .CENTER = 1, .TRANS = true});
  // Outside the window: nothing.
  lettering.PLTTXT(0,
                   {.X = 160, .Y = 125, .H = 10, .TEXT = "L", .NT = 1, .CENTER = 1, .TRANS = true});
  EXPECT_EQ(drawn(), "PU2032,3048;PD2032,2032,2611,2032;");
}

TEST_F(LetteringTest, DiagnosticsShowTheArguments) {
  ASSERT_EQ(units.open(60, folder.path("debug.txt"), io::OpenMode::replace), 0);
  lettering.PLTTXT(60, {.X = 1, .Y = 2, .H = 0.08f, .TEXT = "AB  ", .NT = 4});
  units.close(60);
  EXPECT_EQ(folder.read("debug.txt"),
            " (PLTTXT) -- BEGIN\n"
            " (PLTTXT) -- X,Y=        1.00        2.00\n"
            " (PLTTXT) -- HEIGHT,ANGLE=        0.08        0.00\n"
            " (PLTTXT) -- TEXT:\n"
            " AB  \n"
            " (PLTTXT) -- NT,CENTER=       4       0\n"
            " (PLTTXT) -- TRANS=F\n"
            " (PLTTXT) -- CALL TXTLEN\n"
            " (PLTTXT) -- CALL SYMBOL\n");
}

}  // namespace
}  // namespace quorvex::plot
