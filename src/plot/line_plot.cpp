/*
 * Draws a segment file batch by batch, straight from the caller's point buffers, which GETSEG
 * refills on each turn of the loop. A turn brings points to draw, an end or error status, or a
 * comment record, tested in that order. The settings are a local copy of the parameter block,
 * taken at the start and renewed after a scanned comment, so a new setting acts on what is read
 * after it.
 */
#include "plot/line_plot.hpp"

#include <string>

#include "io/control_characters.hpp"
#include "io/edit.hpp"

namespace quorvex::plot {

namespace {

// The offsets in inches of the thin lines that stand for a thick one.
struct Offset {
  float x, y;
};
// The centre line is not among the offsets: from MULT 2 on, the thick line consists of the shifted
// copies alone.
constexpr Offset AROUND_1[] = {{0.0f, 0.01f}, {0.01f, 0.0f}, {-0.01f, 0.0f}, {0.0f, -0.01f}};
constexpr Offset AROUND_2[] = {{0.0f, 0.02f}, {0.02f, 0.0f}, {-0.02f, 0.0f}, {0.0f, -0.02f}};

}  // namespace

PlotCounts PLTLIN(const command::Diagnostics& diagnostics, PlotDevices& devices,
                  records::SegmentReader& reader, const LinePlotRequest& request) {
  io::Units& units = diagnostics.units;
  const int32_t IDEBUG = diagnostics.IDEBUG;
  float* X = request.points.X.data();
  float* Y = request.points.Y.data();
  PlotCounts counts;
  int32_t& IERR = counts.IERR;
  int32_t& NPTS = counts.NPTS;
  if (IDEBUG > 0) units.write(IDEBUG, " (PLTLIN) -- BEGIN");
  NPTS = 0;
  IERR = 0;
  PlotParameters block = devices.parameters.GETPRM();
  std::string HEAD1, HEAD2;
  int16_t N = 0;
  plotter::Plotter& plotter = devices.plotter;
  for (;;) {
    if (IDEBUG > 0) units.write(IDEBUG, " (PLTLIN) -- CALL GETSEG");
    reader.GETSEG(units, {.LUNIT = request.DATUNIT,
                          .HEAD1 = HEAD1,
                          .HEAD2 = HEAD2,
                          .N = N,
                          .X = request.points.X,
                          .Y = request.points.Y,
                          .IOSTAT = IERR,
                          .CARRY = true});
    if (N > 0) {
      // A carried point counts again: joined batches of 100 and 51 points give 151 for a line of
      // 150 points.
      NPTS += N;
      if (request.SCREEN) {
        // This changes the local copy, not the shared parameter block. It is set for each batch
        // because a scanned comment replaces the copy.
        block.COLOR = 1;
        devices.screen.SCRPLN(X, Y, N, {.OX = block.OX, .OY = block.OY, .SCALE = block.SCALE},
                              int16_t(block.COLOR));
        continue;
      }
      plotter.PLTBEG();
      plotter.PLTDLY(request.DELAY);
      if (block.MULT < 2) {
        devices.clipper.PLTCLP(X, Y, N, 0.0f, 0.0f);
      } else {
        for (const Offset& offset : AROUND_1) devices.clipper.PLTCLP(X, Y, N, offset.x, offset.y);
        if (block.MULT >= 3) {
          for (const Offset& offset : AROUND_2) {
            devices.clipper.PLTCLP(X, Y, N, offset.x, offset.y);
          }
        }
      }
      if (IDEBUG > 0) units.write(IDEBUG, " (PLTLIN) -- END OF LINE ");
      plotter.PLTDLY(request.DELAY);
      plotter.PLTFLS();
      continue;
    }
    // A negative status is the ordinary end of the file, so it goes back in the counts without a
    // message.
    if (IERR < 0) return counts;
    if (IERR > 0) {
      diagnostics.say("-(PLTLIN) -- ERROR CODE FROM ROUTINE GETSEG =" +
                      io::format_integer(IERR, 5));
      return counts;
    }
    // A comment record (or a segment of no points, whose first title stands for it).
    if (request.COMMENTS) diagnostics.say(" " + io::visible_controls(io::fit(HEAD1, 80)));
    if (request.SCAN == 1) {
      devices.parameters.SETPRM(HEAD1, 0);
      block = devices.parameters.GETPRM();
    }
  }
}

}  // namespace quorvex::plot
