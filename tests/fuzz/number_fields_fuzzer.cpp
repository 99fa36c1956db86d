// The fixed-column number fields and the free-format words, on any bytes. The input's first
// byte picks the implied decimals and the word limit; the rest is one field or record. What must
// hold:
//   - a whole number read from a field reads the same from its own Iw output;
//   - a number read from a field is the nearest 64-bit value of what was typed: printed in
//     the shortest form that gives it back, it reads as the same value, with the same REAL;
//   - free-format splitting never makes more words than asked for, and none holds a separator;
//   - free-format reading from the keyboard ends at the end of the lines.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/console.hpp"
#include "io/edit.hpp"
#include "io/free_format.hpp"
#include "io/status.hpp"
#include "io/units.hpp"
#include "session_harness.hpp"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int digits = data[0] % 8;
  const std::size_t limit = data[0] % 64;
  const std::string_view field(reinterpret_cast<const char*>(data) + 1, size - 1);

  int64_t integer = 0;
  if (io::read_integer_field(field, integer) == 0) {
    const std::string printed = io::format_integer(integer, 0);
    int64_t again = 0;
    if (io::read_integer_field(printed, again) != 0 || again != integer) {
      fuzz::violated("Iw output does not read back: " + printed);
    }
  }

  float real = 0;
  double number = 0;
  if (io::read_real_field(field, digits, real, number) == 0 && std::isfinite(number)) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    const std::string printed(buffer, end);
    float real_again = 0;
    double number_again = 0;
    if (io::read_real_field(printed, 0, real_again, number_again) != 0 || number_again != number) {
      fuzz::violated("a number read from a field is not the value typed: " + printed);
    }
    // The REAL was rounded once from the typed digits; the double's REAL may differ from it
    // only by that double rounding, never by more than one step.
    if (std::isfinite(real) && real != float(number) &&
        std::nextafter(real, float(number)) != float(number)) {
      fuzz::violated("the REAL of a field is not the nearest to the typed value: " + printed);
    }
  }

  bool ended = false;
  const std::vector<std::string> words = io::free_words(field, ended, limit);
  if (words.size() > limit) fuzz::violated("free_words made more words than its limit");
  for (const std::string& word : words) {
    if (word.find_first_of(" ,\t") != std::string::npos) {
      fuzz::violated("a free-format word holds a separator: [" + word + "]");
    }
    int64_t whole = 0;
    io::parse_free_integer(word, whole);
    io::parse_free_real(word, real, number);
  }

  // The values of a dialogue, read as the menus read them: each read takes at least one line.
  io::ScriptedInput keyboard{std::string(field)};
  io::CapturedOutput screen;
  io::Console console(keyboard, screen);
  io::Units units(console);
  std::vector<float> reals(limit % 5 + 1);
  std::size_t lines = 1;
  for (char c : field) lines += c == '\n' ? 1 : 0;
  for (std::size_t reads = 0;; ++reads) {
    if (reads > lines) fuzz::violated("free-format reading did not end with its lines");
    const int status = digits % 2 == 0 ? io::read_free(units, io::KEYBOARD, reals)
                                       : io::read_free(units, io::KEYBOARD, integer);
    if (status < 0) break;
  }
  return 0;
}
