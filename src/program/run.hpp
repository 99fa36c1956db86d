// The run: every piece of state the program keeps from start to stop, owned in one place and
// handed down by reference. A test makes a fresh Run and drives the program in-process.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "homerange/menu.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "plot/menu.hpp"
#include "command/context.hpp"
#include "triangulation/menu.hpp"

namespace quorvex::program {

constexpr int32_t POINT_ROWS = 2001;                // rows of the point table
constexpr int32_t POINT_VALUES = 8 * POINT_ROWS;    // 16008 REALs

struct Run {
  Run(io::LineSource& keyboard, io::TextSink& screen, command::CommandInterpreter& interpreter,
      std::vector<std::string> command_line)
      : console(keyboard, screen),
        units(console),
        context{units, interpreter, std::move(command_line), 0} {}

  io::Console console;
  io::Units units;
  command::Context context;

  int32_t IDEBUG = 0;
  int16_t xdos_return_code = 0;

  // Work tables lent to the procedures.
  std::array<float, POINT_VALUES> point_table{};
  std::array<float, 2 * POINT_ROWS> coordinate_table{};  // X column, then Y column
  std::array<int16_t, POINT_ROWS> home_scratch{};

  // Menu settings that last for the whole run.
  triangulation::TriangulationMenu triangulation;
  homerange::HomeRangeMenu home_range;
  plot::PlotMenu plot;
  records::SegmentReader segment_reader;  // GETSEG's count, shared by HOME and PLOT
};

}  // namespace quorvex::program
