/*
 * Builds debugging text in memory and hands it to unit IDEBUG one line at a time. debug_row and
 * debug_line test the switch before they format, so a run without debugging pays only for the test
 * and the values passed in.
 */
#include "triangulation/diagnostics.hpp"

#include "io/edit.hpp"

namespace quorvex::triangulation {

std::string debug_text(std::string_view text, std::initializer_list<DebugValue> values) {
  std::string line(text);
  for (const DebugValue& value : values) {
    line += ' ';
    // Both flags are false for a REAL, which is why it falls to the last branch.
    if (value.is_letter) {
      line += value.letter;
    } else if (value.is_whole) {
      line += std::to_string(value.whole);
    } else {
      std::string number = io::format_fixed(value.real, 14, 3);
      // The 14-column field is cut to its first nonblank so that values stay one blank apart; an
      // all-blank field starts at 0, since substr throws on npos.
      line += number.substr(
          number.find_first_not_of(' ') == std::string::npos ? 0 : number.find_first_not_of(' '));
    }
  }
  return line;
}

std::string row_text(records::ConstRow row) {
  return io::format_record("(F7.0,F9.0,F6.0,F8.0,F5.0,F7.3,F5.0,F5.0)",
                           {double(row[0]), double(row[1]), double(row[2]), double(row[3]),
                            double(row[4]), double(row[5]), double(row[6]), double(row[7])});
}

void debug_row(const io::Diagnostics& diagnostics, std::string_view label, records::ConstRow row) {
  if (detailed_debugging(diagnostics.IDEBUG))
    diagnostics.units.write(diagnostics.IDEBUG, std::string(label) + row_text(row));
}

void debug_line(const io::Diagnostics& diagnostics, std::string_view text,
                std::initializer_list<DebugValue> values) {
  if (detailed_debugging(diagnostics.IDEBUG))
    diagnostics.units.write(diagnostics.IDEBUG, debug_text(text, values));
}

}  // namespace quorvex::triangulation
