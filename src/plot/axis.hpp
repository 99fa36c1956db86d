// AXPLOT: the axis of a plot on the plotter. The left and bottom edges of the plot window, ticks
// every INTERVAL data units along both with their values as whole-number labels, and the title
// centred at the top of the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "command/diagnostics.hpp"
#include "plot/text.hpp"
#include "plotter/plotter.hpp"

namespace quorvex::plot {

// The fixed lengths of the axis, inches, 64-bit constants: they become REALs only where they
// are handed to PLTMOV or PLTTXT as they stand.
// Text height of the labels and the title.
constexpr double AXIS_TEXT_HEIGHT = 0.08;
// Tick length (below the X axis, left of the Y axis).
constexpr double AXIS_TICK_LENGTH = 0.02;
// Distance of a label's centre from its axis.
constexpr double AXIS_LABEL_OFFSET = 0.112;
// No tick within this distance of the far end of an axis.
constexpr double AXIS_END_MARGIN = 0.32;
// An axis that would take more ticks than this (a window or interval mistyped) gets none.
constexpr int32_t MOST_TICKS = 10000;

// The window of an axis and its ticks.
struct AxisRequest {
  std::string_view TITLE;
  float OX = 0.0f, OY = 0.0f;      // the data point at the window's origin
  float SCALE = 0.0f;              // data units to the inch
  float XMAX = 0.0f, YMAX = 0.0f;  // the window, inches
  float INTERVAL = 0.0f;           // data units between ticks
  int32_t DELAY = 0;               // the pacing of the plotter
};

// Draws the axis of a window XMAX by YMAX inches whose origin is the data point (OX, OY), SCALE
// data units to the inch. Ticks start at the first multiple of INTERVAL not left of OX (not
// below OY); an INTERVAL of 0 or less draws no ticks, and an axis of more than MOST_TICKS
// ticks none, with two console lines saying so (then AXPLOT returns true, so that the menu
// waits for the user to read them). The ticks, their sum with the end margin and the limit it
// is compared with are worked in 64 bits. Each label is the tick's value rounded to
// a whole number (nine asterisks when it has more than nine digits). The plotter is paced with
// DELAY before the axis, before every tick and at the end. The debug unit receives the steps,
// the console the lines of a refused axis.
bool AXPLOT(const command::Diagnostics& diagnostics, plotter::Plotter& plotter,
            Lettering& lettering, const AxisRequest& request);

// The label of a tick at data value T: T as F10.0 without its leading blanks and its point.
std::string tick_label(double T);

}  // namespace quorvex::plot
