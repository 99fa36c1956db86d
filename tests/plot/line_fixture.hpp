// Lines drawn through the real plotter into a plot file of a scratch folder: an "other HP-GL"
// plotter (no initialisation, no offsets), so plotter units are inches times 1016 truncated.
//
//   LineTest: block.SETPRM("SCALE 1 XMAX 2 YMAX 2", 0); clip.PLTCLP(...);
//   EXPECT_EQ(drawn(), "PU0,1016;PD1016,1016;");
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "io/console.hpp"
#include "io/units.hpp"
#include "plot/clipped_line.hpp"
#include "plot/dashed_line.hpp"
#include "plot/parameter_block.hpp"
#include "plotter/plotter.hpp"
#include "screen/screen.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::plot {

// How a drawn picture stands against the expected one: pixels that differ, pixels lit.
struct PictureComparison {
  int differing = 0;
  int lit = 0;
};
inline PictureComparison compare_pictures(const screen::Screen& picture,
                                          const screen::Screen& expected) {
  PictureComparison result;
  for (int16_t column = 0; column < screen::SCREEN_COLUMNS; ++column) {
    for (int16_t row = 0; row < screen::SCREEN_ROWS; ++row) {
      result.differing += picture.pixel(column, row) != expected.pixel(column, row);
      result.lit += picture.pixel(column, row);
    }
  }
  return result;
}

class LineTest : public ::testing::Test {
 protected:
  static constexpr int32_t PLOT_UNIT = 50;

  // `typed`: the answers at the keyboard after the plotter choice.
  void start(const std::string& typed = "") {
    keyboard = io::ScriptedInput("3\n" + typed);
    ASSERT_EQ(units.open(PLOT_UNIT, folder.path("plot.hgl"), io::OpenMode::replace), 0);
    plotter.PLOTS(0, 0, 0, PLOT_UNIT);
    screen.clear();
  }
  void SetUp() override { start(); }

  // Ends the plot and gives the HP-GL sent, without the record frames and line ends.
  std::string drawn() {
    plotter.PLTMOV(0, 0, plotter::END_OF_PLOT);
    std::string text = folder.read("plot.hgl");
    for (std::string_view frame : {";\x1b.Y", "\x1b.Z", "\r", "\n"}) {
      for (auto at = text.find(frame); at != std::string::npos; at = text.find(frame)) {
        text.erase(at, frame.size());
      }
    }
    return text;
  }
  // The records of the plot file, as written.
  std::string records() {
    plotter.PLTMOV(0, 0, plotter::END_OF_PLOT);
    return folder.read("plot.hgl");
  }

  support::ScratchFolder folder;
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  plotter::Plotter plotter{units};
  ParameterBlock block{units, plotter};
  DashedLine dashes{block, plotter};
  ClippedLine clip{units, block, dashes};
};

}  // namespace quorvex::plot
