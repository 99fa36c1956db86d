/*
 * Cuts typed lines into words, values and queued commands held in blank-padded, fixed-width
 * strings. Each cutting routine takes the front part off its line or queue and leaves the
 * remainder for the next call. The TypedLine forms run the same cut on the typed and the
 * upper-case copy, which stay in step as long as they differ in case alone.
 */
#include "command/words.hpp"

#include <algorithm>

#include "io/edit.hpp"

namespace quorvex::command {

// Changes ASCII letters only; an N beyond the end of the line is clipped.
void UPCASE(std::string& line, int16_t N) {
  std::size_t n = N <= 0 ? 0 : std::min<std::size_t>(std::size_t(N), line.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (line[i] >= 'a' && line[i] <= 'z') line[i] = char(line[i] - 'a' + 'A');
  }
}

// `word` must not be the same string as `line`, because it is blanked before the line is scanned.
// With N = 10, "LOAD X.DAT" gives LOAD, WLEN 4, and leaves "X.DA" padded with blanks: the T in
// column 10 is dropped by the shift.
void NXTWRD(std::string& line, std::string& word, int16_t N, int16_t& WLEN) {
  const std::size_t n = N <= 0 ? 0 : std::size_t(N);
  if (line.size() < n) line.resize(n, ' ');
  word.assign(n, ' ');
  WLEN = 0;
  std::size_t first = 0;
  while (first < n && line[first] == ' ') ++first;
  // Also taken when n is 0, which keeps n - 1 below from wrapping round.
  if (first == n) return;

  // The word runs to the next blank; the last column is never part of it unless the word
  // starts there.
  std::size_t end = first + 1;
  word[0] = line[first];
  while (end < n - 1 && line[end] != ' ') {
    word[end - first] = line[end];
    ++end;
  }
  if (first == n - 1) end = n;
  WLEN = int16_t(end - first);

  std::size_t next = end;
  while (next < n - 1 && line[next] == ' ') ++next;
  if (next >= n - 1) {
    line.replace(0, n, n, ' ');
    return;
  }
  // Shift the rest to column 1; the character from the last column is blanked on the way.
  std::string rest = line.substr(next, n - next);
  line.replace(0, n, n, ' ');
  line.replace(0, rest.size() - 1, rest, 0, rest.size() - 1);
}

// Case counts here. PL with WLEN 2 matches PLOT, but PLOTS with WLEN 5 does not, being longer than
// the keyword.
bool command_matches(std::string_view keyword, std::string_view word, int16_t WLEN) {
  if (WLEN < 1 || std::size_t(WLEN) > word.size() || std::size_t(WLEN) > keyword.size())
    return false;
  return keyword.substr(0, std::size_t(WLEN)) == word.substr(0, std::size_t(WLEN));
}

// "A=1;B=2" gives "A=1" and pending "B=2", each filled to 80 characters. `pending` may be `line`
// itself, since the text is copied first.
void split_at_semicolon(std::string& line, std::string& value_text, std::string& pending) {
  std::string rest = line;
  rest.resize(80, ' ');
  line.assign(80, ' ');
  std::size_t semicolon = rest.find(';');
  if (semicolon != std::string::npos) {
    pending = rest.substr(semicolon + 1);
    pending.resize(80, ' ');
    rest.replace(semicolon, rest.size() - semicolon, rest.size() - semicolon, ' ');
  } else if (&pending != &line) {
    pending.assign(80, ' ');
  }
  value_text = rest;
}

void next_queued_command(std::string& queue, std::string& command, std::size_t width) {
  for (;;) {
    const std::size_t semicolon = queue.find(';');
    if (semicolon == std::string::npos) {
      command = queue;
      queue.assign(width, ' ');
      return;
    }
    if (semicolon == 0) {
      // An empty command is skipped; the added blank keeps the queue's length.
      queue = queue.substr(1) + " ";
      continue;
    }
    command = io::fit(queue.substr(0, semicolon), width);
    const std::size_t rest = queue.find_first_not_of(' ', semicolon + 1);
    queue =
        rest == std::string::npos ? std::string(width, ' ') : io::fit(queue.substr(rest), width);
    return;
  }
}

void NXTWRD(TypedLine& line, std::string& word, int16_t N, int16_t& WLEN) {
  std::string typed_word;
  int16_t typed_length = 0;
  // Only the line's typed copy matters here; its word and length are discarded.
  NXTWRD(line.typed, typed_word, N, typed_length);
  NXTWRD(line.upper, word, N, WLEN);
}

void split_at_semicolon(TypedLine& line, TypedLine& value_text, TypedLine& pending) {
  split_at_semicolon(line.typed, value_text.typed, pending.typed);
  split_at_semicolon(line.upper, value_text.upper, pending.upper);
}

void next_queued_command(TypedLine& queue, TypedLine& command, std::size_t width) {
  next_queued_command(queue.upper, command.upper, width);
  next_queued_command(queue.typed, command.typed, width);
}

}  // namespace quorvex::command
