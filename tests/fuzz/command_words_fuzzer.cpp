// The words of a typed menu line: NXTWRD, the command match rule, the semicolon rule and PARM,
// on any line. What must hold:
//   - taking words off a line ends within its columns, each word is unbroken by blanks, and
//     the typed and upper-cased copies of the line stay alike (the one the upper case of the
//     other) through every step, so a file named in a line keeps its place and spelling;
//   - a word matches a keyword exactly when it is a prefix of it;
//   - PARM finds a whole number typed after "KEY=" exactly, and survives any string size.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "command/parameter_value.hpp"
#include "command/words.hpp"
#include "io/console.hpp"
#include "io/edit.hpp"
#include "io/units.hpp"
#include "session_harness.hpp"

using namespace quorvex;

namespace {

void check_alike(const command::TypedLine& line, const char* step) {
  std::string upper = line.typed;
  command::UPCASE(upper, int16_t(upper.size()));
  if (upper != line.upper) {
    fuzz::violated(std::string("the typed and upper-cased lines differ after ") + step);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int16_t NW = 0;
  std::memcpy(&NW, data, 2);
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

  command::TypedLine line;
  line.take(io::fit(text, 80));
  check_alike(line, "take");
  std::string word;
  int16_t WLEN = 0;
  int words = 0;
  for (;;) {
    command::NXTWRD(line, word, 80, WLEN);
    check_alike(line, "NXTWRD");
    if (WLEN == 0) break;
    if (++words > 40) fuzz::violated("NXTWRD took more than 40 words off 80 columns");
    if (WLEN < 0 || WLEN > 80 || word.size() != 80) fuzz::violated("NXTWRD gave a bad word length");
    if (word.find(' ') < std::size_t(WLEN) ||
        word.find_first_not_of(' ', std::size_t(WLEN)) != std::string::npos) {
      fuzz::violated("the word from NXTWRD is not its WLEN characters, blank-padded");
    }
    for (std::string_view keyword : {"TRIANGULATE", "STATXY", "S", ""}) {
      const std::string_view typed(word.data(), std::size_t(WLEN));
      const bool prefix =
          typed.size() <= keyword.size() && keyword.substr(0, typed.size()) == typed;
      if (command::command_matches(keyword, word, WLEN) != prefix) {
        fuzz::violated("the command match rule is not the prefix rule");
      }
    }
    command::TypedLine value_text, pending;
    command::TypedLine copy = line;
    command::split_at_semicolon(copy, value_text, pending);
    check_alike(value_text, "the semicolon rule (value text)");
    check_alike(pending, "the semicolon rule (pending line)");
  }

  io::ScriptedInput keyboard("");
  io::CapturedOutput screen;
  io::Console console(keyboard, screen);
  io::Units units(console);
  command::PARM(units, text, NW, "SCALE   ", 1.0f);
  command::PARM(units, text, NW, "  ", 1.0f);
  std::vector<int32_t> packed(text.size() / 4);
  if (!packed.empty()) std::memcpy(packed.data(), text.data(), packed.size() * 4);
  command::PARM(units, packed, NW, "OX      ", 0.0f);
  command::parm_value(units, "OY", text, 0.0f);

  // A whole number after the key is found exactly.
  const int32_t whole = int32_t(uint16_t(NW)) % 100000;
  const std::string typed = "OX=" + std::to_string(whole) + " " + std::string(text.substr(0, 40));
  if (command::PARM(units, typed, -20, "OX      ", -1.0f) != float(whole)) {
    fuzz::violated("PARM did not find OX=" + std::to_string(whole));
  }
  return 0;
}
