#include "plot/menu.hpp"

#include <cmath>
#include <limits>
#include <string_view>

#include "command/file_connection.hpp"
#include "command/file_questions.hpp"
#include "command/parameter_value.hpp"
#include "command/screen.hpp"
#include "devices/plot_output.hpp"
#include "io/control_characters.hpp"
#include "io/edit.hpp"
#include "io/whole_numbers.hpp"
#include "plot/axis.hpp"
#include "plot/dashed_line.hpp"
#include "plot/line_plot.hpp"
#include "plot/symbol_cells.hpp"
#include "plot/symbol_plot.hpp"

namespace quorvex::plot {

namespace {

using command::bold;

// The settings applied at the first visit, as if typed.
constexpr std::string_view DEFAULTS =
    "OX 0;OY 0;SCA 0;XM 8;YM 6;INT 0;SCAN 0;NS 5;NP 1;P1 1000;SY 1;H .08;ANG 0;RO -1;M 8;"
    "COM YES;OU SCREEN;D 0";

enum class Command {
  AUTOSCALE,
  AXIS,
  COMMENTS,
  ROTATE,
  MAXPTS,
  TITLE,
  INPUT,
  OUTPUT,
  PLOTLINE,
  PLOTSYMBOL,
  RETURN,
  DELAY,
  INTERVAL,
  SCAN,
  SYMBOL,
  HEIGHT,
  ANGLE,
  OX,
  OY,
  SCALE,
  XMAX,
  YMAX,
  WHOLE_COMMAND,
  COLOR,
  MULT,
  SPLIT,
  NSYSCL,
  XDOS,
  NONE
};

// How a typed word selects an entry: as a prefix of the keyword of at least `least` letters,
// as the whole keyword, or (the dash entries P1 to P20) by its first letter.
enum class Match { prefix, exact, first_letter };

struct Entry {
  std::string_view keyword;
  Match match;
  int16_t least;
  Command command;
};

// The entries in the order they are tried: the first that the word selects is carried out.
// So A, C, CO, N, O, S and SI select nothing, R is RETURN, M is MAXPTS and X is XMAX.
constexpr Entry DISPATCH[] = {
    {"AUTOSCALE", Match::prefix, 2, Command::AUTOSCALE},
    {"AXIS", Match::prefix, 2, Command::AXIS},
    {"COMMENTS", Match::prefix, 3, Command::COMMENTS},
    {"ROTATE", Match::prefix, 2, Command::ROTATE},
    {"MAXPTS", Match::prefix, 1, Command::MAXPTS},
    {"TITLE", Match::prefix, 1, Command::TITLE},
    {"INPUT", Match::prefix, 1, Command::INPUT},
    {"OUTPUT", Match::prefix, 2, Command::OUTPUT},
    {"PLOTLINE", Match::prefix, 5, Command::PLOTLINE},
    {"PLOTSYMBOL", Match::prefix, 5, Command::PLOTSYMBOL},
    {"RETURN", Match::prefix, 1, Command::RETURN},
    {"DELAY", Match::prefix, 1, Command::DELAY},
    {"INTERVAL", Match::prefix, 3, Command::INTERVAL},
    {"SCAN", Match::exact, 0, Command::SCAN},
    {"SYMBOL", Match::prefix, 2, Command::SYMBOL},
    {"HEIGHT", Match::prefix, 1, Command::HEIGHT},
    {"ANGLE", Match::prefix, 2, Command::ANGLE},
    {"OX", Match::exact, 0, Command::OX},
    {"OY", Match::exact, 0, Command::OY},
    {"SCALE", Match::prefix, 2, Command::SCALE},
    {"XMAX", Match::prefix, 1, Command::XMAX},
    {"YMAX", Match::prefix, 1, Command::YMAX},
    {"SIZEX", Match::exact, 0, Command::WHOLE_COMMAND},
    {"SIZEY", Match::exact, 0, Command::WHOLE_COMMAND},
    {"SKEWX", Match::exact, 0, Command::WHOLE_COMMAND},
    {"SKEWY", Match::exact, 0, Command::WHOLE_COMMAND},
    {"NP", Match::exact, 0, Command::WHOLE_COMMAND},
    {"P", Match::first_letter, 1, Command::WHOLE_COMMAND},
    {"COLOR", Match::prefix, 3, Command::COLOR},
    {"MULT", Match::prefix, 1, Command::MULT},
    {"SPLIT", Match::prefix, 2, Command::SPLIT},
    {"NSYSCL", Match::prefix, 2, Command::NSYSCL},
    {"XDOS", Match::prefix, 1, Command::XDOS},
};

Command find_command(const std::string& word, int16_t length) {
  const std::string_view typed = std::string_view(word).substr(0, std::size_t(length));
  for (const Entry& entry : DISPATCH) {
    bool selected = false;
    switch (entry.match) {
      case Match::prefix:
        selected = length >= entry.least && command::command_matches(entry.keyword, word, length);
        break;
      case Match::exact:
        selected = typed == entry.keyword;
        break;
      case Match::first_letter:
        selected = typed[0] == entry.keyword[0];
        break;
    }
    if (selected) return entry.command;
  }
  return Command::NONE;
}


// Everything one visit of the menu works with.
struct Visit {
  command::Context& context;
  io::Units& units;
  int32_t DATUNIT;
  int32_t PLTUNIT;
  records::WorkTables& tables;
  PlotMenu& menu;
  records::SegmentReader& reader;
  PlotDevices& devices;

  int32_t in() const { return context.in; }
  int32_t out() const { return context.out; }
  int32_t IDEBUG() const { return context.IDEBUG; }

  bool pause = false;
  int16_t end_of_file_count = 0;
  // The command being carried out, whole, and what follows its command word.
  command::TypedLine current;
  command::TypedLine rest;

  void say(std::string_view record) { units.write(out(), record); }
  void empty_queue() {
    menu.queue.upper.assign(QUEUE_LENGTH, ' ');
    menu.queue.typed.assign(QUEUE_LENGTH, ' ');
  }
  // An end of the keyboard: true when it is the second since the visit began or the last wait
  // prompt, and the menu must be left.
  bool keyboard_ended() {
    ++end_of_file_count;
    units.rewind(in());
    return end_of_file_count > 1;
  }
};

// Puts a line into the queue, columns 81 to 160 blank; upper-cased when typed at the menu.
void queue_line(Visit& visit, const std::string& line, bool upper_case) {
  PlotMenu& menu = visit.menu;
  menu.queue.typed = io::fit(line, 80) + std::string(80, ' ');
  menu.queue.upper = menu.queue.typed;
  if (upper_case) command::UPCASE(menu.queue.upper, QUEUE_LENGTH);
}

// Takes the next command off the queue: the text before its first ";", semicolons at its start
// dropped; the queue goes on at the first column after the ";" that is not blank.
void next_command(std::string& queue, std::string& command) {
  for (;;) {
    const std::size_t semicolon = queue.find(';');
    if (semicolon == std::string::npos) {
      command = queue;
      queue.assign(QUEUE_LENGTH, ' ');
      return;
    }
    if (semicolon == 0) {
      queue = queue.substr(1) + " ";
      continue;
    }
    command = io::fit(queue.substr(0, semicolon), QUEUE_LENGTH);
    const std::size_t rest = queue.find_first_not_of(' ', semicolon + 1);
    queue = rest == std::string::npos ? std::string(QUEUE_LENGTH, ' ')
                                      : io::fit(queue.substr(rest), QUEUE_LENGTH);
    return;
  }
}

void show_menu(Visit& visit) {
  PlotMenu& menu = visit.menu;
  command::CLRSCR(visit.units);
  visit.say(" ******************** QUORVEX PLOT CONTROL MENU      V092789");
  visit.devices.parameters.SETPRM("", visit.out());
  visit.say(" " + bold("SY") + "mbol " + io::format_integer(menu.SYMBOL, 3) + "    " + bold("H") +
            "eight " + io::format_fixed(menu.HEIGHT, 4, 2) + "    " + bold("AN") + "gle " +
            io::format_fixed(menu.ANGLE, 5, 1) + "   " + bold("RO") + "tate " +
            io::format_integer(io::whole<int32_t>(menu.ROTATE), 3) + "   " + bold("M") + "axpts" +
            io::format_integer(menu.MAXPTS, 4));
  visit.say(" " + bold("D") + "elay  " + io::format_integer(menu.DELAY, 3) + " " + bold("SCAN") +
            "   " + io::format_integer(menu.SCAN, 3) + "    " + bold("INT") + "erval " +
            io::format_fixed(menu.INTERVAL, 8, 1));
  visit.say(" " + bold("I") + "nput file name: " + io::visible_controls(io::fit(menu.INFILE, 40)));
  visit.say(" " + bold("OU") +
            "tput file name: " + io::visible_controls(io::fit(menu.OUTFILE, 40)));
  visit.say(" " + bold("T") + "itle: " + io::visible_controls(io::fit(menu.TITLE, 70)));
  visit.say(" " + bold("COM") + "ments printed   " + (menu.COMMENTS ? "YES" : "NO"));
  visit.say(" ");
  visit.say(" ENTER:     PARAMETER AND VALUE  OR");
  const std::string indent = "       ";
  visit.say(indent + bold("AU") + "toscale   TO ESTABLISH OX, OY, AND SCALE FROM DATA");
  visit.say(indent + bold("AX") + "is        TO PLOT AN AXIS (not available on screen)");
  visit.say(indent + bold("PLOTL") + "ine    TO PERFORM A LINE PLOT");
  visit.say(indent + bold("PLOTS") + "ymbol  TO PERFORM A SYMBOL PLOT");
  visit.say(" ");
  visit.say(indent + bold("XD") + "os        TEMPORARILY EXIT TO DOS");
  visit.say(indent + bold("R") + "eturn      TO RETURN TO MAIN MENU ");
  visit.say(" ");
}

// A setting of the menu: KEY= and the rest of the command, read by PARM.
float value_of(Visit& visit, std::string_view key, float current) {
  return command::parm_value(visit.units, key, visit.rest.upper, current);
}

// A setting of the parameter block: the prefix and the rest of the command, to SETPRM.
void parameter(Visit& visit, std::string_view prefix) {
  visit.devices.parameters.SETPRM(std::string(prefix) + visit.rest.upper, 0);
}

// The name and typed spelling of a file named by the rest of the command: its first 80
// characters, the name upper-cased.
void file_name(Visit& visit, std::string& name, std::string& typed) {
  typed = visit.rest.typed.substr(0, 80);
  name = visit.rest.upper.substr(0, 80);
  command::UPCASE(name, 80);
}

// Connects the input file again from its start. False (the name then NOT ESTABLISHED, the
// queue emptied, FILEC's message given) when it cannot be connected.
bool reconnect_input(Visit& visit) {
  PlotMenu& menu = visit.menu;
  visit.units.rewind(visit.DATUNIT);
  visit.units.close(visit.DATUNIT);
  int32_t status = 0;
  command::FILEC(visit.context, visit.DATUNIT, "OLD", menu.INFILE, menu.infile_typed, visit.out(),
                 status);
  if (status == 0) return true;
  menu.INFILE = command::not_established(80);
  visit.pause = true;
  visit.empty_queue();
  return false;
}

void close_input(Visit& visit) {
  visit.units.rewind(visit.DATUNIT);
  visit.units.close(visit.DATUNIT);
}

// Writing the plot over the file it is drawn from would destroy that file.
bool output_is_input(Visit& visit);

// The plot output is given up: nothing more of it reaches its file (what complete plots put
// there stays), and no plot is made until an output is named again.
void drop_output(Visit& visit) {
  PlotMenu& menu = visit.menu;
  visit.devices.plotter.drop_plot();
  visit.units.abandon(visit.PLTUNIT);
  visit.units.close(visit.PLTUNIT);
  menu.OUTFILE = command::not_established(80);
  visit.pause = true;
  visit.empty_queue();
  menu.no_output = true;
}

void connect_input(Visit& visit) {
  PlotMenu& menu = visit.menu;
  file_name(visit, menu.INFILE, menu.infile_typed);
  // An input that is the plot output: the output is refused, so that no plot goes over it.
  if (reconnect_input(visit) && !visit.menu.no_output && output_is_input(visit)) {
    drop_output(visit);
  }
  menu.TITLE = io::fit("FILE: " + io::fit(menu.INFILE, 74), 80);
}

bool output_is_input(Visit& visit) {
  PlotMenu& menu = visit.menu;
  if (command::is_not_established(menu.INFILE) || !visit.units.connected(visit.PLTUNIT)) {
    return false;
  }
  std::string typed = menu.infile_typed;
  const std::size_t end = typed.find_last_not_of(' ');
  typed = end == std::string::npos ? std::string() : typed.substr(0, end + 1);
  if (typed.empty() || !visit.units.same_file(visit.PLTUNIT, typed)) return false;
  auto trimmed = [](const std::string& name) {
    return name.substr(0, name.find_last_not_of(' ') + 1);
  };
  visit.say(" (PLTCTL) -- THE OUTPUT FILE " + io::visible_controls(trimmed(menu.OUTFILE)) +
            " IS THE INPUT FILE " + io::visible_controls(trimmed(menu.INFILE)) +
            "; NOTHING IS WRITTEN.");
  return true;
}

void connect_output(Visit& visit) {
  PlotMenu& menu = visit.menu;
  devices::Plotter& plotter = visit.devices.plotter;
  std::string typed;
  file_name(visit, menu.OUTFILE, typed);
  if (visit.IDEBUG() > 0) visit.units.write(visit.IDEBUG(), " connecting plotter");
  menu.screen = std::string_view("SCREEN ").find(menu.OUTFILE.substr(0, 5)) == 0;
  // The plot on the output connected before is ended, so that its last records are written and
  // a failure of them is reported.
  if (!menu.no_output) plotter.PLTMOV(0.0f, 0.0f, devices::END_OF_PLOT);
  const std::size_t end = typed.find_last_not_of(' ');
  typed = end == std::string::npos ? std::string() : typed.substr(0, end + 1);
  const int status = devices::connect_plot_output(visit.units, visit.PLTUNIT, typed);
  bool refused = false;
  if (status != 0) {
    command::write_open_failure(visit.units, visit.out(), visit.PLTUNIT, menu.OUTFILE, status);
    if (status == io::WRITTEN_BY_ANOTHER_OUTPUT) {
      visit.say(" (PLTCTL) -- " + io::visible_controls(typed) +
                " IS WRITTEN BY ANOTHER OUTPUT OF THIS RUN; NOTHING IS WRITTEN TO IT.");
    }
  } else if (output_is_input(visit)) {
    visit.units.abandon(visit.PLTUNIT);
    visit.units.close(visit.PLTUNIT);
    refused = true;
  }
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
  plotter.PLTMOV(0.25f, 0.25f, -devices::PEN_UP);
  plotter.PLTFLS();
  plotter.flush_output();
  // The set-up goes at the start of the file with the first complete plot.
  plotter.keep_set_up();
  if (plotter.failure() != 0) visit.pause = true;
}

// A plot on the plotter has ended: a complete one goes into its file. One that found no point,
// or was cut short by a read error (the plot routine has said so), is taken back, and so is one
// whose strokes would have taken it past the bound of pen moves, with a console line saying why.
void finish_plot(Visit& visit) {
  devices::Plotter& plotter = visit.devices.plotter;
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

void autoscale(Visit& visit) {
  PlotMenu& menu = visit.menu;
  io::Units& units = visit.units;
  const int32_t IDEBUG = visit.IDEBUG();
  if (IDEBUG > 0) visit.pause = true;
  if (command::is_not_established(menu.INFILE)) {
    visit.say(" INPUT FILE NAME : " + io::fit(menu.INFILE, 40));
    visit.pause = true;
    return;
  }
  if (!reconnect_input(visit)) return;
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
    visit.reader.GETSEG(units, visit.DATUNIT, HEAD1, HEAD2, N, X, Y, NMAX, status, visit.out(),
                        false);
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
  if (!(block.XMAX > 0.0f)) block.XMAX = 8.5f;
  if (!(block.YMAX > 0.0f)) block.YMAX = 11.0f;
  if (largest_x == -1.0e35f) {
    visit.say(" ");
    visit.say(" ");
    visit.say(" (PLTCTL) -- NO DATA POINTS FOUND IN FILE  " + io::visible_controls(menu.INFILE));
    visit.pause = true;
    return;
  }
  const double width = double(block.XMAX) - 0.5;
  const double height = double(block.YMAX) - 0.5;
  const float SCALE = float(std::max((double(largest_x) - smallest_x) / width,
                                     (double(largest_y) - smallest_y) / height));
  const float OX = float(double(smallest_x) - 0.25 * SCALE);
  const float OY = float(double(smallest_y) - 0.25 * SCALE);
  menu.INTERVAL = float(width / 3.0 * SCALE);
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

enum class Overplot { leave, cleared, queued, keyboard_ended };

// The question on the top line of the graphics screen after a plot on it: 2 clears the screen
// and brings the menu back; any other answer keeps the picture and reads the next commands
// (kept as typed, so that a title keeps its case) to draw over it.
Overplot overplot_dialogue(Visit& visit, bool symbols) {
  PlotMenu& menu = visit.menu;
  visit.say("  \x1b[1;1f\x1b[KEnter 1 to overplot    2 to clear screen");
  std::string reply;
  if (visit.units.read(visit.in(), reply) != 0) {
    visit.units.rewind(visit.in());
    return Overplot::leave;
  }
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
  if (visit.units.read(visit.in(), line) != 0) return Overplot::keyboard_ended;
  queue_line(visit, line, false);
  return Overplot::queued;
}

enum class PlotKind { line, symbol };

// Carries out the line plot or the symbol plot; returns false when the menu must be left (the
// keyboard ended at the overplot question).
bool plot_file(Visit& visit, PlotKind kind) {
  const bool symbols = kind == PlotKind::symbol;
  visit.menu.symbols_last = symbols;
  PlotMenu& menu = visit.menu;
  devices::Plotter& plotter = visit.devices.plotter;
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
  if (command::refuse_same_file(visit.units, visit.out(), "PLTCTL", visit.PLTUNIT, menu.OUTFILE,
                                visit.DATUNIT, menu.INFILE)) {
    close_input(visit);
    drop_output(visit);
    return true;
  }
  const std::string symbol_text = io::format_integer(menu.SYMBOL, 3);
  if (menu.screen && !menu.overplot) visit.devices.screen.GRAFON();
  const int failed_before = plotter.failure();
  visit.devices.dashes.begin_plot();
  records::CoordinateTable& buffer = visit.tables.coordinates;
  if (symbols) {
    PLTPTS(visit.units, visit.devices, visit.reader, visit.devices.lettering, visit.IDEBUG(),
           visit.DATUNIT, visit.out(), menu.COMMENTS, symbol_text, menu.HEIGHT, menu.ANGLE,
           buffer.x(), buffer.y(), buffer.capacity(), menu.DELAY, menu.ROTATE, menu.MAXPTS,
           visit.tables.points.storage(), menu.read_status, menu.point_count, menu.SCAN,
           menu.screen);
  } else {
    PLTLIN(visit.units, visit.devices, visit.reader, visit.IDEBUG(), visit.DATUNIT, visit.out(),
           menu.COMMENTS, buffer.x(), buffer.y(), buffer.capacity(), menu.SCAN, menu.DELAY,
           menu.read_status, menu.point_count, menu.screen);
  }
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
  switch (overplot_dialogue(visit, symbols)) {
    case Overplot::leave:
      return false;
    case Overplot::keyboard_ended:
      return !visit.keyboard_ended();
    default:
      return true;
  }
}

// The axis of the plot, always through the plotter layer: with the screen as the output it goes to
// the file that OUTPUT connected under the screen's name.
void plot_axis(Visit& visit) {
  PlotMenu& menu = visit.menu;
  devices::Plotter& plotter = visit.devices.plotter;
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
  if (!(menu.INTERVAL > 0.0f))
    menu.INTERVAL = float((double(block.XMAX) - 0.5) / 3.0 * double(block.SCALE));
  const int failed_before = plotter.failure();
  plotter.PLTBEG();
  // An axis refused its ticks says why on the console: the menu waits before it redraws.
  if (AXPLOT(visit.units, plotter, visit.devices.lettering, visit.IDEBUG(), menu.TITLE, block.OX,
             block.OY, block.SCALE, block.XMAX, block.YMAX, menu.INTERVAL, menu.DELAY)) {
    visit.pause = true;
  }
  plotter.PLTFLS();
  plotter.flush_output();
  plotter.commit_plot();
  if (failed_before == 0 && plotter.failure() != 0) visit.pause = true;
}

// Carries out one command; false when the menu must be left.
bool dispatch(Visit& visit, Command command) {
  PlotMenu& menu = visit.menu;
  switch (command) {
    case Command::AUTOSCALE:
      autoscale(visit);
      break;
    case Command::AXIS:
      plot_axis(visit);
      break;
    case Command::COMMENTS: {
      const std::string& rest = visit.rest.upper;
      menu.COMMENTS = rest[0] == 'Y' || rest[0] == 'y' || rest.compare(0, 2, "ON") == 0;
      break;
    }
    case Command::ROTATE:
      menu.ROTATE = value_of(visit, "ROTATE", menu.ROTATE);
      // The symbol plot's cells of repeated symbols are no longer valid.
      CellDictionary(visit.units, visit.tables.points.storage()).empty_before_next_use();
      break;
    case Command::MAXPTS:
      menu.MAXPTS = io::whole<int32_t>(value_of(visit, "MAXPTS", float(menu.MAXPTS)));
      break;
    case Command::TITLE:
      menu.TITLE = visit.rest.upper.substr(0, 80);
      break;
    case Command::INPUT:
      connect_input(visit);
      break;
    case Command::OUTPUT:
      connect_output(visit);
      break;
    case Command::PLOTLINE:
      return plot_file(visit, PlotKind::line);
    case Command::PLOTSYMBOL:
      return plot_file(visit, PlotKind::symbol);
    case Command::RETURN:
      return false;
    case Command::DELAY:
      menu.DELAY = io::whole<int32_t>(value_of(visit, "DELAY", float(menu.DELAY)));
      break;
    case Command::INTERVAL:
      menu.INTERVAL = value_of(visit, "INTERV", menu.INTERVAL);
      break;
    case Command::SCAN:
      menu.SCAN = io::whole<int32_t>(value_of(visit, "SCAN", float(menu.SCAN)));
      break;
    case Command::SYMBOL:
      menu.SYMBOL = io::whole<int32_t>(value_of(visit, "SYMBOL", float(menu.SYMBOL)));
      break;
    case Command::HEIGHT:
      menu.HEIGHT = value_of(visit, "HEIGHT", menu.HEIGHT);
      break;
    case Command::ANGLE:
      menu.ANGLE = value_of(visit, "ANGLE", menu.ANGLE);
      break;
    case Command::OX:
      parameter(visit, "OX=");
      break;
    case Command::OY:
      parameter(visit, "OY=");
      break;
    case Command::SCALE:
      parameter(visit, "SCALE=");
      break;
    case Command::XMAX:
      parameter(visit, "XMAX=");
      break;
    case Command::YMAX:
      parameter(visit, "YMAX=");
      break;
    case Command::WHOLE_COMMAND:
      visit.devices.parameters.SETPRM(visit.current.upper, 0);
      break;
    case Command::COLOR:
      if (menu.no_output) {
        visit.pause = true;
        visit.empty_queue();
        visit.say(" (PLTCTL) -- COLOR DISABLED BECAUSE NO OUTPUT FILE");
      } else {
        parameter(visit, "COLOR=");
      }
      break;
    case Command::MULT:
      parameter(visit, "MULT=");
      break;
    case Command::SPLIT:
      parameter(visit, "SPLIT=");
      break;
    case Command::NSYSCL:
      parameter(visit, "NSYSCL=");
      break;
    case Command::XDOS:
      command::XDOS(visit.context, visit.out());
      break;
    case Command::NONE:
      visit.say(" (PLTCTL) -- UNKNOWN REQUEST.  NO ACTION TAKEN.");
      visit.pause = true;
      break;
  }
  return true;
}

}  // namespace

void PLTCTL(command::Context& context, int32_t unit9, int32_t plot_unit,
            records::WorkTables& tables, PlotMenu& menu, records::SegmentReader& reader,
            PlotDevices& devices) {
  Visit visit{context, context.units, unit9, plot_unit, tables, menu,
              reader,  devices,       false, 0,         {},     {}};
  io::Units& units = context.units;
  const devices::TextModeOnReturn text_mode(devices.screen);
  if (context.IDEBUG > 0) units.write(context.IDEBUG, " (PLTCTL) -- BEGIN");
  if (menu.first_entry) {
    command::CLRSCR(units);
    visit.say(" (PLTCTL)  Initializing plot parameters. Please wait.");
    menu.queue.upper = io::fit(DEFAULTS, QUEUE_LENGTH);
    menu.queue.typed = menu.queue.upper;
    menu.first_entry = false;
  }

  for (;;) {
    if (menu.queue.upper[0] == ' ') {
      if (visit.pause) {
        visit.say(" PLTCTL WAIT -- Hit " + bold("Enter to continue"));
        visit.pause = false;
        visit.end_of_file_count = 0;
        std::string line;
        if (units.read(context.in, line) != 0 && visit.keyboard_ended()) return;
        continue;
      }
      if (menu.overplot) {
        // Nothing more to draw over the picture: ask again what to do with it.
        const Overplot answer = overplot_dialogue(visit, menu.symbols_last);
        if (answer == Overplot::leave) return;
        if (answer == Overplot::keyboard_ended && visit.keyboard_ended()) return;
        continue;
      }
      show_menu(visit);
      std::string line;
      if (units.read(context.in, line) != 0) {
        if (visit.keyboard_ended()) return;
        continue;
      }
      queue_line(visit, line, true);
    }

    next_command(menu.queue.upper, visit.current.upper);
    next_command(menu.queue.typed, visit.current.typed);
    if (context.IDEBUG > 0) {
      units.write(context.IDEBUG, " (PLTCTL) -- TMPSTR=" + visit.current.upper.substr(0, 50));
    }
    visit.rest = visit.current;
    std::string word;
    int16_t length = 0;
    command::NXTWRD(visit.rest, word, QUEUE_LENGTH, length);
    command::UPCASE(word, QUEUE_LENGTH);
    if (word[0] == ' ') continue;
    if (!dispatch(visit, find_command(word, length))) return;
  }
}

}  // namespace quorvex::plot
