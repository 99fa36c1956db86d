// The file questions that SORT and STATXY ask: a prompt, a typed name, FILEC.
#pragma once

#include <cstdint>
#include <string_view>

#include "command/context.hpp"

namespace quorvex::command {

// Writes `empty_lines` empty lines and the prompt, reads a file name (leading blanks are not
// part of it) and connects it to `unit` with FILEC. False when the keyboard ended or failed, or
// FILEC could not connect the file (it has said why).
bool ask_and_connect(command::Context& context, int32_t in, int32_t out, int empty_lines,
                     std::string_view prompt, int32_t unit, std::string_view mode);

// The refusal of a run whose output file is one of its input files (reading a file while it is
// written over would destroy it): when the connected units `output` and `input` are the same
// file, writes " (ROUTINE) -- THE OUTPUT FILE <output_name> IS THE INPUT FILE <input_name>;
// NOTHING IS WRITTEN." on `out` and returns true.
bool refuse_same_file(io::Units& units, int32_t out, std::string_view routine, int32_t output,
                      std::string_view output_name, int32_t input, std::string_view input_name);

// Closes an output unit and reports a failure of any write, flush, end-file or close since it was
// connected: " (ROUTINE) -- WRITING <file> FAILED: <the system's message>." and then `kept`, a
// line that says what the file holds now. Returns the status of the close (0: all was written).
int close_output(io::Units& units, int32_t out, std::string_view routine, int32_t unit,
                 std::string_view kept);

// The closing lines of a procedure: two empty lines, `ended`, two empty lines, the bold
// "Hit Enter to continue", and one line read (an end of file is cleared).
void end_procedure(io::Units& units, int32_t in, int32_t out, std::string_view ended);

}  // namespace quorvex::command
