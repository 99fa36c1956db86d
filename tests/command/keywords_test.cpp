#include "command/keywords.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorvex::command {
namespace {

enum class Pick { LONG, LOW, OX, DASH, NONE };

// A prefix of at least two letters, a prefix of one, a whole word only and a first letter: the
// first keyword in table order that the word selects wins.
constexpr Keyword<Pick> TABLE[] = {
    {"LONGER", Pick::LONG, 2},
    {"LOWER", Pick::LOW},
    {"OX", Pick::OX, 0, KeywordMatch::exact},
    {"P", Pick::DASH, 1, KeywordMatch::first_letter},
};

TEST(FindKeyword, EachKindOfMatchInTableOrder) {
  const std::pair<std::string, Pick> cases[] = {
      {"L", Pick::LOW},                                  // too short for LONGER, a prefix of LOWER
      {"LO", Pick::LONG},                                // two letters: LONGER comes first
      {"LONGER", Pick::LONG},  {"LONGEST", Pick::NONE},  // longer than the keyword
      {"LOW", Pick::LOW},      {"OX", Pick::OX},        {"O", Pick::NONE},  // not the whole keyword
      {"OXEN", Pick::NONE},    {"P", Pick::DASH},       {"P17", Pick::DASH},
      {"PLOTTER", Pick::DASH}, {"Q", Pick::NONE},
  };
  for (const auto& [word, pick] : cases) {
    const std::string line = word + std::string(20, ' ');
    EXPECT_EQ(find_keyword<Pick>(TABLE, line, int16_t(word.size()), Pick::NONE), pick) << word;
  }
  // No letters select nothing, whatever the kind.
  EXPECT_EQ(find_keyword<Pick>(TABLE, "P   ", 0, Pick::NONE), Pick::NONE);
}

}  // namespace
}  // namespace quorvex::command
