#include "plot/symbol_plot.hpp"

#include <string>

#include "io/control_characters.hpp"
#include "io/edit.hpp"
#include "plot/symbol_cells.hpp"

namespace quorvex::plot {

namespace {

constexpr float ROTATE_OFF = -1.0f;

// The plotter inches of a data point for a symbol: the stretch is applied after the shear.
// Worked in 64 bits; the point becomes a REAL where it is handed on to SYMCEL and SYMBOL.
void symbol_position(const PlotParameters& block, float X, float Y, double& PX, double& PY) {
  const double U = (double(X) - block.OX) / block.SCALE;
  const double V = (double(Y) - block.OY) / block.SCALE;
  PX = (U + block.SKEWX * V) * block.SIZEX;
  PY = (block.SKEWY * U + V) * block.SIZEY;
}

bool inside_window(const PlotParameters& block, double PX, double PY) {
  if (block.XMAX <= 0.0f) return true;
  return PX >= 0.0 && PX <= block.XMAX && PY >= 0.0 && PY <= block.YMAX;
}

}  // namespace

int PLTPTS(const command::Diagnostics& diagnostics, PlotDevices& devices,
           records::SegmentReader& reader, SymbolDrawer& symbol, const SymbolPlotRequest& request,
           PlotCounts& counts) {
  io::Units& units = diagnostics.units;
  const int32_t IDEBUG = diagnostics.IDEBUG;
  float* X = request.points.X.data();
  float* Y = request.points.Y.data();
  const float HEIGHT = request.HEIGHT, ROTATE = request.ROTATE;
  int32_t& IERR = counts.IERR;
  int32_t& NPTS = counts.NPTS;
  if (IDEBUG > 0) units.write(IDEBUG, " (PLTPTS) -- BEGIN");
  NPTS = 0;
  IERR = 0;
  PlotParameters block = devices.parameters.GETPRM();
  CellDictionary cells(units, request.WORK);
  // The work array is the point table, which the other procedures write into between plots:
  // the counts of a rotated plot start afresh with every plot.
  cells.empty_before_next_use();
  plotter::Plotter& plotter = devices.plotter;
  int32_t plotted = 0;
  int status = 0;
  std::string HEAD1, HEAD2;
  int16_t N = 0;
  while (status == 0) {
    if (IDEBUG > 0) units.write(IDEBUG, " (PLTPTS) -- CALL GETSEG");
    reader.GETSEG(units, {.LUNIT = request.DATUNIT,
                          .HEAD1 = HEAD1,
                          .HEAD2 = HEAD2,
                          .N = N,
                          .X = request.points.X,
                          .Y = request.points.Y,
                          .IOSTAT = IERR});
    if (N == 0) {
      if (IERR < 0) break;
      if (IERR > 0) {
        diagnostics.say("-(PLTPTS) -- ERROR CODE FROM ROUTINE GETSEG =" +
                        io::format_integer(IERR, 5));
        break;
      }
      // A comment record (or a segment of no points, whose first title stands for it).
      if (request.COMMENTS) diagnostics.say(" " + io::visible_controls(io::fit(HEAD1, 80)));
      if (request.SCAN == 1) {
        devices.parameters.SETPRM(HEAD1, 0);
        block = devices.parameters.GETPRM();
      }
      continue;
    }
    NPTS += N;
    if (request.SCREEN) {
      block.COLOR = 1;
      devices.screen.SCRPLT(X, Y, N, {.OX = block.OX, .OY = block.OY, .SCALE = block.SCALE},
                            int16_t(block.COLOR));
      continue;
    }
    plotter.PLTBEG();
    for (int32_t i = 0; i < N && status == 0; ++i) {
      if (X[i] == block.SPLIT) continue;
      double mapped_x = 0, mapped_y = 0;
      symbol_position(block, X[i], Y[i], mapped_x, mapped_y);
      if (!inside_window(block, mapped_x, mapped_y)) continue;
      float PX = float(mapped_x), PY = float(mapped_y);
      // A slow plotter is paced before the symbol that completes a run of NSYSCL is drawn.
      ++plotted;
      if (block.NSYSCL > 0 && plotted % block.NSYSCL == 0) plotter.PLTDLY(request.DELAY);
      float SANGLE = request.ANGLE;
      int32_t COUNT = 0;
      if (ROTATE != ROTATE_OFF) {
        if (cells.exhausted()) status = cells.FMTDIC();
        CellPlace place;
        if (status == 0) {
          status = SYMCEL({.PX = PX, .PY = PY, .H = HEIGHT, .ROTATE = ROTATE, .XMAX = block.XMAX},
                          cells, place);
        }
        if (status != 0) break;
        PX = place.CX;
        PY = place.CY;
        SANGLE = place.SANGLE;
        COUNT = place.COUNT;
      }
      if (IDEBUG > 0) {
        units.write(IDEBUG, " (PLTPTS) -- CALL SYMBOL " + io::format_fixed(PX, 10, 3) +
                                io::format_fixed(PY, 10, 3) + " " + std::string(request.SYMTXT) +
                                io::format_fixed(SANGLE, 6, 2) + io::format_integer(-1, 3));
      }
      if (COUNT < request.MAXPTS) symbol.SYMBOL(PX, PY, HEIGHT, request.SYMTXT, SANGLE, -1);
    }
    plotter.PLTDLY(request.DELAY);
    plotter.PLTFLS();
  }
  cells.empty_before_next_use();
  return status;
}

}  // namespace quorvex::plot
