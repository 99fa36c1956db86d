/*
 * Checks how command text is cut up: words taken off the front of a line, letters upper-cased,
 * abbreviations matched to keywords, and semicolons splitting a value or command from what
 * follows. The lines are fixed-width and padded with blanks, so expected values mostly go through
 * io::fit and are compared at full width. The functions change their string arguments in place, so
 * the tests look both at the piece taken and at what is left for the next call.
 */
#include "command/words.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "io/edit.hpp"

namespace quorvex::command {
namespace {

// The texts are written without padding and the loop pads them to 80 columns; length counts the
// word alone, without its blanks.
struct WordCase {
  std::string line;
  std::string word;
  int16_t length;
  std::string rest;
};

TEST(NXTWRD, TakesTheFirstWordOffTheLine) {
  const std::string long_word = std::string(79, 'W') + "Z";  // runs into column 80
  const WordCase cases[] = {
      {"ANIMAL 12 15", "ANIMAL", 6, "12 15"},
      {"   HOME   ", "HOME", 4, ""},
      {"", "", 0, ""},
      {"ONE", "ONE", 3, ""},
      {long_word, std::string(79, 'W'), 79, ""},
      {std::string(79, ' ') + "Q", "Q", 1, ""},
      {"A" + std::string(77, ' ') + "BC", "A", 1, "B"},  // column 80 is never carried forward
      {"DEBUG ON", "DEBUG", 5, "ON"},
      {"X  Y  Z", "X", 1, "Y  Z"},
  };
  for (const WordCase& c : cases) {
    std::string line = io::fit(c.line, 80), word;
    // No case expects -1, so a call that leaves length unset fails even for the empty line, which
    // expects 0.
    int16_t length = -1;
    NXTWRD(line, word, 80, length);
    EXPECT_EQ(word, io::fit(c.word, 80)) << c.line;
    EXPECT_EQ(length, c.length) << c.line;
    EXPECT_EQ(line, io::fit(c.rest, 80)) << c.line;
  }
}

TEST(NXTWRD, BlankLineStaysAsItIs) {
  std::string line(80, ' '), word = "junk";
  int16_t length = 9;
  NXTWRD(line, word, 80, length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(word, std::string(80, ' '));
  EXPECT_EQ(line, std::string(80, ' '));
}

TEST(UPCASE, ChangesOnlyTheLettersAToZ) {
  // The bytes above 127, a Latin-1 and a UTF-8 accented letter, must pass through unchanged, as
  // must the brackets and the tilde.
  std::string line = "sort obs.dat \xe9t\xc3\xa9 [x]~";
  UPCASE(line, int16_t(line.size()));
  EXPECT_EQ(line, "SORT OBS.DAT \xe9T\xc3\xa9 [X]~");
  std::string part = "abc";
  UPCASE(part, 2);
  EXPECT_EQ(part, "ABc");
  UPCASE(part, 0);
  EXPECT_EQ(part, "ABc");
}

TEST(CommandMatch, PrefixesInMenuOrder) {
  // The main menu's test order: the first keyword that the word selects wins.
  const std::vector<std::string> order = {"DEBUG",       "SORT", "STATXY", "HOME", "PLOT",
                                          "TRIANGULATE", "XDOS", "RETURN", "STOP", "QUIT"};
  // Order settles shared prefixes: "S" fits SORT, STATXY and STOP and gives SORT, "ST" gives
  // STATXY, and only "STO" reaches STOP. A word longer than its keyword, such as "SORTS", selects
  // nothing.
  auto first_match = [&](const std::string& word) -> std::string {
    for (const std::string& keyword : order) {
      if (command_matches(keyword, word, int16_t(word.size()))) return keyword;
    }
    return "";
  };
  const std::pair<std::string, std::string> cases[] = {
      {"S", "SORT"},          {"ST", "STATXY"}, {"STA", "STATXY"},
      {"STAT", "STATXY"},     {"STO", "STOP"},  {"T", "TRIANGULATE"},
      {"TRI", "TRIANGULATE"}, {"SORTS", ""},    {"SORTED", ""},
      {"RETURNED", ""},       {"ORT", ""},      {"D", "DEBUG"},
      {"Q", "QUIT"},          {"R", "RETURN"},  {"RETURN", "RETURN"},
      {"SO", "SORT"},
  };
  for (const auto& [word, keyword] : cases) EXPECT_EQ(first_match(word), keyword) << word;
  // A length of zero must select nothing, although an empty prefix would fit any keyword.
  EXPECT_FALSE(command_matches("SORT", "S", 0));
}

TEST(SemicolonRule, SplitsTheValueTextFromThePendingCommands) {
  std::string pending = io::fit("12; ANGLE 20", 80), value;
  // The same string is both source and rest, so the value has to come out intact although its
  // source is overwritten.
  split_at_semicolon(pending, value, pending);
  EXPECT_EQ(value, io::fit("12", 80));
  EXPECT_EQ(pending, io::fit(" ANGLE 20", 80));

  std::string line = io::fit("OBS.DAT", 80), rest = "old";
  split_at_semicolon(line, value, rest);
  EXPECT_EQ(value, io::fit("OBS.DAT", 80));
  EXPECT_EQ(rest, std::string(80, ' '));
  EXPECT_EQ(line, std::string(80, ' '));

  // With the semicolon in the last column nothing can follow it, so the rest is all blank.
  std::string at_end = std::string(79, 'A') + ";";
  split_at_semicolon(at_end, value, rest);
  EXPECT_EQ(value, std::string(79, 'A') + " ");
  EXPECT_EQ(rest, std::string(80, ' '));
}

// The command queue: one command at a time up to its ";", semicolons before a command dropped,
// the queue going on at the next character that is not blank; the last command takes the rest.
TEST(CommandQueue, TakesOneCommandAtATime) {
  std::string queue = io::fit(";;OX 5;  ;OY 2 ;TITLE A B", 40), command;
  std::vector<std::string> taken;
  // Each call moves the remaining text to column 1, so a blank there means the queue is empty.
  while (queue[0] != ' ') {
    next_queued_command(queue, command, 40);
    EXPECT_EQ(command.size(), 40u);
    taken.push_back(io::without_trailing_blanks(command));
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"OX 5", "OY 2", "TITLE A B"}));
  EXPECT_EQ(queue, std::string(40, ' '));

  // Blanks after the last semicolon must not count as another command.
  queue = io::fit("SC 100;   ", 40);
  next_queued_command(queue, command, 40);
  EXPECT_EQ(command, io::fit("SC 100", 40));
  EXPECT_EQ(queue, std::string(40, ' '));
}

}  // namespace
}  // namespace quorvex::command
