// The commands of the plot menu that draw or read the input file: AUTOSCALE, AXIS, PLOTLINE and
// PLOTSYMBOL, and the overplot question that follows a plot on the screen.
#pragma once

#include "plot/menu_commands.hpp"

namespace quorvex::plot {

// Reads the input file for the smallest and largest data point and sets OX, OY, SCALE, XMAX and
// YMAX (and the menu's INTERVAL) so that the points fill the window with a margin.
void autoscale(PlotVisit& visit);

// The axis of the plot, always through the plotter layer: with the screen as the output it goes
// to the file that OUTPUT connected under the screen's name.
void plot_axis(PlotVisit& visit);

enum class PlotKind { line, symbol };

// Carries out the line plot or the symbol plot; returns false when the menu must be left (the
// keyboard ended at the overplot question).
bool plot_file(PlotVisit& visit, PlotKind kind);

enum class Overplot { leave, cleared, queued, keyboard_ended };

// The question on the top line of the graphics screen after a plot on it: 2 clears the screen
// and brings the menu back; any other answer keeps the picture and reads the next commands
// (kept as typed, so that a title keeps its case) to draw over it. `symbols`: the last plot was
// a symbol plot.
Overplot overplot_dialogue(PlotVisit& visit, bool symbols);

}  // namespace quorvex::plot
