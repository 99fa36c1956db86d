// FILEC: connects a file name to a unit, with the program's messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "command/context.hpp"
#include "io/units.hpp"

namespace quorvex::command {

constexpr int32_t UNIT_OUT_OF_RANGE = 91;

// How FILEC's MODE connects a file: "OLD" is an input, read where it stands; "MOD" is an output
// extended after its last record; any other mode ("NEW", "F80") is an output that a run writes
// from its start, replaced as a whole only when the run's records are complete. Outputs that
// may not be written are refused at once.
io::OpenMode open_mode(std::string_view MODE);

// Connects FNAME (trailing blanks dropped) to UNIT, creating a missing file, as open_mode says.
// IERR: 0 connected, 91 unit outside 1-99, else the system's error number (the message names it).
// A blank FNAME takes the next unused word of the program's command line, else is asked for on
// the console; FNAME then holds the name used.
void FILEC(Context& context, int32_t UNIT, std::string_view MODE, std::string& FNAME,
           int32_t MSGUNIT, int32_t& IERR);

// FILEC for a name that a menu has upper-cased: FNAME is the name as the menu shows it and names
// the file in the messages; `typed` is the same name as the user typed it, which an existing
// file is looked up by (blind to case) and a missing one is created under. A blank FNAME sets
// both to the name used. When `message` is given it receives the failure message that FILEC
// wrote (empty when connected), so that a menu can show it again after clearing the screen.
void FILEC(Context& context, int32_t UNIT, std::string_view MODE, std::string& FNAME,
           std::string& typed, int32_t MSGUNIT, int32_t& IERR, std::string* message = nullptr);

// FILEC's message for a connection of FNAME to UNIT that failed with code IERR, written to
// MSGUNIT: " (FILEC) --  OPEN FOR UNIT" I3 " FAILED.  CODE=" I4, two blanks and the name in 80
// columns. For connections that a menu makes without FILEC (the plot output). Returns the text.
std::string write_open_failure(io::Units& units, int32_t MSGUNIT, int32_t UNIT,
                               std::string_view FNAME, int32_t IERR);

// The connected-file name a menu shows when nothing is connected.
inline constexpr std::string_view NOT_ESTABLISHED = "NOT ESTABLISHED";
// True when a stored name begins with "NOT ESTABLISHED" (the first 15 characters compared).
bool is_not_established(std::string_view name);
// "NOT ESTABLISHED" blank-padded to a menu's name field of `width` characters.
std::string not_established(std::size_t width);

}  // namespace quorvex::command
