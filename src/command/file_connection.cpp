/*
 * Connects a numbered unit to a disk file for the menus. FILEC checks the unit number, obtains a
 * name when FNAME is blank, turns the mode word into an open mode and opens the unit; the outcome
 * comes back in IERR, 0 meaning success. Successive blank names share the context's position in
 * the command line, so the order of calls decides which word each gets.
 */
#include "command/file_connection.hpp"

#include "command/words.hpp"
#include "io/edit.hpp"

namespace quorvex::command {

namespace {

// A blank name: the next unused word of the command line, else the user is asked on the
// console until the answer is not blank. Returns false at an end of file or read error.
bool name_for_blank(Context& context, int32_t UNIT, int32_t MSGUNIT, std::string& name) {
  // With the words a.dat and b.dat, the first blank name takes a.dat, the second b.dat and the
  // third is asked for. A blank word is used up too, and leads to the question rather than to the
  // next word.
  if (context.next_name < context.command_line.size()) {
    name = context.command_line[context.next_name++];
    if (!io::without_trailing_blanks(name).empty()) return true;
  }
  for (;;) {
    context.units.write(MSGUNIT, " File name missing or blank - please enter file name");
    context.units.write(MSGUNIT, " UNIT" + io::format_integer(UNIT, 3) + "? ");
    std::string answer;
    if (context.units.read(io::KEYBOARD, answer) != 0) return false;
    name = io::without_trailing_blanks(answer);
    std::size_t first = name.find_first_not_of(' ');
    if (first != std::string::npos) {
      name = name.substr(first);
      return true;
    }
  }
}

}  // namespace

// Only the first three characters count, in capitals; any other word, a blank one included,
// replaces the file.
io::OpenMode open_mode(std::string_view MODE) {
  if (MODE.substr(0, 3) == "OLD") return io::OpenMode::in_place;
  if (MODE.substr(0, 3) == "MOD") return io::OpenMode::append;
  return io::OpenMode::replace;
}

std::string open_failure_text(int32_t UNIT, std::string_view FNAME, int32_t IERR) {
  return " (FILEC) --  OPEN FOR UNIT" + io::format_integer(UNIT, 3) +
         " FAILED.  CODE=" + io::format_integer(IERR, 4) + "  " + io::fit(FNAME, 80);
}

std::string write_open_failure(io::Units& units, int32_t MSGUNIT, int32_t UNIT,
                               std::string_view FNAME, int32_t IERR) {
  std::string text = open_failure_text(UNIT, FNAME, IERR);
  units.write(MSGUNIT, text);
  return text;
}

bool is_not_established(std::string_view name) {
  return name.substr(0, NOT_ESTABLISHED.size()) == NOT_ESTABLISHED;
}

std::string not_established(std::size_t width) {
  return io::fit(NOT_ESTABLISHED, width);
}

void FILEC(Context& context, int32_t UNIT, std::string_view MODE, std::string& FNAME,
           int32_t MSGUNIT, int32_t& IERR) {
  // A copy, because the longer FILEC takes both names by reference and may assign to each.
  std::string typed = FNAME;
  FILEC(context, UNIT, MODE, FNAME, typed, MSGUNIT, IERR);
}

void FILEC(Context& context, int32_t UNIT, std::string_view MODE, std::string& FNAME,
           std::string& typed, int32_t MSGUNIT, int32_t& IERR, std::string* message) {
  auto fail = [&](std::string text) {
    context.units.write(MSGUNIT, text);
    if (message != nullptr) *message = std::move(text);
  };
  if (message != nullptr) message->clear();
  if (UNIT < 1 || UNIT > 99) {
    fail(" (FILEC)  -- UNIT NUMER" + io::format_integer(UNIT, 4) + " IS OUT OF RANGE 1-99");
    IERR = UNIT_OUT_OF_RANGE;
    return;
  }
  IERR = 0;
  std::string name = io::without_trailing_blanks(typed);
  // FNAME decides whether a name is missing, but the name opened comes from typed, so both are set
  // once one is obtained.
  if (io::without_trailing_blanks(FNAME).empty()) {
    if (!name_for_blank(context, UNIT, MSGUNIT, name)) {
      IERR = io::END_OF_FILE;
      fail(open_failure_text(UNIT, "", IERR));
      return;
    }
    FNAME = name;
    typed = name;
  }
  int status = context.units.open(UNIT, name, open_mode(MODE));
  if (status != 0) {
    IERR = status;
    fail(open_failure_text(UNIT, FNAME, IERR));
  }
}

}  // namespace quorvex::command
