// PLTDSH: pen moves on the plotter with every pen-down stroke drawn in the dash pattern of the
// parameter block, and the plotter paced every NSYSCL pen moves. The pattern keeps its rhythm
// from stroke to stroke and from call to call; only a pen-up move starts it again.
#pragma once

#include <cstdint>

#include "plot/parameter_block.hpp"
#include "plotter/plotter.hpp"

namespace quorvex::plot {

// The most pen moves that the strokes of one plot are cut into. A window or scale typed wrong
// by a few digits makes strokes of millions of inches, each cut into millions of dashes (or
// 10-inch pieces of a solid line): minutes of work and gigabytes for the plotter. A plot whose
// strokes would need more moves is refused before such a stroke is drawn.
constexpr int64_t MOST_PEN_MOVES = 1000000;

// The pen position, the place in the dash pattern and the count of pen moves, kept for the
// whole run.
class DashedLine {
 public:
  DashedLine(const ParameterBlock& parameters, plotter::Plotter& plotter)
      : parameters_(parameters), plotter_(plotter) {}
  DashedLine(const DashedLine&) = delete;
  DashedLine& operator=(const DashedLine&) = delete;

  // A pen move in inches with the pen codes of PLTMOV. 3 and -3 move with the pen up and start
  // the pattern again (-3 also makes the point the origin); 2 and -2 draw the stroke from the
  // pen position as dashes of the pattern entries 1 to NP in turn (odd entries pen down, even
  // ones pen up), the last one cut at the end of the stroke and continued by the next stroke;
  // any other code goes to PLTMOV as it is. Every NSYSCL-th pen move (NSYSCL 1 or more) is
  // followed by PLTDLY(-1).
  void PLTDSH(float X, float Y, int32_t IPEN);

  // The part of the pattern entry that the next stroke goes on with still to be drawn (1 after
  // a pen-up move).
  float remaining_fraction() const { return F_; }

  // A plot begins: its pen moves are counted from 0 and it is not refused.
  void begin_plot() {
    plot_moves_ = 0;
    refused_ = false;
  }
  // True when a stroke of the plot begun last would have taken the plot past MOST_PEN_MOVES:
  // that stroke and every later pen move of the plot were not made.
  bool refused() const { return refused_; }

 private:
  // Counts one pen move, makes it and paces the plotter when its turn has come.
  void counted_move(float X, float Y, int32_t IPEN);

  const ParameterBlock& parameters_;
  plotter::Plotter& plotter_;
  float X0_ = 0.0f, Y0_ = 0.0f;  // start of the next stroke, inches from the plot origin
  int32_t K_ = 0;                // the entry last begun: the next stroke goes on with K + 1
  float F_ = 1.0f;               // part of entry K still to be drawn
  int64_t moves_ = 0;            // pen moves made, for the pacing interval
  int64_t plot_moves_ = 0;       // pen moves made since begin_plot
  bool refused_ = false;
};

}  // namespace quorvex::plot
