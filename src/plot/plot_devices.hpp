// What the plot routines draw with: the plotter, the parameter block, the dashed and clipped
// lines built on them, and the graphics screen. The Run owns them; the plot menu hands them on.
#pragma once

#include "plot/clipped_line.hpp"
#include "plot/dashed_line.hpp"
#include "plot/parameter_block.hpp"
#include "plot/text.hpp"
#include "plotter/plotter.hpp"
#include "screen/screen.hpp"

namespace quorvex::plot {

struct PlotDevices {
  plotter::Plotter& plotter;
  ParameterBlock& parameters;
  DashedLine& dashes;
  ClippedLine& clipper;
  screen::Screen& screen;
  Lettering& lettering;
};

}  // namespace quorvex::plot
