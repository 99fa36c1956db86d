// PLTLIN: every segment of a segment file drawn as a polyline, on the plotter through the clipper
// or on the screen, with the comment records shown and, on request, read for parameter settings.
#pragma once

#include <cstdint>

#include "command/diagnostics.hpp"
#include "plot/plot_devices.hpp"
#include "plot/segment_plot.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::plot {

// What a line plot draws, and how.
struct LinePlotRequest {
  int32_t DATUNIT = 0;    // the segment file, connected by the caller
  PointBuffers points;    // where each batch of points is read
  int32_t DELAY = 0;      // the pacing of the plotter
  bool COMMENTS = false;  // comment records are shown on the console
  int32_t SCAN = 0;       // 1: the parameter words of comment records take effect at once
  bool SCREEN = false;    // the plot goes to the graphics screen
};

// Reads DATUNIT (connected by the caller) with GETSEG, batches of a long segment joined (each
// batch starts with the last point of the one before), and draws each batch as one polyline:
// SCREEN: with SCRPLN in colour 1; otherwise through PLTCLP between PLTBEG, PLTDLY(DELAY) and
// PLTDLY(DELAY), PLTFLS, once (MULT below 2) or as four thin lines 0.01 inch around it (MULT 2)
// and four more 0.02 inch around it (MULT 3 or more). A comment record is shown on the console
// when COMMENTS is set; with SCAN 1 its parameter words go to SETPRM and take effect at once.
// The counts are GETSEG's last status (a read error is reported on the console) and the points
// read, the repeated first points of batches included; the debug unit receives the steps.
PlotCounts PLTLIN(const command::Diagnostics& diagnostics, PlotDevices& devices,
                  records::SegmentReader& reader, const LinePlotRequest& request);

}  // namespace quorvex::plot
