/*
 * Checks how PARM finds a keyword and its number in a text, and what comes back otherwise: the
 * caller's fallback when the keyword is missing, 0 when no number can be read after it. Texts go
 * in as strings or as arrays of words, and messages about a bad size land on the captured screen.
 */
#include "command/parameter_value.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "io/console.hpp"
#include "io/edit.hpp"

namespace quorvex::command {
namespace {

class ParmTest : public ::testing::Test {
 protected:
  // Members are built in the order declared, and each of the last two needs those before it.
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};

  // No case holds -99 as a value, so that result means the keyword was not found. The size -20
  // stands for 20 words of four characters, the 80 of the text.
  float parm(const std::string& text, const std::string& key, float fallback = -99.0f) {
    return PARM(units, io::fit(text, 80), -20, io::fit(key, 8), fallback);
  }
};

// A blank ends a whole number but not one that has reached its decimal point: 1 2 gives 1, and 1.
// 25 gives 1.25.
TEST_F(ParmTest, ReadsTheNumberAfterTheKeyword) {
  const struct {
    std::string text, key;
    float expected;
  } cases[] = {
      {"ANGLE=25.5", "ANGLE", 25.5f},
      {"X=-3", "X", -3.0f},
      {"X=3-", "X", -3.0f},
      {"X=1 2", "X", 1.0f},
      {"X=1. 25", "X", 1.25f},
      {"X=ABC", "X", 0.0f},
      {"X=", "X", 0.0f},
      {"Y=5", "X", -99.0f},
      {"TIME2=5 TIME1=7", "TIME1", 7.0f},
      {"XTIME1=7", "TIME1", -99.0f},
      {"TIME 1 = 7", "TIME1", 7.0f},
      {"K=+-5", "K", 0.0f},
      {"A,B=2", "B", 2.0f},
      {"ANIMAL=12 15", "ANIMAL", 12.0f},
      {"DIST=.5", "DIST", 0.5f},
      {"P=0.1", "P", 0.1f},
      {"P=123456789", "P", 123456789.0f},
      {"TIME TIME1=8", "TIME1", 8.0f},
      {"SPOINT=", "SPOINT", 0.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(parm(c.text, c.key), c.expected) << c.text;
  EXPECT_EQ(screen.text(), "");
}

// The float's four bytes carry the characters. The closing quote does not end the value: 'AB'
// gives AB, the quote and a blank.
TEST_F(ParmTest, QuotedValuePacksFourCharacters) {
  EXPECT_EQ(parm_text(parm("K='AB'", "K")), "AB' ");
  EXPECT_EQ(parm_text(parm("K='ABCDEFG", "K")), "ABCD");
  EXPECT_EQ(parm_text(parm("K='", "K")), "    ");
}

TEST_F(ParmTest, SeesOnlyTheFirstEightyCharacters) {
  // Columns 77 to 80 hold X=12, so the digits 345 are not seen.
  std::string text = std::string(76, ' ') + "X=12345";
  EXPECT_EQ(PARM(units, text, -20, "X       ", 1.0f), 12.0f);
  EXPECT_EQ(parm_value(units, "ANGLE", io::fit("20", 80), 30.0f), 20.0f);
  EXPECT_EQ(parm_value(units, "ANGLE", std::string(80, ' '), 30.0f), 0.0f);
}

TEST_F(ParmTest, BadSizeIsReportedAndCorrected) {
  EXPECT_EQ(PARM(units, "X=4", 81, "X       ", 0.0f), 0.0f);  // NW > 0: one character a word
  EXPECT_EQ(PARM(units, io::fit("X=4", 80), -21, "X       ", 0.0f), 4.0f);
  EXPECT_EQ(screen.text(),
            "****** ROUTINE PARM:  PARAMETER ERROR - STRING SIZE SET TO  80"
            "\n****** ROUTINE PARM:  PARAMETER ERROR - STRING SIZE SET TO -20");
}

TEST_F(ParmTest, WordArrayHoldsOneCharacterAWord) {
  std::vector<int32_t> words;
  for (char c : std::string("N=42")) {
    // Four blanks, of which the first byte in memory is replaced by the character.
    int32_t word = 0x20202020;
    std::memcpy(&word, &c, 1);
    words.push_back(word);
  }
  EXPECT_EQ(PARM(units, words, 4, "N       ", 1.0f), 42.0f);
  EXPECT_EQ(PARM(units, words, 0, "N       ", 1.0f), 1.0f);  // an empty text
  // No words at all (an array without storage) is a blank text of any size.
  EXPECT_EQ(PARM(units, std::span<const int32_t>{}, -20, "N       ", 7.0f), 7.0f);
}

}  // namespace
}  // namespace quorvex::command
