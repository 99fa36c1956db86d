// PLTPTS: one special symbol at every point of every segment of a segment file (the locations of
// an animal, typically), with repeated locations drawn as a star of rotated symbols.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "io/units.hpp"
#include "plot/plot_devices.hpp"
#include "plot/symbol_drawer.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::plot {

// Reads DATUNIT (connected by the caller) with GETSEG, batch by batch, and for each batch:
// SCREEN: one dot per point with SCRPLT in colour 1 (no symbols, no cells); otherwise between
// PLTBEG and PLTDLY(DELAY), PLTFLS, for every point whose X is not SPLIT: its plotter inches
// PX = (U + SKEWX * V) * SIZEX, PY = (SKEWY * U + V) * SIZEY, with U, V the data offsets from
// OX, OY divided by SCALE; skipped outside 0..XMAX by 0..YMAX when XMAX is above 0; counted,
// and PLTDLY(DELAY) called before the symbol of every NSYSCL-th (NSYSCL 0 or less: never);
// ROTATE -1: drawn at (PX, PY) at ANGLE; otherwise moved to the centre of its cell by SYMCEL
// (the dictionary in WORK emptied first when it has no free node) and turned by ROTATE for
// every symbol before it in the cell. A symbol is drawn with symbol.SYMBOL(PX, PY, HEIGHT,
// SYMTXT, angle, -1) while it is one of the first MAXPTS - 1 of its cell (ROTATE -1 or
// HEIGHT 0: while MAXPTS is above 0).
// Comments are shown on CONOUT when COMMENTS is set; with SCAN 1 their parameter words take
// effect at once. IERR is GETSEG's last status (negative: end of file; positive: a read error,
// reported on CONOUT); NPTS counts the points read. At the end the dictionary is marked to be
// emptied before its next use, so counts never carry into another symbol plot.
// Returns 0, or DICTIONARY_ERROR when the dictionary in WORK could not count a symbol (said on
// the console; the plot ends there, the symbols drawn so far stay drawn).
int PLTPTS(io::Units& units, PlotDevices& devices, records::SegmentReader& reader,
           SymbolDrawer& symbol, int32_t IDEBUG, int32_t DATUNIT, int32_t CONOUT, bool COMMENTS,
           std::string_view SYMTXT, float HEIGHT, float ANGLE, float* X, float* Y, int32_t NMAX,
           int32_t DELAY, float ROTATE, int32_t MAXPTS, std::span<float> WORK, int32_t& IERR,
           int32_t& NPTS, int32_t SCAN, bool SCREEN);

}  // namespace quorvex::plot
