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

// True when two connected units name the same file (by any path to it).
bool same_file(io::Units& units, int32_t a, int32_t b);

// The closing lines of a procedure: two empty lines, `ended`, two empty lines, the bold
// "Hit Enter to continue", and one line read (an end of file is cleared).
void end_procedure(io::Units& units, int32_t in, int32_t out, std::string_view ended);

}  // namespace quorvex::command
