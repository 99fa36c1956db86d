#include "plot/menu_commands.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorvex::plot {
namespace {

// The plot menu's words as users type them: the fewest letters of each command, the words that
// are whole keywords only, the dash entries by their first letter, and the short words that
// select nothing because they are too short for every keyword they begin.
TEST(PlotCommandWords, SelectTheirCommandsInTableOrder) {
  using enum PlotCommand;
  const std::pair<std::string, PlotCommand> cases[] = {
      {"A", NONE},
      {"AU", AUTOSCALE},
      {"AX", AXIS},
      {"AN", ANGLE},
      {"C", NONE},
      {"CO", NONE},
      {"COM", COMMENTS},
      {"COL", COLOR},
      {"RO", ROTATE},
      {"R", RETURN},
      {"RETURN", RETURN},
      {"M", MAXPTS},
      {"MU", MULT},
      {"T", TITLE},
      {"I", INPUT},
      {"IN", INPUT},
      {"INT", INTERVAL},
      {"O", NONE},
      {"OU", OUTPUT},
      {"OX", OX},
      {"OY", OY},
      {"OXX", NONE},
      {"PLOT", WHOLE_COMMAND},
      {"PLOTL", PLOTLINE},
      {"PLOTS", PLOTSYMBOL},
      {"P1", WHOLE_COMMAND},
      {"P20", WHOLE_COMMAND},
      {"D", DELAY},
      {"S", NONE},
      {"SC", SCALE},
      {"SCA", SCALE},
      {"SCAN", SCAN},
      {"SY", SYMBOL},
      {"SI", NONE},
      {"SIZEX", WHOLE_COMMAND},
      {"SIZE", NONE},
      {"SKEWY", WHOLE_COMMAND},
      {"SP", SPLIT},
      {"H", HEIGHT},
      {"X", XMAX},
      {"XD", XDOS},
      {"Y", YMAX},
      {"N", NONE},
      {"NS", NSYSCL},
      {"NP", WHOLE_COMMAND},
      {"Q", NONE},
  };
  for (const auto& [word, command] : cases) {
    const std::string line = word + std::string(160 - word.size(), ' ');
    EXPECT_EQ(find_plot_command(line, int16_t(word.size())), command) << word;
  }
}

}  // namespace
}  // namespace quorvex::plot
