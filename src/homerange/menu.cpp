/*
 * Drives the home range menu as a loop that shows the settings, reads a line, splits it at
 * semicolons and carries out one command per turn. Settings live in the caller's HomeRangeMenu and
 * outlast the call, while the unfinished line, the pause request and the end-of-file state live in
 * a local Working. INPUT and OUTPUT connect the two files, and the estimator commands pass the
 * bundled HomeCall to run_estimator, which reads those settings. A refused value sets the pause
 * flag, so its message is waited on before the menu covers it.
 */
#include "homerange/menu.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "command/end_of_input.hpp"
#include "command/file_connection.hpp"
#include "command/keywords.hpp"
#include "command/parameter_value.hpp"
#include "command/screen.hpp"
#include "command/words.hpp"
#include "homerange/menu_call.hpp"
#include "io/edit.hpp"
#include "io/whole_numbers.hpp"

namespace quorvex::homerange {

namespace {

constexpr int16_t LINE = 80;

enum class Command {
  APPEND,
  STARTING,
  ENDING,
  METERS,
  COMMENT,
  PERCENT,
  CENTER,
  INPUT,
  OUTPUT,
  CONVEX,
  CONCAVE,
  ELLIPSE,
  HARMONIC,
  XDOS,
  RETURN,
  // No keyword maps to this; find_keyword gets it as the result for a word that selects nothing.
  NONE
};

// The order in which typed words are tried: the first keyword the word selects wins, so C is
// COMMENT, CE is CENTER, CON is CONVEX, P is PERCENT and E is ENDING.
constexpr command::Keyword<Command> COMMANDS[] = {
    {"APPEND", Command::APPEND},       {"STARTING", Command::STARTING},
    {"ENDING", Command::ENDING},       {"METERS", Command::METERS},
    {"COMMENT", Command::COMMENT},     {"%", Command::PERCENT},
    {"PERCENT", Command::PERCENT},     {"CENTER", Command::CENTER},
    {"INPUT", Command::INPUT},         {"OUTPUT", Command::OUTPUT},
    {"CONVEX", Command::CONVEX},       {"CONCAVE", Command::CONCAVE},
    {"95% ELLIPSE", Command::ELLIPSE}, {"HARMONIC", Command::HARMONIC},
    {"XDOS", Command::XDOS},           {"RETURN", Command::RETURN},
};

std::string blank_line() {
  return std::string(std::size_t(LINE), ' ');
}

// What the menu keeps while it is shown; reset on entering it and after an unknown command.
struct Working {
  command::TypedLine pending;
  command::TypedLine command;
  bool pause = false;
  command::EndOfInput end_of_file;
  int32_t status = 0;
};

// Takes the next command off the pending line: the text before its first semicolon, with
// semicolons at its start dropped. The rest, without the blanks after the semicolon, stays
// pending.
void next_command(std::string& pending, std::string& command) {
  // With "PERCENT 50; CONVEX" pending, the first call yields "PERCENT 50" and leaves "CONVEX"; the
  // second finds no semicolon, yields "CONVEX" and leaves blanks. A line of semicolons alone ends
  // as a blank command.
  for (;;) {
    std::size_t semicolon = pending.find(';');
    if (semicolon == std::string::npos) {
      command = pending;
      pending = blank_line();
      return;
    }
    if (semicolon == 0) {
      // The added blank makes up for the dropped semicolon, so the line keeps its length.
      pending = pending.substr(1) + " ";
      continue;
    }
    command = io::fit(pending.substr(0, semicolon), 80);
    // Skipping these blanks matters because HMRCTL takes a blank in the first column to mean that
    // nothing is pending.
    std::size_t rest = pending.find_first_not_of(' ', semicolon + 1);
    pending = rest == std::string::npos ? blank_line() : io::fit(pending.substr(rest), 80);
    return;
  }
}

// The same on both copies of the line.
void next_command(Working& working) {
  // Each copy is searched for its own semicolons, so the two stay in step only while these stand
  // in the same columns.
  next_command(working.pending.upper, working.command.upper);
  next_command(working.pending.typed, working.command.typed);
}

void choose_center(HomeCall& call, Working& working) {
  std::string word;
  int16_t length = 0;
  command::NXTWRD(working.command, word, LINE, length);
  if (length == 0) return;  // no method named: the current one stays
  if (command::command_matches("AVERAGE", word, length)) {
    call.menu.center_method = CenterMethod::average;
  } else if (command::command_matches("GEOMETRIC", word, length)) {
    call.menu.center_method = CenterMethod::geometric;
  } else if (command::command_matches("HAR", word, length)) {
    call.menu.center_method = CenterMethod::harmonic;
  } else {
    call.say(" " + io::fit(word, 80) + " METHOD FOR CALCULATING CENTER" + " IS NOT AVAILABLE.");
    // An unknown method falls back to the average, whatever was set before; only a missing word
    // keeps the current method.
    call.menu.center_method = CenterMethod::average;
    working.pause = true;
  }
}

void set_percent(HomeCall& call, Working& working) {
  int16_t percent = io::whole<int16_t>(
      command::parm_value(call.units(), "PERCNT", working.command.upper, float(call.menu.percent)));
  // Both limits are accepted. A run keeps percent * NPTS / 100 points in whole numbers, so 50
  // percent of 7 locations keeps 3, and 0 percent keeps none.
  if (percent < 0 || percent > 100) {
    call.say(" HMRCTL -- PERCENT OF DATA POINTS MUST BE 0 TO 100; IT STAYS" +
             io::format_integer(call.menu.percent, 4) + ".");
    working.pause = true;
    return;
  }
  call.menu.percent = percent;
}

// Areas are square units times the meters per unit squared, and the concave polygons divide by
// it: a value of 0 or below would give areas of 0 and an endless connecting distance.
void set_meters(HomeCall& call, Working& working) {
  float meters =
      command::parm_value(call.units(), "METERS", working.command.upper, call.menu.meters_per_unit);
  // Written as a negated comparison so that a NaN, which fails every comparison, is refused along
  // with 0 and negative values; isfinite then catches infinity.
  if (!(meters > 0.0f) || !std::isfinite(meters)) {
    call.say(" HMRCTL -- METERS PER COORDINATE UNIT MUST BE ABOVE 0; IT STAYS" +
             io::format_fixed(call.menu.meters_per_unit, 10, 4) + ".");
    working.pause = true;
    return;
  }
  call.menu.meters_per_unit = meters;
}

void connect_input(HomeCall& call, Working& working) {
  HomeRangeMenu& menu = call.menu;
  menu.input_name = working.command.upper;
  menu.input_typed = working.command.typed;
  // The unit is released from any earlier location file before FILEC connects it to the new one.
  call.units().rewind(call.location_unit);
  call.units().close(call.location_unit);
  command::FILEC(call.context, call.location_unit, "OLD", menu.input_name, menu.input_typed,
                 call.context.out, working.status);
  // After a failed connection the marker replaces the name, and run_estimator then stops at that
  // marker without trying to open a file.
  menu.input_name =
      working.status != 0 ? command::not_established(80) : io::fit(menu.input_name, 80);
}

void connect_output(HomeCall& call, Working& working) {
  HomeRangeMenu& menu = call.menu;
  menu.output_name = working.command.upper;
  menu.output_typed = working.command.typed;
  // Records left by a run that was cut short are finished here, before the unit goes to another
  // file.
  close_result_file(call);
  // Append is consulted at this moment. A later run with Append NO connects the file again as NEW,
  // while one with Append YES goes on writing to the unit connected here.
  command::FILEC(call.context, call.result_unit, menu.append ? "MOD" : "NEW", menu.output_name,
                 menu.output_typed, call.context.out, working.status);
  menu.output_name =
      working.status != 0 ? command::not_established(80) : io::fit(menu.output_name, 80);
}

void leave(HomeCall& call) {
  // This comes before the plain close because it reports failed writes and, with Append NO, ends
  // the file after the last record. The plain close also covers a file that OUTPUT connected but
  // no run wrote to.
  close_result_file(call);
  call.units().close(call.result_unit);
  call.units().rewind(call.location_unit);
  call.units().close(call.location_unit);
  call.menu.result_written = false;
}

}  // namespace

void HMRCTL(command::Context& context, int32_t unit9, int32_t unit10, records::WorkTables& tables,
            HomeRangeMenu& menu, records::SegmentReader& reader, screen::Screen& screen) {
  HomeCall call{context, unit9, unit10, tables, menu, reader, screen};
  const int32_t in = context.in, out = context.out;
  Working working;
  for (;;) {
    if (working.pause) {
      call.say(" ");
      // An end of file counts as the second in a row only when no pause came between.
      working.end_of_file.clear();
      // Cleared before waiting, so that an end of file at the pause does not ask for the same
      // pause again.
      working.pause = false;
      if (command::pause(call.units(), in, out, ' ') != 0) {
        if (working.end_of_file.second_in_a_row(call.units(), in)) return;
        continue;
      }
    }
    // The menu is shown only when nothing is pending: "METERS 10;CENTER HAR;CONVEX" runs all three
    // commands from one reading, and a pause between commands leaves the rest of the line in
    // place.
    if (working.pending.upper[0] == ' ') {
      show_menu(call);
      std::string line;
      if (call.units().read(in, line) != 0) {
        working.pending.clear();
        if (working.end_of_file.second_in_a_row(call.units(), in)) return;
        continue;
      }
      working.pending.take(io::fit(line, 80));
    }
    next_command(working);

    std::string word;
    int16_t length = 0;
    // NXTWRD takes the keyword off the command, and the cases below read what remains as the
    // argument: after "APPEND Y" the upper copy begins with Y.
    command::NXTWRD(working.command, word, LINE, length);
    if (word[0] == ' ') continue;

    switch (command::find_keyword<Command>(COMMANDS, word, length, Command::NONE)) {
      case Command::APPEND:
        // Anything but a leading Y means NO, including a missing argument.
        menu.append = working.command.upper[0] == 'Y';
        break;
      case Command::STARTING:
        // Neither point number is range-checked on entry. The run raises a start below 1 to 1,
        // lowers the end to the number of locations read, and refuses an end below the start.
        menu.starting_point = io::whole<int16_t>(command::parm_value(
            call.units(), "SPOINT", working.command.upper, float(menu.starting_point)));
        break;
      case Command::ENDING:
        menu.ending_point = io::whole<int16_t>(command::parm_value(
            call.units(), "EPOINT", working.command.upper, float(menu.ending_point)));
        break;
      case Command::METERS:
        set_meters(call, working);
        break;
      case Command::COMMENT:
        menu.comments_printed = working.command.upper[0] == 'Y';
        break;
      case Command::PERCENT:
        set_percent(call, working);
        break;
      case Command::CENTER:
        choose_center(call, working);
        break;
      case Command::INPUT:
        connect_input(call, working);
        break;
      case Command::OUTPUT:
        connect_output(call, working);
        break;
      case Command::CONVEX:
        // run_estimator sets the pause flag on refused runs too, so its messages stay readable
        // before the menu returns.
        run_estimator(call, Estimator::CONVEX, working.pause);
        break;
      case Command::CONCAVE:
        run_estimator(call, Estimator::CONCAVE, working.pause);
        break;
      case Command::ELLIPSE:
        run_estimator(call, Estimator::ELLIPSE, working.pause);
        break;
      case Command::HARMONIC:
        run_estimator(call, Estimator::HARMONIC, working.pause);
        break;
      case Command::XDOS:
        command::XDOS(context, out);
        break;
      case Command::RETURN:
        leave(call);
        return;
      case Command::NONE:
        call.say(" ");
        call.say(" COMMAND " + word.substr(0, 1) + " IS NOT AVAILABLE.");
        // The rest of the typed line is dropped with the unknown command: in "FOO;CONVEX" the
        // convex polygon is not run.
        working = Working{};
        break;
    }
  }
}

}  // namespace quorvex::homerange
