#include "plot/parameter_block.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace quorvex::plot {
namespace {

constexpr int32_t PLOT_UNIT = 50;
constexpr int32_t LISTING_UNIT = 11;

std::string B(const std::string& text) {
  return "\x1b[1m" + text + "\x1b[0m";
}

class ParameterBlockTest : public ::testing::Test {
 protected:
  // The listing that SETPRM writes with CMD, as the lines of a file.
  std::string listing(const std::string& CMD) {
    EXPECT_EQ(units.open(LISTING_UNIT, folder.path("listing.txt")), 0);
    block.SETPRM(CMD, LISTING_UNIT);
    EXPECT_EQ(units.close(LISTING_UNIT), 0);
    return folder.read("listing.txt");
  }

  support::ScratchFolder folder;
  io::ScriptedInput keyboard{"1\n"};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  plotter::Plotter plotter{units};
  ParameterBlock block{units, plotter};
};

TEST_F(ParameterBlockTest, DataPointsToPlotterInches) {
  PlotParameters p = block.GETPRM();
  p.OX = 100;
  p.OY = 200;
  p.SCALE = 50;
  p.SIZEX = 2;
  p.SIZEY = 1;
  p.SKEWX = 0.5f;
  p.SKEWY = 0;
  block.PUTPRM(p);
  float PX = 0, PY = 0;
  block.PLTXY(200, 300, PX, PY);  // U = 4, V = 2
  EXPECT_EQ(PX, 5.0f);
  EXPECT_EQ(PY, 2.0f);
  block.PLTXY(-999999.0f, 12345.0f, PX, PY);  // the break marker passes through
  EXPECT_EQ(PX, -999999.0f);
  EXPECT_EQ(PY, -999999.0f);

  p.SKEWX = 0;
  p.SKEWY = 0.25f;
  p.SPLIT = 0;
  block.PUTPRM(p);
  block.PLTXY(300, 100, PX, PY);  // U = 8, V = -2
  EXPECT_EQ(PX, 8.0f);
  EXPECT_EQ(PY, 0.0f);
  block.PLTXY(0, 100, PX, PY);
  EXPECT_EQ(PX, 0.0f);
  EXPECT_EQ(PY, 0.0f);
}

// Each command is applied to the block as it is at program start; `change` makes the expected
// block from that.
TEST_F(ParameterBlockTest, SettingsFromParameterText) {
  struct Case {
    const char* command;
    std::function<void(PlotParameters&)> change;
  };
  const std::vector<Case> cases = {
      {"OX 10 OY 20", [](PlotParameters& p) { p.OX = 10, p.OY = 20; }},
      {"SCALE=250", [](PlotParameters& p) { p.SCALE = 250; }},
      {"SIZEX 2", [](PlotParameters& p) { p.SIZEX = 2; }},
      {"OX=5000,OY=2000 SKEWX -.5 SKEWY 0.25",
       [](PlotParameters& p) { p.OX = 5000, p.OY = 2000, p.SKEWX = -0.5f, p.SKEWY = 0.25f; }},
      {"XMAX 8 YMAX 6 SIZEY 3 SPLIT -1",
       [](PlotParameters& p) { p.XMAX = 8, p.YMAX = 6, p.SIZEY = 3, p.SPLIT = -1; }},
      // The first "OX " is inside another word: OX is not set.
      {"XOX 5", [](PlotParameters&) {}},
      {"XOX 5 OX 7", [](PlotParameters&) {}},
      // P10 to P20 are not taken for P1: the marked key of P1 ends in a blank.
      {"NP 12 P12 7 P1 5", [](PlotParameters& p) { p.NP = 12, p.P[11] = 7, p.P[0] = 5; }},
      // Entries past NP are not stored, nor any when NP is below 1.
      {"P3=5", [](PlotParameters&) {}},
      {"NP 0 P1 5", [](PlotParameters& p) { p.NP = 0; }},
      {"NP 25 P20 3", [](PlotParameters& p) { p.NP = 25, p.P[19] = 3; }},
      // Whole-number fields are truncated toward zero; a key with "=" and nothing else is 0.
      {"NSYSCL 10.9 MULT -2.7 SCALE=",
       [](PlotParameters& p) { p.NSYSCL = 10, p.MULT = -2, p.SCALE = 0; }},
      // Keywords in lower case are found too.
      {"sizex 2 np 2 p2 30", [](PlotParameters& p) { p.SIZEX = 2, p.NP = 2, p.P[1] = 30; }},
      {"", [](PlotParameters&) {}},
      {"TITLE OF THE PLOT", [](PlotParameters&) {}},
  };
  for (const Case& c : cases) {
    plotter::Plotter plotter_of_case(units);
    ParameterBlock fresh(units, plotter_of_case);
    PlotParameters expected = fresh.GETPRM();
    c.change(expected);
    fresh.SETPRM(c.command, 0);
    const PlotParameters got = fresh.GETPRM();
    EXPECT_EQ(got.OX, expected.OX) << c.command;
    EXPECT_EQ(got.OY, expected.OY) << c.command;
    EXPECT_EQ(got.SCALE, expected.SCALE) << c.command;
    EXPECT_EQ(got.XMAX, expected.XMAX) << c.command;
    EXPECT_EQ(got.YMAX, expected.YMAX) << c.command;
    EXPECT_EQ(got.SIZEX, expected.SIZEX) << c.command;
    EXPECT_EQ(got.SIZEY, expected.SIZEY) << c.command;
    EXPECT_EQ(got.SKEWX, expected.SKEWX) << c.command;
    EXPECT_EQ(got.SKEWY, expected.SKEWY) << c.command;
    EXPECT_EQ(got.NP, expected.NP) << c.command;
    EXPECT_EQ(got.P, expected.P) << c.command;
    EXPECT_EQ(got.COLOR, expected.COLOR) << c.command;
    EXPECT_EQ(got.MULT, expected.MULT) << c.command;
    EXPECT_EQ(got.SPLIT, expected.SPLIT) << c.command;
    EXPECT_EQ(got.NSYSCL, expected.NSYSCL) << c.command;
  }
  EXPECT_EQ(screen.text(), "");
}

// Settings add up over calls; a later call changes only what it names.
TEST_F(ParameterBlockTest, SettingsLastAcrossCalls) {
  block.SETPRM("SCALE 100 OX 5000", 0);
  block.SETPRM("OY 7", 0);
  EXPECT_EQ(block.values().SCALE, 100.0f);
  EXPECT_EQ(block.values().OX, 5000.0f);
  EXPECT_EQ(block.values().OY, 7.0f);
}

// A new COLOR selects that pen once; the same COLOR again selects nothing.
TEST_F(ParameterBlockTest, ColorSelectsThePenOnce) {
  ASSERT_EQ(units.open(PLOT_UNIT, folder.path("plot.hgl"), io::OpenMode::replace), 0);
  plotter.PLOTS(0, 0, 0, PLOT_UNIT);
  block.SETPRM("COLOR 3", 0);
  block.SETPRM("COLOR 3 OX 2", 0);
  PlotParameters p = block.GETPRM();
  block.PUTPRM(p);
  EXPECT_EQ(block.values().COLOR, 3);
  plotter.PLTMOV(0, 0, plotter::END_OF_PLOT);
  const std::string file = folder.read("plot.hgl");
  const std::string pen = ";\x1b.YSP3;\x1b.Z\n";
  ASSERT_GE(file.size(), pen.size());
  EXPECT_EQ(file.substr(file.size() - pen.size()), pen);
  EXPECT_EQ(file.find("SP"), file.size() - pen.size() + 4);  // the only pen record
}

// A dash or gap of 0 or less would never move the pen on: SETPRM keeps the old length and says
// so; PUTPRM keeps it too.
TEST_F(ParameterBlockTest, DashEntriesOfNoLengthAreRefused) {
  block.SETPRM("NP 3 P1 40 P2 0 P3 -5 P4 0", 0);
  EXPECT_EQ(block.values().NP, 3);
  EXPECT_EQ(block.values().P[0], 40);
  EXPECT_EQ(block.values().P[1], 1000);
  EXPECT_EQ(block.values().P[2], 1000);
  EXPECT_EQ(block.values().P[3], 1000);  // past NP: not stored, nothing said
  EXPECT_EQ(screen.text(),
            "(SETPRM) -- P2 OF 0 IS REFUSED: A DASH LENGTH MUST BE ABOVE 0. P2 STAYS 1000.\n"
            "(SETPRM) -- P3 OF -5 IS REFUSED: A DASH LENGTH MUST BE ABOVE 0. P3 STAYS 1000.");
  block.SETPRM("P2 0.5", 0);  // truncated to 0
  EXPECT_EQ(block.values().P[1], 1000);

  PlotParameters p = block.GETPRM();
  p.P[0] = 0;
  p.P[1] = 25;
  block.PUTPRM(p);
  EXPECT_EQ(block.values().P[0], 40);
  EXPECT_EQ(block.values().P[1], 25);
}

// The listing of the block at program start: bold letters, and columns that count the bold
// sequences as characters.
TEST_F(ParameterBlockTest, ListingAtProgramStart) {
  EXPECT_EQ(listing(""),
            " CURRENT PLOT PROGRAM PARAMETERS ARE:\n"
            " " +
                B("OX") + "       0.00" + "  " + B("OY") + "       0.00" + "     " + B("SC") +
                "ale" + "      1.00\n" + " " + B("XM") + "ax" + "     0.00" + "  " + B("YM") +
                "ax" + "     0.00\n" + " " + B("COL") + "or" + "      1" + "   " + B("M") + "ult" +
                "       1\n" + " " + B("SP") + "lit" + "-999999.00" + "        " + B("NS") +
                "yscl" + "  -1\n" + " " + B("NP") + "  1  P1 1000\n");
}

// The pattern entries: six pairs to a record, entries 10 to 20 in records of their own, never
// past the 20 entries.
TEST_F(ParameterBlockTest, ListingOfTheDashPattern) {
  auto last_lines = [](const std::string& text, std::size_t from_line) {
    std::size_t at = 0;
    for (std::size_t line = 0; line < from_line; ++line) at = text.find('\n', at) + 1;
    return text.substr(at);
  };
  EXPECT_EQ(last_lines(listing("NP 2 P1 5 P2 6"), 5), " " + B("NP") + "  2  P1    5  P2    6\n");
  EXPECT_EQ(last_lines(listing("OX 1234567.5 NP 0"), 1),
            " " + B("OX") + " 1234567.50  " + B("OY") + "       0.00     " + B("SC") +
                "ale      1.00\n" + " " + B("XM") + "ax     0.00  " + B("YM") + "ax     0.00\n" +
                " " + B("COL") + "or      1   " + B("M") + "ult       1\n" + " " + B("SP") +
                "lit-999999.00        " + B("NS") + "yscl  -1\n" + " " + B("NP") + "  0\n");
  EXPECT_EQ(last_lines(listing("NP 12 P7 7 P10 10 P12 12"), 5),
            " " + B("NP") + " 12  P1    5  P2    6  P3 1000  P4 1000  P5 1000  P6 1000\n" +
                "        P7    7  P8 1000  P9 1000\n" + "        P10   10  P11 1000  P12   12\n");
  EXPECT_EQ(last_lines(listing("NP 25 P20 20"), 5),
            " " + B("NP") + " 25  P1    5  P2    6  P3 1000  P4 1000  P5 1000  P6 1000\n" +
                "        P7    7  P8 1000  P9 1000\n" +
                "        P10   10  P11 1000  P12   12  P13 1000  P14 1000  P15 1000\n" +
                "        P16 1000  P17 1000  P18 1000  P19 1000  P20   20\n");
  EXPECT_EQ(last_lines(listing("NP 6"), 5),
            " " + B("NP") + "  6  P1    5  P2    6  P3 1000  P4 1000  P5 1000  P6 1000\n");
  EXPECT_EQ(last_lines(listing("NP 100"), 5).substr(0, 18), " " + B("NP") + " **  P1");
}

TEST_F(ParameterBlockTest, ListingOnlyOnUnitsOneToNinetyNine) {
  block.SETPRM("OX 3", 0);
  block.SETPRM("OX 4", 100);
  EXPECT_EQ(screen.text(), "");
  block.SETPRM("", 6);
  EXPECT_EQ(screen.text().substr(0, 36), "CURRENT PLOT PROGRAM PARAMETERS ARE:");
  EXPECT_EQ(block.values().OX, 4.0f);
}

TEST(MarkKey, OnlyTheFirstOccurrenceAtAWordStartIsMarked) {
  struct Case {
    const char* work;
    const char* key;
    int16_t length;
    const char* marked;
  };
  const std::vector<Case> cases = {
      {"OX 10 OY 20", "OX ", 3, "OX=10 OY 20"}, {"SCALE 100 OX 5", "OX ", 3, "SCALE 100 OX=5"},
      {"XOX 5 OX 7", "OX ", 3, "XOX 5 OX 7"},   {"P12 7 P1 5", "P1 ", 3, "P12 7 P1=5"},
      {"P12 7 P1 5", "P12 ", 4, "P12=7 P1 5"},  {"OX=10", "OX ", 3, "OX=10"},
      {"NOTHING", "OX ", 3, "NOTHING"},
  };
  for (const Case& c : cases) {
    std::string work = c.work;
    MRKKEY(work, c.key, c.length);
    EXPECT_EQ(work, c.marked) << c.work << " / " << c.key;
  }
}

}  // namespace
}  // namespace quorvex::plot
