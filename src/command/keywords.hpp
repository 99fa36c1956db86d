// The keyword table of a menu: its command words in the order a typed word is tested against
// them, each with the command it selects and how a typed word selects it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "command/words.hpp"

namespace quorvex::command {

// How a typed word selects a keyword: as a prefix of it of at least `least` letters (the
// keyword itself included), only as the whole keyword, or by its first letter alone (the plot
// menu's dash entries P1 to P20 are one keyword "P").
enum class KeywordMatch { prefix, exact, first_letter };

template <typename Command>
struct Keyword {
  std::string_view word;
  Command command;
  int16_t least = 1;  // the fewest letters of a prefix that select the keyword
  KeywordMatch match = KeywordMatch::prefix;
};

// True when the first WLEN characters of `word` select `keyword`.
template <typename Command>
bool selects(const Keyword<Command>& keyword, std::string_view word, int16_t WLEN) {
  if (WLEN < 1 || std::size_t(WLEN) > word.size()) return false;
  const std::string_view typed = word.substr(0, std::size_t(WLEN));
  switch (keyword.match) {
    case KeywordMatch::prefix:
      return WLEN >= keyword.least && command_matches(keyword.word, word, WLEN);
    case KeywordMatch::exact:
      return typed == keyword.word;
    case KeywordMatch::first_letter:
      return !keyword.word.empty() && typed[0] == keyword.word[0];
  }
  return false;
}

// The command of the first keyword, in table order, that the first WLEN characters of `word`
// select (the command match rule); `none` when no keyword does.
template <typename Command>
Command find_keyword(std::span<const Keyword<Command>> table, std::string_view word, int16_t WLEN,
                     Command none) {
  for (const Keyword<Command>& keyword : table) {
    if (selects(keyword, word, WLEN)) return keyword.command;
  }
  return none;
}

}  // namespace quorvex::command
