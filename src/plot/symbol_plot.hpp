// PLTPTS: one special symbol at every point of every segment of a segment file (the locations of
// an animal, typically), with repeated locations drawn as a star of rotated symbols.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "command/diagnostics.hpp"
#include "plot/plot_devices.hpp"
#include "plot/segment_plot.hpp"
#include "plot/symbol_drawer.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::plot {

// What a symbol plot draws, and how.
struct SymbolPlotRequest {
  int32_t DATUNIT = 0;      // the segment file, connected by the caller
  PointBuffers points;      // where each batch of points is read
  std::span<float> WORK;    // the dictionary of the cells of repeated symbols
  std::string_view SYMTXT;  // the number of the special symbol
  float HEIGHT = 0.0f;      // of a symbol, inches
  float ANGLE = 0.0f;       // of a symbol, degrees
  float ROTATE = -1.0f;     // the turn between the symbols of one cell, degrees; -1: no cells
  int32_t MAXPTS = 0;       // symbols drawn in one cell: the first MAXPTS - 1
  int32_t DELAY = 0;        // the pacing of the plotter
  bool COMMENTS = false;    // comment records are shown on the console
  int32_t SCAN = 0;         // 1: the parameter words of comment records take effect at once
  bool SCREEN = false;      // the plot goes to the graphics screen
};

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
// Comments are shown on the console when COMMENTS is set; with SCAN 1 their parameter words take
// effect at once. `counts` receives GETSEG's last status (a read error is reported on the
// console) and the number of points read; the debug unit receives the steps. At the end the
// dictionary is marked to be emptied before its next use, so counts never carry into another symbol
// plot. Returns 0, or DICTIONARY_ERROR when the dictionary in WORK could not count a symbol (said
// on the console; the plot ends there, the symbols drawn so far stay drawn).
int PLTPTS(const command::Diagnostics& diagnostics, PlotDevices& devices,
           records::SegmentReader& reader, SymbolDrawer& symbol, const SymbolPlotRequest& request,
           PlotCounts& counts);

}  // namespace quorvex::plot
