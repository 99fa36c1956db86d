// PLTLIN: every segment of a segment file drawn as a polyline, on the plotter through the clipper
// or on the screen, with the comment records shown and, on request, read for parameter settings.
#pragma once

#include <cstdint>

#include "io/units.hpp"
#include "plot/plot_devices.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::plot {

// Reads DATUNIT (connected by the caller) with GETSEG, batches of a long segment joined (each
// batch starts with the last point of the one before), and draws each batch as one polyline:
// SCREEN: with SCRPLN in colour 1; otherwise through PLTCLP between PLTBEG, PLTDLY(DELAY) and
// PLTDLY(DELAY), PLTFLS, once (MULT below 2) or as four thin lines 0.01 inch around it (MULT 2)
// and four more 0.02 inch around it (MULT 3 or more). A comment record is shown on CONOUT when
// COMMENTS is set; with SCAN 1 its parameter words go to SETPRM and take effect at once.
// IERR is GETSEG's last status (negative: the end of the file; positive: a read error, reported
// on CONOUT); NPTS counts the points read, the repeated first points of batches included.
void PLTLIN(io::Units& units, PlotDevices& devices, records::SegmentReader& reader, int32_t IDEBUG,
            int32_t DATUNIT, int32_t CONOUT, bool COMMENTS, float* X, float* Y, int32_t NMAX,
            int32_t SCAN, int32_t DELAY, int32_t& IERR, int32_t& NPTS, bool SCREEN);

}  // namespace quorvex::plot
