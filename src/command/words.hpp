// Taking typed lines apart: upper-casing, the first word, the command match rule, the
// semicolon rule of the triangulation menu and the command queue of the plot menu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::command {

// Converts LINE(1:N) to capitals in place; only the letters a to z change. N <= 0: nothing.
void UPCASE(std::string& line, int16_t N);

// Takes the first word off LINE(1:N): WORD receives it (blank-padded to N), WLEN its length, and
// LINE is shifted left to start at the next word; column N never carries a character forward.
// A blank line leaves WORD blank and WLEN 0.
void NXTWRD(std::string& line, std::string& word, int16_t N, int16_t& WLEN);

// True when the first WLEN characters of `word` are a prefix of `keyword` (the keyword itself
// included); a longer word never matches.
bool command_matches(std::string_view keyword, std::string_view word, int16_t WLEN);

// The semicolon rule: after the command word is taken off `line`, the rest up to the first ";"
// becomes the value text (80 characters), what follows the ";" becomes the pending line, and
// `line` is cleared.
void split_at_semicolon(std::string& line, std::string& value_text, std::string& pending);

// The command queue rule: takes the next command off `queue` (`width` characters) into
// `command`, as the text before the queue's first ";" filled out to `width`, semicolons at the
// queue's start dropped first; the queue goes on at the first column after that ";" that is not
// blank. A queue without a ";" is taken whole and left blank.
void next_queued_command(std::string& queue, std::string& command, std::size_t width);

// A line of a menu kept twice: upper-cased, as the menus read their commands, and as it was
// typed, so that a file named in it keeps the spelling the user gave it. The word and semicolon
// rules act on both copies alike (they look only at blanks and semicolons), so the two always
// hold the same words at the same columns.
struct TypedLine {
  std::string upper = std::string(80, ' ');
  std::string typed = std::string(80, ' ');

  // Takes a line as read (80 characters) and upper-cases the first copy.
  void take(const std::string& line) {
    typed = line;
    upper = line;
    UPCASE(upper, 80);
  }
  void clear() {
    upper.assign(80, ' ');
    typed.assign(80, ' ');
  }
};

// NXTWRD on both copies; WORD is taken from the upper-cased one.
void NXTWRD(TypedLine& line, std::string& word, int16_t N, int16_t& WLEN);
// The semicolon rule on both copies.
void split_at_semicolon(TypedLine& line, TypedLine& value_text, TypedLine& pending);
// The command queue rule on both copies.
void next_queued_command(TypedLine& queue, TypedLine& command, std::size_t width);

// A value text counts as blank when its first character is a blank (or it is empty).
inline bool blank_first(std::string_view text) {
  return text.empty() || text[0] == ' ';
}

}  // namespace quorvex::command
