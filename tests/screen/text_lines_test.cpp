#include "screen/text_lines.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorvex::screen {
namespace {

TEST(TextLinesTest, PromptsSentToRowsOneAndTwoStandThere) {
  TextLines text;
  // The console's records while graphics mode is on: a record starts its new line first.
  text.write("\n\x1b[1;1f \x1b[1mHit Enter to continue\x1b[0m");
  EXPECT_TRUE(text.written(0));
  EXPECT_FALSE(text.written(1));  // the new line only moved the cursor
  EXPECT_EQ(text.plain_text(0), " Hit Enter to continue");
  EXPECT_EQ(text.cell(0, 0), " ");
  EXPECT_EQ(text.cell(0, 1), "\x1b[1mH\x1b[0m");
  EXPECT_EQ(text.cursor_row(), 0);
  EXPECT_EQ(text.cursor_column(), 22);

  // The overplot prompts: row 1 erased and written, row 2 erased, the cursor back on row 1.
  text.write("\n \x1b[1;1f\x1b[KEnter new filename & plot comand  ");
  text.write("eg. Input fn ; PLOTLine ");
  text.write("\n \x1b[2;1f\x1b[K\x1b[1;1f");
  EXPECT_EQ(text.plain_text(0), "Enter new filename & plot comand  eg. Input fn ; PLOTLine");
  EXPECT_TRUE(text.written(1));
  EXPECT_EQ(text.plain_text(1), "");
  EXPECT_EQ(text.cursor_row(), 0);
  EXPECT_EQ(text.cursor_column(), 0);
}

TEST(TextLinesTest, SequencesCutBetweenWritesAndOtherControls) {
  TextLines text;
  text.write("ab\x1b[");
  text.write("3;5");
  text.write("Hx\x1b[2");
  text.write("5;81f");  // clamped to the last row and column
  text.write("y");
  EXPECT_EQ(text.plain_text(0), "ab");
  EXPECT_EQ(text.plain_text(2), "    x");
  EXPECT_EQ(text.cell(24, 79), "y");
  text.write("\x1b[1;1f\tT\b\bU\rV\x07\x1b[5m\x1b(B");  // tab, backspaces, return, a bell
  EXPECT_EQ(text.plain_text(0), "Vb     UT");
  text.write("\x1b[1;3f\x1b[1K");  // erase to the cursor, the cursor's cell included
  EXPECT_EQ(text.plain_text(0), "       UT");
  text.write("\x1b[2K");
  EXPECT_EQ(text.plain_text(0), "");
  text.write("\x1b[3;3f\x1b[J");  // erase below
  EXPECT_EQ(text.plain_text(2), "");
  EXPECT_EQ(text.cell(24, 79), " ");
  text.write("\x1b[2J");
  EXPECT_FALSE(text.any_written());
  EXPECT_EQ(text.cursor_row(), 0);
}

TEST(TextLinesTest, WrapsAtColumn80ScrollsPastRow25AndKeepsUtf8Whole) {
  TextLines text;
  text.write(std::string(80, 'a') + "b");
  EXPECT_EQ(text.plain_text(0), std::string(80, 'a'));
  EXPECT_EQ(text.plain_text(1), "b");
  text.write("\x1b[25;1fbottom\n");  // the new line past row 25 scrolls every row up
  EXPECT_EQ(text.plain_text(23), "bottom");
  EXPECT_EQ(text.plain_text(0), "b");
  EXPECT_FALSE(text.written(24));
  EXPECT_EQ(text.cursor_row(), 24);
  text.write("\x1b[1;1f\xc3\xa9t\xc3\xa9");  // été: two bytes a letter, one cell each
  EXPECT_EQ(text.plain_text(0), "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(text.cursor_column(), 3);
}

}  // namespace
}  // namespace quorvex::screen
