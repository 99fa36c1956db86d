/*
 * Builds and writes the console text that menus share, wrapping words in escape sequences, and
 * hands the terminal to the interpreter for a while.
 */
#include "command/screen.hpp"

#include "io/edit.hpp"

namespace quorvex::command {

std::string bold(std::string_view text) {
  std::string out(ESC_BOLD);
  out += text;
  out += ESC_NORMAL;
  return out;
}

// Where the purpose text starts: the carriage control and a command word of 13 columns.
constexpr std::size_t PURPOSE_COLUMN = 15;

std::string menu_line(std::string_view bold_part, std::string_view rest, std::string_view purpose,
                      std::size_t value_column, std::string_view value) {
  std::string shown = " " + std::string(bold_part) + std::string(rest);
  // Pads or cuts to 14 characters, so a word longer than 13 loses its end and the purpose still
  // starts in column 15.
  shown.resize(PURPOSE_COLUMN - 1, ' ');
  shown += purpose;
  // With `value_column` 40 the text is filled to 39 characters; a longer text is not cut and the
  // value follows it directly.
  if (value_column > 0 && shown.size() < value_column - 1) shown.resize(value_column - 1, ' ');
  shown += value;
  // The same text with the bold letters marked.
  return " " + bold(bold_part) + shown.substr(1 + bold_part.size());
}

void CLRSCR(io::Units& units, int32_t) {
  units.write(io::SCREEN, " " + std::string(ESC_CLEAR));
}

int16_t XDOS(Context& context, int32_t out) {
  context.units.write(out, " Type " + bold("EXIT") + " to return to QUORVEX ");
  // Done before the interpreter starts, since a shell writes to the terminal itself and not
  // through the units.
  context.units.console().end_line();
  int status = context.interpreter.run();
  context.units.write(out, " return code = " + io::format_integer(status, 5));
  return int16_t(status);
}

int pause(io::Units& units, int32_t in, int32_t out, char control, std::string_view text) {
  units.write(out, std::string(1, control) + bold(text));
  std::string line;
  return units.read(in, line);
}

}  // namespace quorvex::command
