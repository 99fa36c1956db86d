// What the plot routines draw with: the plotter, the parameter block, the dashed and clipped
// lines built on them, and the graphics screen. The Run owns them; the plot menu hands them on.
#pragma once

#include "devices/plotter.hpp"
#include "devices/screen.hpp"
#include "plot/clipped_line.hpp"
#include "plot/dashed_line.hpp"
#include "plot/parameter_block.hpp"
#include "plot/text.hpp"

namespace quorvex::plot {

struct PlotDevices {
  devices::Plotter& plotter;
  ParameterBlock& parameters;
  DashedLine& dashes;
  ClippedLine& clipper;
  devices::Screen& screen;
  Lettering& lettering;
};

}  // namespace quorvex::plot
