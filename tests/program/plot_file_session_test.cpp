// Whole typed sessions on an in-memory folder, about what becomes of the files that are named as
// plot outputs: an old file stays as it was until a plot on it is complete, a complete plot is in
// its file as soon as it ends, and a plot output that is the input or another output of the run
// is refused whatever the order and the spelling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program/main_menu.hpp"
#include "program/run.hpp"
#include "support/memory_file_system.hpp"

namespace quorvex::program {
namespace {

const std::string LINE_FILE = "LINE ONE\nSECOND TITLE\n3\n1 1\n2 3\n4 2\n";
const std::string OBSERVATIONS =
    "A 12 ST0001 1435 275  5 12 88   0    0 B\n"
    "A7   ST0001  800 180  5 12 88\n"
    "a  1 ST0002  800 270  5 12 88\n";
const std::string OLD = "an old file the user keeps\n";

// A keyboard of typed lines that, just before it gives line `at` (counted from 0), lets a test
// look at the folder.
class WatchedKeyboard : public io::LineSource {
 public:
  WatchedKeyboard(std::vector<std::string> lines, std::size_t at, std::function<void()> look)
      : lines_(std::move(lines)), at_(at), look_(std::move(look)) {}
  int read_line(std::string& line) override {
    if (next_ == at_ && look_) look_();
    if (next_ >= lines_.size()) return io::END_OF_FILE;
    line = lines_[next_++];
    return 0;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::size_t at_;
  std::function<void()> look_;
};

struct Outcome {
  std::string screen;
  std::map<std::string, std::string> files;
};

std::map<std::string, std::string> contents(const io::MemoryFileSystem& disk) {
  std::map<std::string, std::string> files;
  for (const std::string& path : disk.paths()) disk.get(path, files[path]);
  return files;
}

// Runs the program on `typed` (after the title screen's Enter) with `files` in the folder.
// `look` runs before typed line `at` with the folder's files as they are then.
Outcome session(const std::vector<std::string>& typed,
                const std::map<std::string, std::string>& files, std::size_t at = SIZE_MAX,
                std::function<void(const std::map<std::string, std::string>&)> look = {}) {
  io::MemoryFileSystem disk;
  disk.add_device("/dev/null");
  for (const auto& [name, bytes] : files) disk.put(name, bytes);
  std::vector<std::string> lines{""};
  lines.insert(lines.end(), typed.begin(), typed.end());
  WatchedKeyboard keyboard(lines, at == SIZE_MAX ? SIZE_MAX : at + 1,
                           [&] { look(contents(disk)); });
  io::CapturedOutput screen;
  command::NoCommandInterpreter shell;
  {
    auto run = std::make_unique<Run>(keyboard, screen, shell, std::vector<std::string>{}, disk);
    main_program(*run);
  }
  EXPECT_EQ(disk.temporaries(), 0u);
  return {screen.text(), contents(disk)};
}

bool shows(const Outcome& outcome, const std::string& text) {
  return outcome.screen.find(text) != std::string::npos;
}

TEST(PlotFileSession, AnOldFileNamedAsOutputKeepsItsBytesUntilAPlotIsComplete) {
  // Every plotter answer, and every way the output is given up: another OUTPUT, RETURN and the
  // end of the run, an end of input at the plotter question.
  const std::vector<std::vector<std::string>> sessions = {
      {"p", "4", "ou b1.dat", "1", "r", "q"},
      {"p", "4", "ou b1.dat", "2", "C", "r", "q"},
      {"p", "4", "ou b1.dat", "3", "ou screen", "4", "r", "q"},
      {"p", "4", "ou B1.DAT", "4", "r", "q"},
      {"p", "4", "ou ./b1.dat", "3", "color 2", "r", "q"},
      {"p", "4", "ou b1.dat"},
      // A plot refused for its scale sends nothing.
      {"p", "4", "ou b1.dat", "3", "i line.lin;sc 0;plotl", "", "r", "q"},
  };
  for (const auto& typed : sessions) {
    const Outcome outcome = session(typed, {{"b1.dat", OLD}, {"line.lin", LINE_FILE}});
    EXPECT_EQ(outcome.files.at("b1.dat"), OLD) << typed[2] << " " << typed[3];
  }
}

TEST(PlotFileSession, ACompletePlotIsInItsFileWhenThePlotEnds) {
  // Looked at when the menu asks for its next line after PLOTLINE, and again after AXIS.
  std::string after_line, after_axis;
  const std::vector<std::string> typed = {"p",  "4", "ou b1.dat", "3", "i line.lin;sc 1;plotl",
                                          "ax", "r", "q"};
  const Outcome outcome = session(typed, {{"b1.dat", OLD}, {"line.lin", LINE_FILE}}, 5,
                                  [&](const auto& files) { after_line = files.at("b1.dat"); });
  session(typed, {{"b1.dat", OLD}, {"line.lin", LINE_FILE}}, 6,
          [&](const auto& files) { after_axis = files.at("b1.dat"); });
  EXPECT_NE(after_line.find("PD1270,1270,2286,3302,4318,2286;"), std::string::npos);
  EXPECT_EQ(after_line.find(OLD), std::string::npos);
  // The axis goes on after the line plot; the end of the run changes nothing more.
  EXPECT_EQ(after_axis.substr(0, after_line.size()), after_line);
  EXPECT_GT(after_axis.size(), after_line.size());
  EXPECT_EQ(outcome.files.at("b1.dat"), after_axis);
}

TEST(PlotFileSession, AnOutputThatIsTheInputIsRefusedInEitherOrder) {
  struct Case {
    std::vector<std::string> typed;
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {{"p", "4", "ou a1.dat", "3", "i A1.DAT", "", "autoscale;plotl", "", "ax", "", "r", "q"},
       "(PLTCTL) -- THE OUTPUT FILE A1.DAT IS THE INPUT FILE A1.DAT; NOTHING IS WRITTEN."},
      {{"p", "4", "i ./a1.dat", "ou A1.dat", "", "sc 1;plotl", "", "r", "q"},
       "(PLTCTL) -- THE OUTPUT FILE A1.DAT IS THE INPUT FILE ./A1.DAT; NOTHING IS WRITTEN."},
  };
  for (const Case& c : cases) {
    const Outcome outcome = session(c.typed, {{"a1.dat", LINE_FILE}});
    EXPECT_EQ(outcome.files.at("a1.dat"), LINE_FILE) << c.typed[2];
    EXPECT_TRUE(shows(outcome, c.refusal)) << c.typed[2];
    // The output is given up: nothing is plotted to it afterwards.
    EXPECT_TRUE(shows(outcome, "tput file name: NOT ESTABLISHED")) << c.typed[2];
    EXPECT_TRUE(shows(outcome, "(PLTCTL) -- NO PLOT BECAUSE NO OUTPUT FILE")) << c.typed[2];
  }
}

TEST(PlotFileSession, APlotOutputThatAnotherOutputWritesIsRefusedInEitherOrder) {
  const std::map<std::string, std::string> files = {
      {"raw.dat", OBSERVATIONS}, {"sorted.dat", OLD}, {"line.lin", LINE_FILE}};
  // The plot output first, with a complete plot on it; SORT then writes the file under another
  // spelling; the next plot on the output is refused and the sorted records stay.
  const Outcome plot_first =
      session({"p", "4", "ou sorted.dat", "3", "i line.lin;sc 1;plotl", "r", "so", "raw.dat",
               "SORTED.DAT", "", "p", "plotl", "", "r", "q"},
              files);
  const std::string sorted = plot_first.files.at("sorted.dat");
  EXPECT_EQ(sorted.find(";\x1b."), std::string::npos) << sorted;
  EXPECT_NE(sorted.find("ST0001"), std::string::npos);
  EXPECT_TRUE(shows(plot_first,
                    "(PLTDLY) -- WRITING sorted.dat FAILED: another output of this "
                    "run writes that file."))
      << plot_first.screen;

  // SORT first: the plot output is refused when it is named.
  const Outcome sort_first =
      session({"so", "raw.dat", "sorted.dat", "", "p", "4", "ou ./SORTED.dat", "", "i line.lin",
               "sc 1;plotl", "", "r", "q"},
              files);
  EXPECT_EQ(sort_first.files.at("sorted.dat"), sorted);
  EXPECT_TRUE(shows(sort_first,
                    "(PLTCTL) -- ./SORTED.dat IS WRITTEN BY ANOTHER OUTPUT OF THIS "
                    "RUN; NOTHING IS WRITTEN TO IT."))
      << sort_first.screen;
  EXPECT_TRUE(shows(sort_first, "(PLTCTL) -- NO PLOT BECAUSE NO OUTPUT FILE"));
}

// The plot output left connected while HOME writes its results to the same file: at the end of
// the run the file holds the results, not the plotter's set-up.
TEST(PlotFileSession, HomeResultsWrittenOverAPlotOutputStay) {
  const std::string fox =
      "@ TEN FIXES OF A RED FOX\n LOCATIONS ANIMAL  12\n TYPE     A\n    10\n"
      "    10.000      10.000\n    12.000      11.000\n    11.000      14.000\n"
      "    15.000      12.000\n    14.000      16.000\n    30.000      30.000\n"
      "    31.000      33.000\n    28.000      31.000\n    20.000      20.000\n"
      "    50.000      40.000\n";
  for (const char* plot_name : {"k.res", "K.RES", "./k.res"}) {
    const Outcome outcome = session(
        {"p", "4", "ou " + std::string(plot_name), "1", "r", "h", "in fox.loc;out k.res;harm", "",
         "10", "d", "50", "80", "95", "", "", "", "", "return", "q"},
        {{"fox.loc", fox}, {"k.res", OLD}});
    const std::string& results = outcome.files.at("k.res");
    EXPECT_EQ(results.rfind("@ HARMONIC MEAN HOME RANGE", 0), 0u) << plot_name << results;
    EXPECT_EQ(results.find("\x1b."), std::string::npos) << plot_name;
  }
}

TEST(PlotFileSession, APortSetToAPlainFileIsAPlotFile) {
  ::setenv("QUORVEX_COM1", "port.hpg", 1);
  const Outcome nothing = session({"p", "4", "ou com1", "1", "r", "q"}, {{"port.hpg", OLD}});
  const Outcome plotted = session({"p", "4", "ou com1:", "3", "i line.lin;sc 1;plotl", "r", "q"},
                                  {{"port.hpg", OLD}, {"line.lin", LINE_FILE}});
  ::unsetenv("QUORVEX_COM1");
  EXPECT_EQ(nothing.files.at("port.hpg"), OLD);
  EXPECT_NE(plotted.files.at("port.hpg").find("PD1270,1270,2286,3302,4318,2286;"),
            std::string::npos);
}

TEST(PlotFileSession, APlotOfTooManyPenMovesIsNotDrawnAndTheOutputGoesOn) {
  // A scale typed wrong by a few digits: two points a million inches apart on the page, in
  // dashes of a hundredth of an inch. Then the scale put right plots at once.
  const std::string two_points = "TWO\nPOINTS\n2\n0 0\n1000 1000\n";
  std::string after_runaway;
  const std::vector<std::string> typed = {
      "p",
      "4",
      "ou b1.dat",
      "3",
      "i two.lin;scale 0.001;xmax 2000000;ymax 2000000;p1 1;plotl",
      "",
      "scale 1000;xmax 8;ymax 6;plotl",
      "r",
      "q"};
  const Outcome outcome = session(typed, {{"b1.dat", OLD}, {"two.lin", two_points}}, 5,
                                  [&](const auto& files) { after_runaway = files.at("b1.dat"); });
  EXPECT_EQ(after_runaway, OLD);
  EXPECT_TRUE(shows(outcome,
                    "(PLTCTL) -- MORE THAN 1000000 PEN MOVES IN ONE PLOT: THE PLOT IS "
                    "NOT DRAWN.\n(PLTCTL) -- CHECK XMAX, YMAX, SCALE AND THE DASH "
                    "PATTERN.\n"))
      << outcome.screen;
  // The second plot is the set-up and one line: nothing of the refused plot is in the file.
  const std::string& plot = outcome.files.at("b1.dat");
  EXPECT_EQ(plot.find("IN;"), std::string::npos);
  EXPECT_EQ(plot.rfind(";\x1b.YSP1;\x1b.Z\n", 0), 0u) << plot;
  EXPECT_LT(plot.size(), 4000u);
}

}  // namespace
}  // namespace quorvex::program
