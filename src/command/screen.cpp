#include "command/screen.hpp"

#include "io/edit.hpp"

namespace quorvex::command {

std::string bold(std::string_view text) {
  std::string out(ESC_BOLD);
  out += text;
  out += ESC_NORMAL;
  return out;
}

void CLRSCR(io::Units& units, int32_t) {
  units.write(io::SCREEN, " " + std::string(ESC_CLEAR));
}

int16_t XDOS(Context& context, int32_t out) {
  context.units.write(out, " Type " + bold("EXIT") + " to return to QUORVEX ");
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
