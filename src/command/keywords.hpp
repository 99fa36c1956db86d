// The keyword table of a menu: its command words in the order a typed word is tested against
// them, each with the command it selects.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "command/words.hpp"

namespace quorvex::command {

template <typename Command>
struct Keyword {
  std::string_view word;
  Command command;
};

// The command of the first keyword, in table order, that the first WLEN characters of `word`
// select (the command match rule); `none` when no keyword does.
template <typename Command>
Command find_keyword(std::span<const Keyword<Command>> table, std::string_view word, int16_t WLEN,
                     Command none) {
  for (const Keyword<Command>& keyword : table) {
    if (command_matches(keyword.word, word, WLEN)) return keyword.command;
  }
  return none;
}

}  // namespace quorvex::command
