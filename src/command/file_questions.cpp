/*
 * Gets file names from the user and connects them to units, and handles the end of a run that
 * writes a file. The comparison of an output with an input works on units, so both are connected
 * before it is made, and an output is closed only after its last record. Details of a failure go
 * to the `out` unit, while the caller gets just a flag or a status.
 */
#include "command/file_questions.hpp"

#include <string>

#include "command/file_connection.hpp"
#include "command/screen.hpp"
#include "io/edit.hpp"

namespace quorvex::command {

bool ask_and_connect(command::Context& context, int32_t in, int32_t out, int empty_lines,
                     std::string_view prompt, int32_t unit, std::string_view mode) {
  for (int i = 0; i < empty_lines; ++i) context.units.write(out, " ");
  context.units.write(out, prompt);
  std::string line;
  if (context.units.read(in, line) != 0) return false;
  // The whole typed line is the name: a path longer than 40 characters must not be cut to
  // another file's name.
  std::size_t start = line.find_first_not_of(' ');
  // A blank line gives an empty name, which FILEC fills from the command line or by asking again.
  std::string name = start == std::string::npos ? std::string() : line.substr(start);
  int32_t error = 0;
  command::FILEC(context, unit, mode, name, out, error);
  return error == 0;
}

bool refuse_same_file(io::Units& units, int32_t out, std::string_view routine, int32_t output,
                      std::string_view output_name, int32_t input, std::string_view input_name) {
  // The units decide; the two names only fill the message.
  if (!units.same_file(output, input)) return false;
  units.write(out, " (" + std::string(routine) + ") -- THE OUTPUT FILE " +
                       io::without_trailing_blanks(output_name) + " IS THE INPUT FILE " +
                       io::without_trailing_blanks(input_name) + "; NOTHING IS WRITTEN.");
  return true;
}

int close_output(io::Units& units, int32_t out, std::string_view routine, int32_t unit,
                 std::string_view kept) {
  // Taken while the unit is still connected, because the message after the close needs it.
  const std::string path = units.path(unit);
  const int status = units.close(unit);
  if (status != 0) {
    units.write(out, " (" + std::string(routine) + ") -- WRITING " + path +
                         " FAILED: " + io::status_message(status) + ".");
    units.write(out, " (" + std::string(routine) + ") -- " + std::string(kept));
  }
  return status;
}

void end_procedure(io::Units& units, int32_t in, int32_t out, std::string_view ended) {
  units.write(out, " ");
  units.write(out, " ");
  units.write(out, ended);
  units.write(out, " ");
  units.write(out, " ");
  // Any nonzero read status rewinds `in`, not just an end of file.
  if (pause(units, in, out, ' ') != 0) units.rewind(in);
}

}  // namespace quorvex::command
