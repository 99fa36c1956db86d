/*
 * Matches command words and carries out the commands that set a value or connect a file. Menu
 * settings are read through value_of, while those of the parameter block go to SETPRM as text.
 * Input and output are compared whenever either is named, so whichever comes second is checked
 * against the first. A file that cannot be used ends the same way throughout: its name becomes NOT
 * ESTABLISHED, the queue is emptied and the menu waits, and for an output no_output is set, which
 * the plot commands test before drawing.
 */
#include "plot/menu_commands.hpp"

#include <string>

#include "command/file_connection.hpp"
#include "command/keywords.hpp"
#include "command/parameter_value.hpp"
#include "io/control_characters.hpp"
#include "io/edit.hpp"
#include "plotter/plot_output.hpp"

namespace quorvex::plot {

namespace {

using command::Keyword;
using command::KeywordMatch;
using enum PlotCommand;

// The order decides between entries that accept the same word: M fits both MAXPTS and MULT and
// goes to MAXPTS, while MU reaches MULT. The P entry takes words by their first letter, such as
// P1, so it must stay behind PLOTLINE and PLOTSYMBOL or it would catch them.
constexpr Keyword<PlotCommand> KEYWORDS[] = {
    {"AUTOSCALE", AUTOSCALE, 2},
    {"AXIS", AXIS, 2},
    {"COMMENTS", COMMENTS, 3},
    {"ROTATE", ROTATE, 2},
    {"MAXPTS", MAXPTS, 1},
    {"TITLE", TITLE, 1},
    {"INPUT", INPUT, 1},
    {"OUTPUT", OUTPUT, 2},
    {"PLOTLINE", PLOTLINE, 5},
    {"PLOTSYMBOL", PLOTSYMBOL, 5},
    {"RETURN", RETURN, 1},
    {"DELAY", DELAY, 1},
    {"INTERVAL", INTERVAL, 3},
    {"SCAN", SCAN, 0, KeywordMatch::exact},
    {"SYMBOL", SYMBOL, 2},
    {"HEIGHT", HEIGHT, 1},
    {"ANGLE", ANGLE, 2},
    {"OX", OX, 0, KeywordMatch::exact},
    {"OY", OY, 0, KeywordMatch::exact},
    {"SCALE", SCALE, 2},
    {"XMAX", XMAX, 1},
    {"YMAX", YMAX, 1},
    {"SIZEX", WHOLE_COMMAND, 0, KeywordMatch::exact},
    {"SIZEY", WHOLE_COMMAND, 0, KeywordMatch::exact},
    {"SKEWX", WHOLE_COMMAND, 0, KeywordMatch::exact},
    {"SKEWY", WHOLE_COMMAND, 0, KeywordMatch::exact},
    {"NP", WHOLE_COMMAND, 0, KeywordMatch::exact},
    {"P", WHOLE_COMMAND, 1, KeywordMatch::first_letter},
    {"COLOR", COLOR, 3},
    {"MULT", MULT, 1},
    {"SPLIT", SPLIT, 2},
    {"NSYSCL", NSYSCL, 2},
    {"XDOS", XDOS, 1},
};

// The name and typed spelling of a file named by the rest of the command: its first 80
// characters, the name upper-cased.
void file_name(PlotVisit& visit, std::string& name, std::string& typed) {
  // The typed spelling keeps its case for opening the file; the upper-cased name is the one shown
  // and tested.
  typed = visit.rest.typed.substr(0, 80);
  name = visit.rest.upper.substr(0, 80);
  command::UPCASE(name, 80);
}

// Writing the plot over the file it is drawn from would destroy that file.
bool output_is_input(PlotVisit& visit) {
  PlotMenu& menu = visit.menu;
  // Without an input name or a connected output unit there is nothing to compare.
  if (command::is_not_established(menu.INFILE) || !visit.units.connected(visit.PLTUNIT)) {
    return false;
  }
  const std::string typed = io::without_trailing_blanks(menu.infile_typed);
  if (typed.empty() || !visit.units.same_file(visit.PLTUNIT, typed)) return false;
  visit.say(" (PLTCTL) -- THE OUTPUT FILE " +
            io::visible_controls(io::without_trailing_blanks(menu.OUTFILE)) +
            " IS THE INPUT FILE " + io::visible_controls(io::without_trailing_blanks(menu.INFILE)) +
            "; NOTHING IS WRITTEN.");
  return true;
}

}  // namespace

PlotCommand find_plot_command(std::string_view word, int16_t WLEN) {
  return command::find_keyword<PlotCommand>(KEYWORDS, word, WLEN, NONE);
}

void queue_line(PlotVisit& visit, const std::string& line, bool upper_case) {
  PlotMenu& menu = visit.menu;
  // The new line replaces the whole queue. Both spellings get the same 80 + 80 = 160 characters,
  // so a column in one is the same column in the other.
  menu.queue.typed = io::fit(line, 80) + std::string(80, ' ');
  menu.queue.upper = menu.queue.typed;
  if (upper_case) command::UPCASE(menu.queue.upper, QUEUE_LENGTH);
}

float value_of(PlotVisit& visit, std::string_view key, float current) {
  return command::parm_value(visit.units, key, visit.rest.upper, current);
}

// A setting of the parameter block: the prefix and the rest of the command, to SETPRM.
void parameter(PlotVisit& visit, std::string_view prefix) {
  visit.devices.parameters.SETPRM(std::string(prefix) + visit.rest.upper, 0);
}

bool reconnect_input(PlotVisit& visit) {
  PlotMenu& menu = visit.menu;
  // The unit is closed and opened anew for each reading, so a plot or an autoscale starts at the
  // first record wherever the last one stopped.
  visit.units.rewind(visit.DATUNIT);
  visit.units.close(visit.DATUNIT);
  int32_t status = 0;
  command::FILEC(visit.context, visit.DATUNIT, "OLD", menu.INFILE, menu.infile_typed, visit.out(),
                 status);
  if (status == 0) return true;
  menu.INFILE = command::not_established(80);
  // With the queue emptied, a plot command waiting behind this one does not run without its input.
  visit.pause = true;
  visit.empty_queue();
  return false;
}

void close_input(PlotVisit& visit) {
  // The name stays in the menu, so reconnect_input can open the file again for the next plot.
  visit.units.rewind(visit.DATUNIT);
  visit.units.close(visit.DATUNIT);
}

void drop_output(PlotVisit& visit) {
  PlotMenu& menu = visit.menu;
  // The order matters: the plotter gives up its plot while the unit is still connected, and the
  // unit is abandoned before it is closed, so that nothing pending goes out with the close.
  visit.devices.plotter.drop_plot();
  visit.units.abandon(visit.PLTUNIT);
  visit.units.close(visit.PLTUNIT);
  menu.OUTFILE = command::not_established(80);
  visit.pause = true;
  visit.empty_queue();
  menu.no_output = true;
}

void connect_input(PlotVisit& visit) {
  PlotMenu& menu = visit.menu;
  file_name(visit, menu.INFILE, menu.infile_typed);
  // An input that is the plot output: the output is refused, so that no plot goes over it.
  if (reconnect_input(visit) && !visit.menu.no_output && output_is_input(visit)) {
    drop_output(visit);
  }
  // 6 characters of label and 74 of name fill the 80 of a title. This replaces an earlier title,
  // so a TITLE command must come after INPUT to last; after a failed connection the title shows
  // NOT ESTABLISHED.
  menu.TITLE = io::fit("FILE: " + io::fit(menu.INFILE, 74), 80);
}

void connect_output(PlotVisit& visit) {
  PlotMenu& menu = visit.menu;
  plotter::Plotter& plotter = visit.devices.plotter;
  std::string typed;
  file_name(visit, menu.OUTFILE, typed);
  visit.diagnostics().debug(" connecting plotter");
  // The first five characters must begin "SCREEN ": SCREEN gives SCREE and matches, while SCR
  // followed by blanks does not.
  menu.screen = std::string_view("SCREEN ").find(menu.OUTFILE.substr(0, 5)) == 0;
  // The plot on the output connected before is ended, so that its last records are written and
  // a failure of them is reported.
  if (!menu.no_output) plotter.PLTMOV(0.0f, 0.0f, plotter::END_OF_PLOT);
  typed = io::without_trailing_blanks(typed);
  const int status = plotter::connect_plot_output(visit.units, visit.PLTUNIT, typed);
  bool refused = false;
  if (status != 0) {
    command::write_open_failure(visit.units, visit.out(), visit.PLTUNIT, menu.OUTFILE, status);
    if (status == io::WRITTEN_BY_ANOTHER_OUTPUT) {
      visit.say(" (PLTCTL) -- " + io::visible_controls(typed) +
                " IS WRITTEN BY ANOTHER OUTPUT OF THIS RUN; NOTHING IS WRITTEN TO IT.");
    }
  } else if (output_is_input(visit)) {
    // Abandoned before PLOTS and the first pen move, so the input file receives no plot records.
    visit.units.abandon(visit.PLTUNIT);
    visit.units.close(visit.PLTUNIT);
    refused = true;
  }
  // The output connected before has been ended by now, so a failure leaves the menu with no output
  // rather than with the old one.
  if (status != 0 || refused) {
    menu.OUTFILE = command::not_established(80);
    visit.pause = true;
    visit.empty_queue();
    menu.no_output = true;
    return;
  }
  plotter.PLOTS(visit.IDEBUG(), 0, 0, visit.PLTUNIT);
  menu.no_output = false;
  const PlotParameters block = visit.devices.parameters.GETPRM();
  plotter.PLTBEG();
  plotter.PLTPEN(block.COLOR);
  // The negated pen-up code moves without drawing and makes the point the new origin, a quarter
  // inch in from both edges.
  plotter.PLTMOV(0.25f, 0.25f, -plotter::PEN_UP);
  plotter.PLTFLS();
  plotter.flush_output();
  // The set-up goes at the start of the file with the first complete plot.
  plotter.keep_set_up();
  if (plotter.failure() != 0) visit.pause = true;
}

}  // namespace quorvex::plot
