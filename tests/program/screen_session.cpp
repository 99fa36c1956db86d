// A test-only program that drives the graphics screen with typed lines, through the program's own
// start, console and display, for the terminal tests. One command a line:
//   GRAFON, GRAFOF, LINE X1 Y1 X2 Y2 (PIXLIN in colour 1), PROMPT TEXT (the record that puts
//   TEXT on the text line of row 1, as the contour and plot prompts do), XDOS, RAISE SIGNAL
//   (the signal sent to the program), STOP.
// An end of input ends the session with the program's last records, graphics mode left as it is.
#include <csignal>
#include <sstream>
#include <string>

#include "command/screen.hpp"
#include "program/start.hpp"

namespace {

using namespace quorvex;

int session(program::Run& run) {
  std::string line;
  for (;;) {
    if (!run.screen.graphics()) run.units.write(io::SCREEN, " SCREEN SESSION> ");
    if (run.units.read(io::KEYBOARD, line) != 0) break;
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "GRAFON") {
      run.screen.GRAFON();
    } else if (command == "GRAFOF") {
      run.screen.GRAFOF();
    } else if (command == "LINE") {
      int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      words >> x1 >> y1 >> x2 >> y2;
      run.screen.PIXLIN(x1, y1, x2, y2, 1);
    } else if (command == "PROMPT") {
      std::string text;
      std::getline(words >> std::ws, text);
      text.erase(text.find_last_not_of(' ') + 1);
      run.units.write(io::SCREEN, " \x1b[1;1f " + command::bold(text));
    } else if (command == "XDOS") {
      command::XDOS(run.context, io::SCREEN);
    } else if (command == "RAISE") {
      int signal_number = 0;
      words >> signal_number;
      std::raise(signal_number);
    } else if (command == "STOP") {
      break;
    }
  }
  run.units.write(io::SCREEN, " Stop - Program terminated.");
  run.console.end_line();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return program::start(argc, argv, session);
}
