#include "homerange/menu.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "homerange/menu_call.hpp"
#include "io/edit.hpp"
#include "command/file_connection.hpp"
#include "command/parameter_value.hpp"
#include "command/screen.hpp"
#include "command/words.hpp"

namespace quorvex::homerange {

namespace {

constexpr int16_t LINE = 80;

enum class Command {
  APPEND, STARTING, ENDING, METERS, COMMENT, PERCENT, CENTER, INPUT, OUTPUT,
  CONVEX, CONCAVE, ELLIPSE, HARMONIC, XDOS, RETURN, NONE
};

struct Keyword {
  std::string_view word;
  Command command;
};
// The order in which typed words are tried: the first keyword the word selects wins, so C is
// COMMENT, CE is CENTER, CON is CONVEX, P is PERCENT and E is ENDING.
constexpr Keyword COMMANDS[] = {
    {"APPEND", Command::APPEND},     {"STARTING", Command::STARTING},
    {"ENDING", Command::ENDING},     {"METERS", Command::METERS},
    {"COMMENT", Command::COMMENT},   {"%", Command::PERCENT},
    {"PERCENT", Command::PERCENT},   {"CENTER", Command::CENTER},
    {"INPUT", Command::INPUT},       {"OUTPUT", Command::OUTPUT},
    {"CONVEX", Command::CONVEX},     {"CONCAVE", Command::CONCAVE},
    {"95% ELLIPSE", Command::ELLIPSE}, {"HARMONIC", Command::HARMONIC},
    {"XDOS", Command::XDOS},         {"RETURN", Command::RETURN},
};

Command find_command(const std::string& word, int16_t length) {
  for (const Keyword& keyword : COMMANDS) {
    if (command::command_matches(keyword.word, word, length)) return keyword.command;
  }
  return Command::NONE;
}

std::string blank_line() { return std::string(std::size_t(LINE), ' '); }
std::string not_established_name() { return io::fit(command::not_established(), 80); }

// What the menu keeps while it is shown; reset on entering it and after an unknown command.
struct Working {
  std::string pending = blank_line();
  std::string command = blank_line();
  bool pause = false;
  int16_t end_of_file_count = 0;
  int32_t status = 0;
};

// A whole number typed for a 16-bit setting, truncated toward zero; values beyond the 16-bit
// range stand at its ends.
int16_t whole_number(float value) {
  double truncated = std::trunc(double(value));
  if (!(truncated >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
  if (truncated > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return int16_t(truncated);
}

// Takes the next command off the pending line: the text before its first semicolon, with
// semicolons at its start dropped. The rest, without the blanks after the semicolon, stays
// pending.
void next_command(Working& working) {
  for (;;) {
    std::size_t semicolon = working.pending.find(';');
    if (semicolon == std::string::npos) {
      working.command = working.pending;
      working.pending = blank_line();
      return;
    }
    if (semicolon == 0) {
      working.pending = working.pending.substr(1) + " ";
      continue;
    }
    working.command = io::fit(working.pending.substr(0, semicolon), 80);
    std::size_t rest = working.pending.find_first_not_of(' ', semicolon + 1);
    working.pending = rest == std::string::npos ? blank_line()
                                                : io::fit(working.pending.substr(rest), 80);
    return;
  }
}

// An end of file (or a failed read) on the keyboard. Returns true when the menu must be left:
// the second one with no pause between them.
bool end_of_input(HomeCall& call, Working& working) {
  ++working.end_of_file_count;
  call.units().rewind(call.in);
  return working.end_of_file_count > 1;
}

void choose_center(HomeCall& call, Working& working) {
  std::string word;
  int16_t length = 0;
  command::NXTWRD(working.command, word, LINE, length);
  if (length == 0) return;  // no method named: the current one stays
  if (command::command_matches("AVERAGE", word, length)) {
    call.menu.center_method = "AVERAGE  ";
  } else if (command::command_matches("GEOMETRIC", word, length)) {
    call.menu.center_method = "GEOMETRIC";
  } else if (command::command_matches("HAR", word, length)) {
    call.menu.center_method = "HARMONIC ";
  } else {
    call.say(" " + io::fit(word, 80) + " METHOD FOR CALCULATING CENTER" + " IS NOT AVAILABLE.");
    call.menu.center_method = "AVERAGE  ";
    working.pause = true;
  }
}

void set_percent(HomeCall& call, Working& working) {
  int16_t percent = whole_number(
      command::parm_value(call.units(), "PERCNT", working.command, float(call.menu.percent)));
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
      command::parm_value(call.units(), "METERS", working.command, call.menu.meters_per_unit);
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
  menu.input_name = working.command;
  call.units().rewind(call.location_unit);
  call.units().close(call.location_unit);
  command::FILEC(call.context, call.location_unit, "OLD", menu.input_name, call.out, working.status);
  menu.input_name = working.status != 0 ? not_established_name() : io::fit(menu.input_name, 80);
}

void connect_output(HomeCall& call, Working& working) {
  HomeRangeMenu& menu = call.menu;
  menu.output_name = working.command;
  if (menu.result_written) {
    call.units().endfile(call.result_unit);
    call.units().rewind(call.result_unit);
    call.units().close(call.result_unit);
    menu.result_written = false;
  }
  command::FILEC(call.context, call.result_unit, menu.append ? "MOD" : "NEW", menu.output_name,
               call.out, working.status);
  menu.output_name = working.status != 0 ? not_established_name() : io::fit(menu.output_name, 80);
}

void leave(HomeCall& call) {
  call.units().rewind(call.result_unit);
  call.units().close(call.result_unit);
  call.units().rewind(call.location_unit);
  call.units().close(call.location_unit);
  call.menu.result_written = false;
}

}  // namespace

void HMRCTL(command::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t unit9,
            int32_t unit10, int16_t* scratch, float* points, int32_t capacity, float* coordinates,
            int32_t coordinate_capacity, HomeRangeMenu& menu, records::SegmentReader& reader) {
  HomeCall call{context, IDEBUG,      in,          out,
                unit9,   unit10,      scratch,     points,
                capacity, coordinates, coordinate_capacity, menu,
                reader};
  Working working;
  for (;;) {
    if (working.pause) {
      call.say(" ");
      call.say(" " + command::bold("Hit Enter to continue"));
      working.end_of_file_count = 0;
      working.pause = false;
      std::string ignored;
      if (call.units().read(in, ignored) != 0) {
        if (end_of_input(call, working)) return;
        continue;
      }
    }
    if (working.pending[0] == ' ') {
      show_menu(call);
      if (call.units().read(in, working.pending) != 0) {
        working.pending = blank_line();
        if (end_of_input(call, working)) return;
        continue;
      }
      working.pending = io::fit(working.pending, 80);
      command::UPCASE(working.pending, LINE);
    }
    next_command(working);

    std::string word;
    int16_t length = 0;
    command::NXTWRD(working.command, word, LINE, length);
    if (word[0] == ' ') continue;

    switch (find_command(word, length)) {
      case Command::APPEND:
        menu.append = working.command[0] == 'Y';
        break;
      case Command::STARTING:
        menu.starting_point = whole_number(
            command::parm_value(call.units(), "SPOINT", working.command, float(menu.starting_point)));
        break;
      case Command::ENDING:
        menu.ending_point = whole_number(
            command::parm_value(call.units(), "EPOINT", working.command, float(menu.ending_point)));
        break;
      case Command::METERS:
        set_meters(call, working);
        break;
      case Command::COMMENT:
        menu.comments_printed = working.command[0] == 'Y';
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
        working = Working{};
        break;
    }
  }
}

}  // namespace quorvex::homerange
