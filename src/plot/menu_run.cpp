/*
 * Carries out the commands that read the input file or draw: autoscaling, line and symbol plots,
 * and the axis. Autoscale reads the file once for its extent and leaves the scale in the parameter
 * block, where the plots and the axis pick it up; they refuse to draw until window and scale are
 * positive. A file plot reopens the input, draws, closes it again, and then either commits or
 * drops the plotter's plot or, on the screen, asks about overplotting. The coordinate table is
 * shared by autoscale and the plots, so its contents last only until the next reading.
 */
#include "plot/menu_run.hpp"

#include <algorithm>
#include <string>

#include "command/file_connection.hpp"
#include "command/file_questions.hpp"
#include "io/control_characters.hpp"
#include "io/edit.hpp"
#include "plot/axis.hpp"
#include "plot/dashed_line.hpp"
#include "plot/line_plot.hpp"
#include "plot/symbol_plot.hpp"
#include "plotter/plot_output.hpp"

namespace quorvex::plot {

namespace {

// A plot on the plotter has ended: a complete one goes into its file. One that found no point,
// or was cut short by a read error (the plot routine has said so), is taken back, and so is one
// whose strokes would have taken it past the bound of pen moves, with a console line saying why.
void finish_plot(PlotVisit& visit) {
  plotter::Plotter& plotter = visit.devices.plotter;
  // A negative status is the normal end of the file, so only a positive one counts as a read
  // error. Both values must already be stored in the menu by plot_file.
  if (visit.menu.point_count == 0 || visit.menu.read_status > 0) {
    plotter.drop_plot();
    return;
  }
  if (visit.devices.dashes.refused()) {
    plotter.drop_plot();
    visit.say(" (PLTCTL) -- MORE THAN " + std::to_string(MOST_PEN_MOVES) +
              " PEN MOVES IN ONE PLOT: THE PLOT IS NOT DRAWN.");
    visit.say(" (PLTCTL) -- CHECK XMAX, YMAX, SCALE AND THE DASH PATTERN.");
    visit.pause = true;
    return;
  }
  plotter.commit_plot();
}

}  // namespace

// Finds the extent of the points, then derives the scale, origin and axis interval that fit it
// into the window with a quarter inch free on each side. The results other than the interval go to
// SETPRM as one text.
void autoscale(PlotVisit& visit) {
  PlotMenu& menu = visit.menu;
  io::Units& units = visit.units;
  const int32_t IDEBUG = visit.IDEBUG();
  // The menu waits when debugging is on, even if the command succeeds.
  if (IDEBUG > 0) visit.pause = true;
  if (command::is_not_established(menu.INFILE)) {
    visit.say(" INPUT FILE NAME : " + io::fit(menu.INFILE, 40));
    visit.pause = true;
    return;
  }
  if (!reconnect_input(visit)) return;
  // A copy: the window sizes filled in below reach the parameter block only through SETPRM at the
  // end.
  PlotParameters block = visit.devices.parameters.GETPRM();
  float smallest_x = 1.0e35f, smallest_y = 1.0e35f;
  float largest_x = -1.0e35f, largest_y = -1.0e35f;
  float* X = visit.tables.coordinates.x();
  float* Y = visit.tables.coordinates.y();
  const int32_t NMAX = visit.tables.coordinates.capacity();
  std::string HEAD1, HEAD2;
  int16_t N = 0;
  for (;;) {
    int32_t status = 0;
    visit.reader.GETSEG(units, {.LUNIT = visit.DATUNIT,
                                .HEAD1 = HEAD1,
                                .HEAD2 = HEAD2,
                                .N = N,
                                .X = records::batch_room(X, NMAX),
                                .Y = records::batch_room(Y, NMAX),
                                .IOSTAT = status});
    if (status > 0) {
      visit.say(" PLTCTL -- ERROR READING FILE " + io::fit(menu.INFILE, 40));
      visit.pause = true;
      return;
    }
    if (status < 0) break;
    if (N > 0) {
      if (IDEBUG > 0) {
        units.write(IDEBUG, " " + io::visible_controls(io::fit(HEAD1, 80)));
        units.write(IDEBUG, " " + io::visible_controls(io::fit(HEAD2, 80)));
        units.write(IDEBUG, io::format_integer(N, 8));
      }
      for (int32_t i = 0; i < N; ++i) {
        if (IDEBUG > 0) {
          units.write(IDEBUG, io::format_fixed(X[i], 12, 3) + io::format_fixed(Y[i], 12, 3));
        }
        // A row whose x equals SPLIT is left out of both ranges, so the marker value cannot
        // stretch the scale.
        if (X[i] == block.SPLIT) continue;
        if (X[i] < smallest_x) smallest_x = X[i];
        if (X[i] > largest_x) largest_x = X[i];
        if (Y[i] < smallest_y) smallest_y = Y[i];
        if (Y[i] > largest_y) largest_y = Y[i];
      }
    } else if (menu.COMMENTS) {
      visit.say(" " + io::visible_controls(io::fit(HEAD1, 80)));
    }
  }
  close_input(visit);
  // Written as a negation so that a value that is not a number also gets the default size.
  if (!(block.XMAX > 0.0f)) block.XMAX = 8.5f;
  if (!(block.YMAX > 0.0f)) block.YMAX = 11.0f;
  // The starting value is still there only if no row was counted, as in a file that holds nothing
  // but comments and SPLIT rows.
  if (largest_x == -1.0e35f) {
    visit.say(" ");
    visit.say(" ");
    visit.say(" (PLTCTL) -- NO DATA POINTS FOUND IN FILE  " + io::visible_controls(menu.INFILE));
    visit.pause = true;
    return;
  }
  const double width = double(block.XMAX) - 0.5;
  const double height = double(block.YMAX) - 0.5;
  // The larger ratio wins, so that both directions fit. With x from 0 to 75, y from 0 to 22, XMAX
  // 8 and YMAX 6 the ratios are 75 / 7.5 = 10 and 22 / 5.5 = 4, and SCALE is 10.
  const float SCALE = float(std::max((double(largest_x) - smallest_x) / width,
                                     (double(largest_y) - smallest_y) / height));
  // A quarter inch in data units goes below the smallest value: in the same example OX is 0 - 0.25
  // * 10 = -2.5, and x = 75 falls at 77.5 / 10 = 7.75 inches, a quarter inch inside XMAX 8.
  const float OX = float(double(smallest_x) - 0.25 * SCALE);
  const float OY = float(double(smallest_y) - 0.25 * SCALE);
  // A third of the usable width in data units: 7.5 / 3 * 10 = 25 in the example.
  menu.INTERVAL = float(width / 3.0 * SCALE);
  // The padding to 160 characters is needed by the second debug line: substr(80, 80) throws on a
  // string shorter than 80.
  const std::string text =
      io::fit("OX=" + io::format_fixed(OX, 12, 1) + " OY=" + io::format_fixed(OY, 12, 1) +
                  " SCALE=" + io::format_fixed(SCALE, 9, 2) +
                  " XMAX=" + io::format_fixed(block.XMAX, 6, 2) +
                  " YMAX=" + io::format_fixed(block.YMAX, 6, 2) + " ",
              QUEUE_LENGTH);
  if (IDEBUG > 0) {
    units.write(IDEBUG, " " + text.substr(0, 80));
    units.write(IDEBUG, " " + text.substr(80, 80));
  }
  visit.devices.parameters.SETPRM(text, 0);
}

Overplot overplot_dialogue(PlotVisit& visit, bool symbols) {
  PlotMenu& menu = visit.menu;
  visit.say("  \x1b[1;1f\x1b[KEnter 1 to overplot    2 to clear screen");
  std::string reply;
  if (visit.units.read(visit.in(), reply) != 0) {
    // The end of the keyboard is cleared by the rewind and not counted, since the caller leaves
    // the menu in any case.
    visit.units.rewind(visit.in());
    return Overplot::leave;
  }
  // Only a 2 clears the picture; a 1, an empty line or any other reply goes on to overplotting.
  if (!reply.empty() && reply[0] == '2') {
    visit.devices.screen.GRAFOF();
    menu.overplot = false;
    return Overplot::cleared;
  }
  menu.overplot = true;
  visit.say(
      std::string("  \x1b[1;1f\x1b[K") +
      (symbols ? "Enter new filename &/or plot comand " : "Enter new filename & plot comand  ") +
      "eg. Input fn ; PLOTLine ");
  visit.say("  \x1b[2;1f\x1b[K\x1b[1;1f");
  std::string line;
  // The overplot flag is already set, so if the menu is not left, PLTCTL asks this question again
  // instead of showing its screen.
  if (visit.units.read(visit.in(), line) != 0) return Overplot::keyboard_ended;
  queue_line(visit, line, false);
  return Overplot::queued;
}

// Returns false only when the menu must be left. A refused or failed plot returns true with the
// pause set, so that its message can be read before the menu is drawn again.
bool plot_file(PlotVisit& visit, PlotKind kind) {
  const bool symbols = kind == PlotKind::symbol;
  visit.menu.symbols_last = symbols;
  PlotMenu& menu = visit.menu;
  plotter::Plotter& plotter = visit.devices.plotter;
  if (command::is_not_established(menu.INFILE)) {
    visit.say(" INPUT FILE NAME : " + io::fit(menu.INFILE, 40));
    visit.pause = true;
    return true;
  }
  const PlotParameters block = visit.devices.parameters.GETPRM();
  if (!(block.XMAX > 0.0f) || !(block.YMAX > 0.0f) || !(block.SCALE > 0.0f)) {
    visit.say(symbols ? " (PLTCTL) -- NO PLOT  - SET SCALE OR AUTOSCALE"
                      : " (PLTCTL) -- DECLARE PLOT SCALE OR AUTOSCALE");
    visit.pause = true;
    return true;
  }
  if (menu.no_output) {
    visit.pause = true;
    visit.empty_queue();
    visit.say(" (PLTCTL) -- NO PLOT BECAUSE NO OUTPUT FILE");
    return true;
  }
  if (!reconnect_input(visit)) return true;
  // The input has just been opened again, so the two files are compared once more before a pen
  // move is made. On a match the input is closed and the output given up.
  if (command::refuse_same_file(visit.units, visit.out(), "PLTCTL", visit.PLTUNIT, menu.OUTFILE,
                                visit.DATUNIT, menu.INFILE)) {
    close_input(visit);
    drop_output(visit);
    return true;
  }
  const std::string symbol_text = io::format_integer(menu.SYMBOL, 3);
  // While overplotting, graphics mode is not entered again, because the new plot goes over the
  // picture already there.
  if (menu.screen && !menu.overplot) visit.devices.screen.GRAFON();
  // Remembered so that a failure from an earlier plot does not make the menu wait again after this
  // one.
  const int failed_before = plotter.failure();
  // Must come before the drawing: it clears the count and the refusal of the last plot, which
  // would otherwise make finish_plot drop this one too.
  visit.devices.dashes.begin_plot();
  records::CoordinateTable& buffer = visit.tables.coordinates;
  const std::size_t rows = std::size_t(buffer.capacity());
  const PointBuffers points{{buffer.x(), rows}, {buffer.y(), rows}};
  PlotCounts counts;
  if (symbols) {
    PLTPTS(visit.diagnostics(), visit.devices, visit.reader, visit.devices.lettering,
           {.DATUNIT = visit.DATUNIT,
            .points = points,
            .WORK = visit.tables.points.storage(),
            .SYMTXT = symbol_text,
            .HEIGHT = menu.HEIGHT,
            .ANGLE = menu.ANGLE,
            .ROTATE = menu.ROTATE,
            .MAXPTS = menu.MAXPTS,
            .DELAY = menu.DELAY,
            .COMMENTS = menu.COMMENTS,
            .SCAN = menu.SCAN,
            .SCREEN = menu.screen},
           counts);
  } else {
    counts = PLTLIN(visit.diagnostics(), visit.devices, visit.reader,
                    {.DATUNIT = visit.DATUNIT,
                     .points = points,
                     .DELAY = menu.DELAY,
                     .COMMENTS = menu.COMMENTS,
                     .SCAN = menu.SCAN,
                     .SCREEN = menu.screen});
  }
  // Stored before finish_plot, which reads both to decide whether the plot is kept.
  menu.read_status = counts.IERR;
  menu.point_count = counts.NPTS;
  plotter.flush_output();
  if (!menu.screen) finish_plot(visit);
  if (failed_before == 0 && plotter.failure() != 0) visit.pause = true;
  if (visit.IDEBUG() > 0) {
    visit.units.write(visit.IDEBUG(), std::string(symbols ? " (PLTCTL) -- POINT COUNT PLTPTS="
                                                          : " (PLTCTL) -- POINT COUNT PLTLIN=") +
                                          io::format_integer(menu.point_count, 6));
  }
  if (menu.point_count == 0) {
    visit.say(" ");
    visit.say(" ");
    visit.say(symbols ? " (PLTCTL) -- NO POINTS IN PLOTSYMBOL INPUT FILE"
                      : " (PLTCTL) -- NO POINTS IN PLOTLINE INPUT FILE");
    visit.pause = true;
  }
  if (menu.read_status > 0) visit.pause = true;
  close_input(visit);
  if (!menu.screen) return true;
  // The input is closed by now, so the line queued here may name another file. An end at the file
  // name prompt leaves the menu only if it is the second one counted.
  switch (overplot_dialogue(visit, symbols)) {
    case Overplot::leave:
      return false;
    case Overplot::keyboard_ended:
      return !visit.keyboard_ended();
    default:
      return true;
  }
}

void plot_axis(PlotVisit& visit) {
  PlotMenu& menu = visit.menu;
  plotter::Plotter& plotter = visit.devices.plotter;
  const PlotParameters block = visit.devices.parameters.GETPRM();
  if (!(block.XMAX > 0.0f) || !(block.YMAX > 0.0f) || !(block.SCALE > 0.0f)) {
    visit.say(" (PLTCTL) -- NO AXIS BECAUSE SCALE IS 0.");
    visit.pause = true;
    return;
  }
  if (menu.no_output) {
    visit.pause = true;
    visit.empty_queue();
    visit.say(" (PLTCTL) -- NO AXIS BECAUSE NO OUTPUT FILE");
    return;
  }
  // The same third of the usable width as in autoscale: XMAX 8.5 and SCALE 30 give 8 / 3 * 30 =
  // 80. It is stored in the menu, so later axes keep it even if the scale changes.
  if (!(menu.INTERVAL > 0.0f))
    menu.INTERVAL = float((double(block.XMAX) - 0.5) / 3.0 * double(block.SCALE));
  const int failed_before = plotter.failure();
  plotter.PLTBEG();
  // An axis refused its ticks says why on the console: the menu waits before it redraws.
  if (AXPLOT(visit.diagnostics(), plotter, visit.devices.lettering,
             {.TITLE = menu.TITLE,
              .OX = block.OX,
              .OY = block.OY,
              .SCALE = block.SCALE,
              .XMAX = block.XMAX,
              .YMAX = block.YMAX,
              .INTERVAL = menu.INTERVAL,
              .DELAY = menu.DELAY})) {
    visit.pause = true;
  }
  plotter.PLTFLS();
  plotter.flush_output();
  // The axis is committed as a plot of its own, so dropping a later file plot does not take it
  // back.
  plotter.commit_plot();
  if (failed_before == 0 && plotter.failure() != 0) visit.pause = true;
}

}  // namespace quorvex::plot
