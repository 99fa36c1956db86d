/*
 * Shows the title, then repeats one cycle: draw the menu, read a line, match its first word
 * against the keyword table and run the chosen procedure. The procedures work on tables and
 * settings that Run keeps, so what one leaves there outlasts its return to the menu. The cycle
 * ends on RETURN, STOP or QUIT, on a second end of input in a row, or on an input error, and each
 * of these leaves through shutdown.
 */
#include "program/main_menu.hpp"

#include "command/end_of_input.hpp"
#include "command/keywords.hpp"
#include "command/screen.hpp"
#include "command/words.hpp"
#include "io/edit.hpp"
#include "records/observation.hpp"
#include "sorting/menu.hpp"
#include "sorting/record_sort.hpp"
#include "stations/menu.hpp"
#include "stations/station_match.hpp"

namespace quorvex::program {

using namespace command;

namespace {

constexpr int32_t IN = io::KEYBOARD;
// This is also the value IDEBUG takes when debugging is on, so it must differ from 0, which means
// off.
constexpr int32_t OUT = io::SCREEN;

// NONE stands for a word that fits no keyword and has no row in DISPATCH.
enum class Command { DEBUG, SORT, STATXY, HOME, PLOT, TRIANGULATE, XDOS, RETURN, STOP, QUIT, NONE };

// The keywords in the order they are tested: the first that the typed word selects wins.
constexpr Keyword<Command> DISPATCH[] = {
    {"DEBUG", Command::DEBUG}, {"SORT", Command::SORT},     {"STATXY", Command::STATXY},
    {"HOME", Command::HOME},   {"PLOT", Command::PLOT},     {"TRIANGULATE", Command::TRIANGULATE},
    {"XDOS", Command::XDOS},   {"RETURN", Command::RETURN}, {"STOP", Command::STOP},
    {"QUIT", Command::QUIT},
};

void write(Run& run, std::string_view record) {
  run.units.write(OUT, record);
}

// The warning goes out before the clear: a terminal that obeys the clear wipes it at once, so it
// stays readable where the escape sequences have no effect.
void warning_and_title(Run& run) {
  write(run, " ");
  write(run, " IF YOU CAN READ THIS, YOU MUST EXIT QUORVEX AND ADD");
  write(run, " device=ansi.sys TO YOUR CONFIG.SYS FILE. READ THE DOCUMENTATION!");
  CLRSCR(run.units, 0);
  for (int i = 0; i < 3; ++i) write(run, " ");
  write(run, std::string(25, ' ') + std::string(ESC_GREEN) + "QUORVEX" + std::string(ESC_NORMAL) +
                 "  v09.89");
  for (int i = 0; i < 4; ++i) write(run, " ");
  write(run, "                  Analysis of wildlife radio-telemetry field data");
  write(run, "           sorting, stations, triangulation, home ranges and plots");
  write(run, " ");
  write(run, "                        The QUORVEX field biology team");
  for (int i = 0; i < 3; ++i) write(run, " ");
  write(run, " " + bold("Hit Enter to continue."));
  write(run, " ");
}

void draw_menu(Run& run) {
  CLRSCR(run.units, 0);
  write(run, " ********************  QUORVEX  MAIN MENU       V092889");
  write(run, " ");
  write(run, " ");
  write(run, run.context.IDEBUG == 0 ? " PRINTING DEBUGGING MESSAGES SET    OFF"
                                     : " PRINTING DEBUGGING MESSAGES SET    ON");
  write(run, " ");
  write(run, " PROCEDURES AVAILABLE: ");
  write(run, " ");
  write(run, command::menu_line("SO", "rt", "SORT UP TO 1000 FIELD OBSERVATION RECORDS "));
  write(run, command::menu_line("ST", "atxy", "MATCH OBSERVATION RECORDS WITH STATIONS"));
  write(run, command::menu_line("T", "riangulate", "PROCESS OBSERVATION RECORDS"));
  write(run, command::menu_line("H", "ome", "COMPUTE HOME RANGE FROM DATA IN A FILE"));
  write(run, command::menu_line("P", "lot", "PLOT LINE OR POINT FILES"));
  write(run, command::menu_line("D", "ebug", "(ON/OFF)  PROGRAMMERS DEBUGGING"));
  write(run, " ");
  write(run, command::menu_line("X", "dos", "TEMPORARILY EXIT TO DOS"));
  write(run, command::menu_line("R", "eturn", "END PROGRAM EXECUTION"));
}

// Closes the units that dispatch hands to the procedures, 8, 9, 10 and 50, so a procedure given a
// new unit number needs it added here. The status is 0 for each way out of the menu, input error
// included.
int shutdown(Run& run) {
  write(run, " (QUORVEX) -- PROGRAM EXECUTION TERMINATING.");
  for (int32_t unit : {8, 10, 9, 50}) run.units.close(unit);
  write(run, " Stop - Program terminated.");
  run.console.end_line();
  return 0;
}

// The end of the keyboard: the first time, the menu is drawn again; the second time in a row
// the run ends. Returns true when the run must end.
bool end_of_input(Run& run, EndOfInput& end_of_file) {
  if (!end_of_file.second_in_a_row(run.units, IN)) return false;
  write(run, " ");
  write(run, " ");
  write(run, " END OF FILE REACHED ON COMMAND INPUT");
  return true;
}

void input_error(Run& run, int status) {
  write(run, " (QUORVEX) -- INPUT ERROR ON UNIT" + io::format_integer(IN, 3) +
                 ".  ERROR CODE =" + io::format_integer(status, 5));
}

void dispatch(Run& run, Command command, std::string& line) {
  switch (command) {
    case Command::DEBUG:
      // The test looks at what NXTWRD left in the line, already in capitals, and at its first two
      // characters: ON stores the screen unit, while OFF or nothing stores 0.
      run.context.IDEBUG = line.compare(0, 2, "ON") == 0 ? OUT : 0;
      break;
    case Command::SORT:
      sorting::SRTCTL(run.context, 9, 10);
      break;
    case Command::STATXY:
      stations::STXCTL(run.context, 8, 9, 10);
      break;
    case Command::HOME:
      homerange::HMRCTL(run.context, 9, 10, run.tables, run.home_range, run.segment_reader,
                        run.screen);
      break;
    case Command::PLOT:
      plot::PLTCTL(run.context, 9, 50, run.tables, run.plot, run.segment_reader, run.plot_devices);
      break;
    case Command::TRIANGULATE:
      triangulation::TRICTL(run.context, 8, records::observation_format(), 10, run.tables.points,
                            run.triangulation);
      break;
    case Command::XDOS:
      run.xdos_return_code = XDOS(run.context, OUT);
      break;
    default:
      break;
  }
}

}  // namespace

int main_program(Run& run) {
  EndOfInput end_of_file;
  std::string line;

  warning_and_title(run);
  int status = run.units.read(IN, line);
  // A first end of input here falls through to the menu, as if Enter had been hit. Another at the
  // menu prompt is then the second in a row and ends the run.
  if (status < 0 && end_of_input(run, end_of_file)) return shutdown(run);
  if (status > 0) {
    input_error(run, status);
    return shutdown(run);
  }

  // False for one pass after an unknown word, because draw_menu clears the screen and would wipe
  // the message.
  bool redraw = true;
  for (;;) {
    if (redraw) {
      draw_menu(run);
    }
    redraw = true;
    write(run, " ");
    write(run, " ");
    write(run, " ENTER THE NAME OF THE DESIRED PROCEDURE.  ");
    status = run.units.read(IN, line);
    if (status < 0) {
      if (end_of_input(run, end_of_file)) return shutdown(run);
      continue;
    }
    if (status > 0) {
      input_error(run, status);
      return shutdown(run);
    }
    // Capitals come first, so that the keywords and the ON of DEBUG match however they were typed.
    UPCASE(line, 80);
    // A line was read, so ends of input are counted afresh: two of them stop the run only with no
    // line between them.
    end_of_file.clear();
    std::string word;
    int16_t length = 0;
    NXTWRD(line, word, 80, length);
    // A blank line holds no word. Since redraw is true again by now, the menu is drawn anew
    // without a message.
    if (word[0] == ' ') continue;

    // Table order decides between keywords that share a beginning: STATXY stands before STOP, so
    // an ST that fits both runs STATXY.
    Command command = find_keyword<Command>(DISPATCH, word, length, Command::NONE);
    // The ending words are caught here because dispatch returns nothing that could end the loop;
    // its default case would ignore them.
    if (command == Command::RETURN || command == Command::STOP || command == Command::QUIT) {
      return shutdown(run);
    }
    if (command == Command::NONE) {
      write(run, " COMMAND NOT RECOGNIZED. PLEASE RE-ENTER.");
      redraw = false;
      continue;
    }
    dispatch(run, command, line);
  }
}

}  // namespace quorvex::program
