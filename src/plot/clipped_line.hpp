// PLTCLP: a series of data points drawn on the plotter as a polyline cut at the edges of the
// plot window, every pen move made through the dashed-line drawing (PLTDSH).
#pragma once

#include <cstdint>

#include "io/units.hpp"
#include "plot/dashed_line.hpp"
#include "plot/parameter_block.hpp"

namespace quorvex::plot {

// The last point handled and the last crossing worked out, kept for the whole run, so that a
// series that starts where the last one ended goes on without lifting the pen.
class ClippedLine {
 public:
  ClippedLine(io::Units& units, const ParameterBlock& parameters, DashedLine& dashes)
      : units_(units), parameters_(parameters), dashes_(dashes) {}
  ClippedLine(const ClippedLine&) = delete;
  ClippedLine& operator=(const ClippedLine&) = delete;

  // Draws the polyline through the data points 1..N, each mapped with PLTXY and moved by
  // (XOFF, YOFF) inches, within the window 0 <= PX <= XMAX, 0 <= PY <= YMAX (edges included; no
  // window when XMAX is 0 or less). A point whose X equals SPLIT is not drawn and breaks the
  // line; the first point of a line is marked with the pen put down on it. A segment with both
  // ends outside is not drawn; a segment that enters or leaves is drawn from or to its crossing
  // with the edge. A crossing that cannot be placed within 0.001 inch of the window is reported
  // on the console (" CLIP ERROR ...") and the pen moves up to the inside end; the plot goes on.
  void PLTCLP(const float* X, const float* Y, int32_t N, float XOFF, float YOFF);

 private:
  // The crossing with the window's edge of the segment from (LX, LY) to (PX, PY), worked out
  // from its outside end Q (L when entering, P when leaving). False when none is found.
  // The point (PX, PY) is worked in 64 bits; the state below is REALs.
  bool crossing(bool entering, double PX, double PY, float& EX, float& EY);
  void clip_error(bool entering, double PX, double PY);

  io::Units& units_;
  const ParameterBlock& parameters_;
  DashedLine& dashes_;
  float LX_ = 0.0f, LY_ = 0.0f;  // the last point handled, inside or outside
  bool outside_ = false;         // the last point handled was outside the window
  float M_ = 0.0f, C_ = 0.0f;    // the line Y = M X + C through the last two points
  float XI_ = 0.0f, YI_ = 0.0f;  // the last crossing worked out with a horizontal, vertical edge
};

}  // namespace quorvex::plot
