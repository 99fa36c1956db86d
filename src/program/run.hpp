// The run: every piece of state the program keeps from start to stop, owned in one place and
// handed down by reference. A test makes a fresh Run and drives the program in-process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command/context.hpp"
#include "command/workers.hpp"
#include "homerange/menu.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "plot/menu.hpp"
#include "plot/plot_devices.hpp"
#include "plotter/plotter.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"
#include "screen/screen.hpp"
#include "triangulation/menu.hpp"

namespace quorvex::program {

struct Run {
  Run(io::LineSource& keyboard, io::TextSink& screen, command::CommandInterpreter& interpreter,
      std::vector<std::string> command_line)
      : console(keyboard, screen),
        units(console),
        context{units, interpreter, std::move(command_line), 0} {
    context.workers = &workers;
  }
  // The same with every named file on `files` (an in-memory file system for sessions driven
  // in-process), which must outlive the Run.
  Run(io::LineSource& keyboard, io::TextSink& screen, command::CommandInterpreter& interpreter,
      std::vector<std::string> command_line, io::FileSystem& files)
      : console(keyboard, screen),
        units(console, files),
        context{units, interpreter, std::move(command_line), 0} {
    context.workers = &workers;
  }

  // The threads of the harmonic-mean grid pass, started at its first run. Destroyed last, so
  // that nothing is still at work with the tables when the rest goes.
  command::Workers workers;
  io::Console console;
  io::Units units;
  command::Context context;

  int16_t xdos_return_code = 0;

  // Work tables lent to the procedures.
  records::WorkTables tables;
  // The graphics screen that HARMONIC and PLOT draw on.
  screen::Screen screen;

  // The plotter and what PLOT draws with on it, kept for the whole run.
  plotter::Plotter plotter{units};
  plot::ParameterBlock plot_parameters{units, plotter};
  plot::DashedLine dashed_line{plot_parameters, plotter};
  plot::ClippedLine clipped_line{units, plot_parameters, dashed_line};
  plot::Lettering lettering{units, plot_parameters, plotter};
  plot::PlotDevices plot_devices{plotter,      plot_parameters, dashed_line,
                                 clipped_line, screen,          lettering};

  // Menu settings that last for the whole run.
  triangulation::TriangulationMenu triangulation;
  homerange::HomeRangeMenu home_range;
  plot::PlotMenu plot;
  records::SegmentReader segment_reader;  // GETSEG's count, shared by HOME and PLOT
};

}  // namespace quorvex::program
