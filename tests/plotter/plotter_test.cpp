#include "plotter/plotter.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "io/posix_file_system.hpp"
#include "support/failing_file_system.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::plotter {
namespace {

constexpr int32_t PLOT_UNIT = 50;

// One framed record of the plot file, with the line end the file gives it.
std::string record(const std::string& hpgl) {
  return ";\x1b.Y" + hpgl + "\x1b.Z\n";
}
// The same for the records PLTMOV sends at the 54-character mark or at the end of a plot.
std::string flushed(const std::string& hpgl) {
  return ";\x1b.Y" + hpgl + "\x1b.Z\r\n";
}
const std::string INITIALISATION =
    record("IN;\x1b.I128;;17:\x1b.M250;;;013;010:\x1b.N25;19:\x1b.@;1:");

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A plotter with the plot output plot.hgl on unit 50 of a scratch folder, answers typed at the
// keyboard and the screen captured; the file system fails where a test says.
struct Desk {
  explicit Desk(std::string typed, bool connect = true) : keyboard(std::move(typed)) {
    if (connect) {
      EXPECT_EQ(units.open(PLOT_UNIT, folder.path("plot.hgl"), io::OpenMode::replace), 0);
    }
  }
  int start() { return plotter.PLOTS(0, 0, 0, PLOT_UNIT); }
  // Ends the plot and gives what the plot file holds.
  std::string end() {
    plotter.PLTMOV(0, 0, END_OF_PLOT);
    EXPECT_FALSE(units.connected(PLOT_UNIT));
    return folder.read("plot.hgl");
  }

  support::ScratchFolder folder;
  io::PosixFileSystem disk;
  io::FailingFileSystem failing{disk};
  io::ScriptedInput keyboard;
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console, failing};
  Plotter plotter{units};
};

TEST(PlotterMenu, ShowsThePlottersAndWritesTheInitialisationRecord) {
  Desk desk("1\n");
  EXPECT_EQ(desk.plotter.PLOTS(6, 0, 0, PLOT_UNIT), 0);
  // The console shows each record without its carriage-control character.
  EXPECT_EQ(desk.screen.text(),
            "(PLOTSS) -- BEGIN\n"
            "\n"
            "\n"
            "(PLOTS) -- AVAILABLE PLOTTER FORMATS:\n"
            "\n"
            "1 - HP 7475A\n"
            "2 - HP 7586B\n"
            "3 - OTHER HPGL\n"
            "\n"
            "\n"
            "4 - EXIT to menu, If outputting to a file or a device other than COM1, set the\n"
            "    output file on the plot menu to a file name or another DOS device first.\n"
            "    You will get another chance to select output format after you select \n"
            "    your output device. \n"
            "\n"
            "    Select option 4 if you have nothing connected to your COM1: port !!!!\n"
            "\n"
            "\n"
            "(PLOTS) -- ENTER THE NUMBER OF YOUR SELECTION 1\n");
  EXPECT_EQ(desk.plotter.plotter_type(), HP_7475A);
  EXPECT_EQ(desk.plotter.offset_x(), 250);
  EXPECT_EQ(desk.plotter.offset_y(), 279);
  EXPECT_EQ(desk.plotter.reply_unit(), PLOT_UNIT + 1);
  EXPECT_EQ(INITIALISATION.size(), 54u);  // 53 characters and the line end
  EXPECT_EQ(desk.end(), INITIALISATION);
}

// Answers that are not a whole number from 1 to 4 show the whole menu again.
TEST(PlotterMenu, AnswersOutsideTheChoicesShowTheMenuAgain) {
  struct Case {
    const char* typed;
    int menus;
    int16_t type;
  };
  const std::vector<Case> cases = {
      {"3\n", 1, OTHER_HPGL},      {"x\n1\n", 2, HP_7475A},          {"\n3\n", 2, OTHER_HPGL},
      {"2.5\n4\n", 2, NO_PLOTTER}, {"0\n5\n-1\n4\n", 4, NO_PLOTTER}, {" 3, 7\n", 1, OTHER_HPGL},
  };
  for (const Case& c : cases) {
    Desk desk(c.typed);
    EXPECT_EQ(desk.start(), 0) << c.typed;
    EXPECT_EQ(count(desk.screen.text(), "AVAILABLE PLOTTER FORMATS"), c.menus) << c.typed;
    EXPECT_EQ(desk.plotter.plotter_type(), c.type) << c.typed;
  }
}

// An end of input at either question selects no plotter: the dialogue ends and says so.
TEST(PlotterMenu, EndOfInputSelectsNoPlotter) {
  for (const char* typed : {"", "x\n", "2\n", "2\nf\n"}) {
    Desk desk(typed);
    EXPECT_LT(desk.start(), 0) << typed;
    EXPECT_EQ(desk.plotter.plotter_type(), NO_PLOTTER) << typed;
    EXPECT_EQ(count(desk.screen.text(), "(PLOTS) -- END OF INPUT: NO PLOTTER IS SELECTED."), 1);
    desk.plotter.PLTMOV(1, 1, PEN_DOWN);
    desk.plotter.PLTFLS();
    EXPECT_EQ(desk.end(), "") << typed;
  }
}

// The HP 7586B asks for the paper size (capital letters only) and takes its offsets.
TEST(PlotterMenu, PaperSizesOfTheHp7586B) {
  struct Case {
    const char* typed;
    int prompts;
    const char* origin;
  };
  const std::vector<Case> cases = {
      {"2\nA\n", 1, "PU-2790,-4500;PU;"},   {"2\nB\n", 1, "PU-7100,-4500;PU;"},
      {"2\nC\n", 1, "PU-7090,-10075;PU;"},  {"2\nD\n", 1, "PU-15710,-10060;PU;"},
      {"2\nE\n", 1, "PU-20840,-16180;PU;"}, {"2\na\n\nF\nB\n", 4, "PU-7100,-4500;PU;"},
  };
  for (const Case& c : cases) {
    Desk desk(c.typed);
    EXPECT_EQ(desk.start(), 0);
    EXPECT_EQ(count(desk.screen.text(), "ENTER PAPER SIZE ( A, B, C, D, E ) - "), c.prompts);
    desk.plotter.PLTMOV(0, 0, PEN_UP);
    desk.plotter.PLTFLS();
    EXPECT_EQ(desk.end(), INITIALISATION + record(c.origin)) << c.typed;
  }
}

TEST(PlotterMoves, MoveToTheOriginAndDrawEndedByAPenUp) {
  Desk desk("1\n");
  desk.start();
  desk.plotter.PLTMOV(0, 0, PEN_UP);
  desk.plotter.PLTMOV(1, 2, PEN_DOWN);
  EXPECT_EQ(desk.plotter.buffer(), "PU250,279;PD1266,2311");
  EXPECT_EQ(desk.plotter.pen_state(), 2);
  desk.plotter.PLTFLS();
  EXPECT_EQ(desk.plotter.pen_state(), 0);
  EXPECT_EQ(desk.end(), INITIALISATION + record("PU250,279;PD1266,2311;PU;"));
}

// Draws after draws and moves after moves extend one instruction's coordinate list.
TEST(PlotterMoves, CoordinateListsAndInstructionChanges) {
  Desk desk("3\n");
  desk.start();
  desk.plotter.PLTMOV(0, 0, PEN_UP);
  desk.plotter.PLTMOV(2, 0, PEN_UP);
  desk.plotter.PLTMOV(1, 0, PEN_DOWN);
  desk.plotter.PLTMOV(1, 1, PEN_DOWN);
  desk.plotter.PLTMOV(0, 1, PEN_DOWN);
  desk.plotter.PLTMOV(2, 2, PEN_UP);
  desk.plotter.PLTMOV(3, 3, PEN_DOWN);
  EXPECT_EQ(desk.plotter.buffer(),
            "PU0,0,2032,0;PD1016,0,1016,1016,0,1016;PU2032,2032;PD3048,3048");
  EXPECT_EQ(desk.end(), flushed("PU0,0,2032,0;PD1016,0,1016,1016,0,1016;PU2032,2032;PD3048,3048;"));
}

// Inches truncate toward zero to plotter units; negative inches give negative units before the
// offset is added; a coordinate wider than 8 characters is 8 asterisks.
TEST(PlotterMoves, CoordinatesTruncateTowardZero) {
  struct Case {
    float x, y;
    const char* command;
  };
  const std::vector<Case> cases = {
      {-0.0005f, 0.0005f, "PU0,0"},
      {-1.0f, -0.25f, "PU-1016,-254"},
      {0.9999f, -0.9999f, "PU1015,-1015"},
      {1e6f, -1e6f, "PU********,********"},
      {98425.0f, -9842.0f, "PU99999800,-9999472"},
      // Where the count of digits changes.
      {9.5f / 1016, -9.5f / 1016, "PU9,-9"},
      {10.5f / 1016, -99.5f / 1016, "PU10,-99"},
      {100.5f / 1016, -999.5f / 1016, "PU100,-999"},
      {1000.5f / 1016, -9999.5f / 1016, "PU1000,-9999"},
      {10000.5f / 1016, -10000.5f / 1016, "PU10000,-10000"},
  };
  for (const Case& c : cases) {
    Desk desk("3\n");
    desk.start();
    desk.plotter.PLTMOV(c.x, c.y, PEN_UP);
    EXPECT_EQ(desk.plotter.buffer(), c.command) << c.x << " " << c.y;
  }
  // With the HP 7475A the offsets come after the truncation.
  Desk desk("1\n");
  desk.start();
  desk.plotter.PLTMOV(-0.0005f, -1.0f, PEN_UP);
  EXPECT_EQ(desk.plotter.buffer(), "PU250,-737");
}

// A negative pen code makes the point the new origin after the move; the shift is replaced, not
// added to, and it lives on into the next plot.
TEST(PlotterMoves, NegativePenCodesShiftTheOrigin) {
  Desk desk("1\n1\n");
  desk.start();
  desk.plotter.PLTMOV(0.25f, 0.25f, -PEN_UP);
  desk.plotter.PLTMOV(0, 0, PEN_DOWN);
  desk.plotter.PLTMOV(1, 1, -PEN_UP);
  desk.plotter.PLTMOV(0, 0, PEN_UP);
  EXPECT_EQ(desk.plotter.buffer(), "PU504,533;PD504,533;PU1520,1549,1266,1295");
  desk.plotter.PLTMOV(1, 0, -PEN_DOWN);
  desk.plotter.PLTMOV(0, 0, PEN_UP);
  desk.plotter.PLTFLS();
  desk.end();

  ASSERT_EQ(desk.units.open(PLOT_UNIT, desk.folder.path("plot.hgl"), io::OpenMode::replace), 0);
  desk.start();
  desk.plotter.PLTMOV(0, 0, PEN_UP);
  EXPECT_EQ(desk.plotter.buffer(), "PU1266,279");  // measured from (1, 0)
}

// Once 54 characters wait, the next move sends them first, in a record that ends with a
// carriage return; 53 waiting characters are not sent.
TEST(PlotterMoves, FlushAtFiftyFourCharacters) {
  Desk desk("3\n");
  desk.start();
  desk.plotter.PLTMOV(0, 0, PEN_UP);                               // PU0,0: 5
  for (int i = 0; i < 12; ++i) desk.plotter.PLTMOV(0, 0, PEN_UP);  // ,0,0: 4 each
  ASSERT_EQ(desk.plotter.buffer().size(), 53u);
  desk.plotter.PLTMOV(0.01f, 0, PEN_UP);  // ,10,0: 58 waiting
  std::string first = "PU0,0";
  for (int i = 0; i < 12; ++i) first += ",0,0";
  first += ",10,0";
  EXPECT_EQ(desk.plotter.buffer(), first);
  desk.plotter.PLTMOV(0, 0, PEN_DOWN);  // sent first, then composed from pen state 0
  EXPECT_EQ(desk.plotter.buffer(), "PD0,0");
  desk.plotter.PLTPEN(2);
  EXPECT_EQ(desk.end(), flushed(first + ";") + record("PD0,0;SP2;"));

  Desk exact("3\n");
  exact.start();
  exact.plotter.PLTMOV(0, 0, PEN_UP);
  for (int i = 0; i < 11; ++i) exact.plotter.PLTMOV(0, 0, PEN_UP);
  exact.plotter.PLTMOV(0.01f, 0, PEN_UP);
  ASSERT_EQ(exact.plotter.buffer().size(), 54u);
  exact.plotter.PLTMOV(0, 0, PEN_UP);
  EXPECT_EQ(exact.plotter.buffer(), "PU0,0");
}

TEST(PlotterPens, PenSelection) {
  Desk desk("1\n");
  desk.start();
  desk.plotter.PLTPEN(3);  // an empty buffer: the pen record alone
  desk.plotter.PLTMOV(0, 0, PEN_UP);
  desk.plotter.PLTPEN(0);  // outside 1 to 8: nothing changes, nothing is sent
  desk.plotter.PLTPEN(9);
  EXPECT_EQ(desk.plotter.buffer(), "PU250,279");
  EXPECT_EQ(desk.plotter.pen_state(), 3);
  desk.plotter.PLTPEN(8);  // what waits goes first, closed, in the same record
  EXPECT_EQ(desk.plotter.pen_state(), 0);
  EXPECT_EQ(record("SP3;").size(), 12u);  // 11 characters and the line end
  EXPECT_EQ(desk.end(), INITIALISATION + record("SP3;") + record("PU250,279;SP8;"));
}

// Choice 3 sends no initialisation and keeps the offsets that an earlier choice set; choice 4
// makes a whole plot send nothing at all.
TEST(PlotterKinds, OtherHpglKeepsOffsetsAndNoPlotterIsSilent) {
  Desk desk("3\n2\nC\n3\n4\n", false);
  auto plot_origin = [&] {
    EXPECT_EQ(desk.units.open(PLOT_UNIT, desk.folder.path("plot.hgl"), io::OpenMode::replace), 0);
    desk.start();
    desk.plotter.PLTMOV(0, 0, PEN_UP);
    desk.plotter.PLTFLS();
    return desk.end();
  };
  EXPECT_EQ(plot_origin(), record("PU0,0;PU;"));                            // no offsets yet
  EXPECT_EQ(plot_origin(), INITIALISATION + record("PU-7090,-10075;PU;"));  // HP 7586B, paper C
  EXPECT_EQ(plot_origin(), record("PU-7090,-10075;PU;"));  // other HP-GL: C's offsets kept

  ASSERT_EQ(desk.units.open(PLOT_UNIT, desk.folder.path("plot.hgl"), io::OpenMode::replace), 0);
  desk.screen.clear();
  desk.start();
  EXPECT_EQ(desk.plotter.plotter_type(), NO_PLOTTER);
  desk.plotter.PLTBEG();
  desk.plotter.PLTPEN(2);
  desk.plotter.PLTMOV(0.25f, 0.25f, -PEN_UP);
  desk.plotter.PLTMOV(1, 1, PEN_DOWN);
  desk.plotter.PLTDLY(1);
  desk.plotter.PLTFLS();
  EXPECT_EQ(desk.end(), "");
  EXPECT_EQ(count(desk.screen.text(), "PRESS RETURN"), 0);
}

// The end of a plot sends what waits, ends and closes the output; with nothing waiting it
// writes no record but still closes.
TEST(PlotterEnd, EndOfPlotClosesTheOutput) {
  Desk waiting("1\n");
  waiting.start();
  waiting.plotter.PLTMOV(0, 0, PEN_UP);
  EXPECT_EQ(waiting.end(), INITIALISATION + flushed("PU250,279;"));

  Desk empty("1\n");
  empty.start();
  empty.plotter.PLTFLS();
  EXPECT_EQ(empty.end(), INITIALISATION + record("PU;"));
  EXPECT_EQ(record("PU;").size(), 11u);  // 10 characters and the line end
  // The plot unit is closed: a pen change afterwards sends nothing anywhere.
  empty.plotter.PLTPEN(4);
  EXPECT_EQ(empty.folder.read("plot.hgl"), INITIALISATION + record("PU;"));
  EXPECT_EQ(empty.plotter.failure(), 0);
}

// No record goes to a plot unit that is not connected (an OUTPUT that failed), and that is no
// failure.
TEST(PlotterEnd, NothingIsWrittenToAUnitThatIsNotConnected) {
  Desk desk("1\n", false);
  desk.start();
  desk.plotter.PLTPEN(2);
  desk.plotter.PLTMOV(1, 1, PEN_DOWN);
  desk.plotter.PLTFLS();
  desk.plotter.PLTMOV(0, 0, END_OF_PLOT);
  EXPECT_EQ(desk.plotter.failure(), 0);
  EXPECT_FALSE(desk.folder.exists("plot.hgl"));
  EXPECT_EQ(count(desk.screen.text(), "FAILED"), 0);
}

// PLTDLY sends what waits; mode 1 asks for the buffer space and waits for a typed line, which
// is read through the unit table's keyboard; a negative mode repeats the last one (0 at first).
TEST(PlotterPacing, DelayModes) {
  Desk desk("1\n\nnext line\n");
  desk.start();
  desk.plotter.PLTMOV(0, 0, PEN_UP);
  desk.plotter.PLTDLY(-1);  // acts as mode 0: sent, no request, no wait
  EXPECT_EQ(desk.plotter.pen_state(), 0);
  EXPECT_EQ(count(desk.screen.text(), "PRESS RETURN"), 0);
  desk.plotter.PLTMOV(1, 1, PEN_DOWN);
  desk.plotter.PLTDLY(1);
  EXPECT_EQ(desk.plotter.reply_device(), "CON");
  // An empty record, the prompt and the (empty) typed line.
  EXPECT_EQ(count(desk.screen.text(), "\n\n(PLTDLY) -- PRESS RETURN TO CONTINUE.\n"), 1);
  desk.plotter.PLTDLY(2);   // no request, no wait
  desk.plotter.PLTDLY(-1);  // repeats mode 2
  EXPECT_EQ(count(desk.screen.text(), "PRESS RETURN"), 1);
  std::string line;
  ASSERT_EQ(desk.units.read(io::KEYBOARD, line), 0);
  EXPECT_EQ(line.substr(0, 9), "next line");  // the pause took exactly one line
  EXPECT_EQ(desk.end(),
            INITIALISATION + record("PU250,279;") + record("PD1266,1295;") + record("\x1b.B;"));
  EXPECT_FALSE(desk.plotter.reply_ended());
}

// An end of input at the pacing pause ends the pacing for the rest of that plot.
TEST(PlotterPacing, EndOfInputAtThePauseEndsThePacing) {
  Desk desk("1\n");
  desk.start();
  desk.plotter.PLTDLY(1);
  EXPECT_TRUE(desk.plotter.reply_ended());
  for (int i = 0; i < 5; ++i) desk.plotter.PLTDLY(-1);
  EXPECT_EQ(count(desk.screen.text(), "PRESS RETURN"), 1);
  EXPECT_EQ(desk.end(), INITIALISATION + record("\x1b.B;"));
}

// A failed write is reported once for the plot and kept; nothing more goes to that plot.
TEST(PlotterFailures, AFailedWriteIsReportedOnce) {
  Desk desk("1\n");
  desk.failing.fail(io::Operation::write, 1, ENOSPC);
  desk.start();
  EXPECT_EQ(desk.plotter.failure(), ENOSPC);
  desk.plotter.PLTPEN(2);
  desk.plotter.PLTMOV(0, 0, PEN_UP);
  desk.plotter.PLTFLS();
  EXPECT_EQ(desk.end(), "");  // the plot file stays as it was
  EXPECT_EQ(count(desk.screen.text(), "FAILED"), 1);
  EXPECT_EQ(count(desk.screen.text(), "(PLOTS) -- WRITING " + desk.folder.path("plot.hgl") +
                                          " FAILED: No space left on device."),
            1);

  // The next plot starts afresh.
  ASSERT_EQ(desk.units.open(PLOT_UNIT, desk.folder.path("plot.hgl"), io::OpenMode::replace), 0);
  desk.keyboard = io::ScriptedInput("1\n");
  desk.start();
  EXPECT_EQ(desk.plotter.failure(), 0);
  EXPECT_EQ(desk.end(), INITIALISATION);
}

// A full device takes the records into its buffer and fails when they are pushed: at the pacing
// pause, which pushes them, or at the end of the plot.
TEST(PlotterFailures, AFullDeviceIsReportedAtThePauseOrTheEnd) {
  for (bool pacing : {false, true}) {
    Desk desk("1\n\n", false);
    ASSERT_EQ(desk.units.open(PLOT_UNIT, "/dev/full", io::OpenMode::replace), 0);
    desk.start();
    EXPECT_EQ(desk.plotter.failure(), 0);
    desk.plotter.PLTMOV(1, 1, PEN_DOWN);
    if (pacing) desk.plotter.PLTDLY(1);
    desk.plotter.PLTMOV(0, 0, END_OF_PLOT);
    EXPECT_EQ(desk.plotter.failure(), ENOSPC);
    const std::string routine = pacing ? "(PLTDLY)" : "(PLTMOV)";
    EXPECT_EQ(count(desk.screen.text(), "FAILED"), 1);
    EXPECT_EQ(count(desk.screen.text(),
                    routine + " -- WRITING /dev/full FAILED: No space left on device."),
              1);
  }
}

}  // namespace
}  // namespace quorvex::plotter
