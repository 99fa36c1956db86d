#include "command/file_connection.hpp"

#include "command/words.hpp"
#include "io/edit.hpp"

namespace quorvex::command {

namespace {

std::string without_trailing_blanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// A blank name: the next unused word of the command line, else the user is asked on the
// console until the answer is not blank. Returns false at an end of file or read error.
bool name_for_blank(Context& context, int32_t UNIT, int32_t MSGUNIT, std::string& name) {
  if (context.next_name < context.command_line.size()) {
    name = context.command_line[context.next_name++];
    if (!without_trailing_blanks(name).empty()) return true;
  }
  for (;;) {
    context.units.write(MSGUNIT, " File name missing or blank - please enter file name");
    context.units.write(MSGUNIT, " UNIT" + io::format_integer(UNIT, 3) + "? ");
    std::string answer;
    if (context.units.read(io::KEYBOARD, answer) != 0) return false;
    name = without_trailing_blanks(answer);
    std::size_t first = name.find_first_not_of(' ');
    if (first != std::string::npos) {
      name = name.substr(first);
      return true;
    }
  }
}

}  // namespace

io::OpenMode open_mode(std::string_view MODE) {
  if (MODE.substr(0, 3) == "OLD") return io::OpenMode::in_place;
  if (MODE.substr(0, 3) == "MOD") return io::OpenMode::append;
  return io::OpenMode::replace;
}

std::string write_open_failure(io::Units& units, int32_t MSGUNIT, int32_t UNIT,
                               std::string_view FNAME, int32_t IERR) {
  std::string text = " (FILEC) --  OPEN FOR UNIT" + io::format_integer(UNIT, 3) +
                     " FAILED.  CODE=" + io::format_integer(IERR, 4) + "  " + io::fit(FNAME, 80);
  units.write(MSGUNIT, text);
  return text;
}

bool is_not_established(std::string_view name) {
  return name.substr(0, 15) == "NOT ESTABLISHED";
}

void FILEC(Context& context, int32_t UNIT, std::string_view MODE, std::string& FNAME,
           int32_t MSGUNIT, int32_t& IERR) {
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
  std::string name = without_trailing_blanks(typed);
  if (without_trailing_blanks(FNAME).empty()) {
    if (!name_for_blank(context, UNIT, MSGUNIT, name)) {
      IERR = io::END_OF_FILE;
      fail(" (FILEC) --  OPEN FOR UNIT" + io::format_integer(UNIT, 3) +
           " FAILED.  CODE=" + io::format_integer(IERR, 4) + "  " + io::fit("", 80));
      return;
    }
    FNAME = name;
    typed = name;
  }
  int status = context.units.open(UNIT, name, open_mode(MODE));
  if (status != 0) {
    IERR = status;
    fail(" (FILEC) --  OPEN FOR UNIT" + io::format_integer(UNIT, 3) +
         " FAILED.  CODE=" + io::format_integer(IERR, 4) + "  " + io::fit(FNAME, 80));
  }
}

}  // namespace quorvex::command
