#include "screen/braille_picture.hpp"

#include <gtest/gtest.h>

namespace quorvex::screen {
namespace {

TEST(BraillePictureTest, OneDotAPixelAtFullSize) {
  // 320 x 50 cells are exactly the 640 x 200 pixels, 2 x 4 a cell.
  Screen screen;
  screen.PIXSET(0, 8, 1);      // cell (0, 2), top left: dot 1
  screen.PIXSET(1, 8, 1);      // top right: dot 4
  screen.PIXSET(3, 11, 1);     // cell (1, 2), bottom right: dot 8
  screen.PIXSET(638, 198, 1);  // cell (319, 49), third row left: dot 3
  screen.PIXSET(638, 199, 1);  // bottom left: dot 7
  const std::vector<uint8_t> dots = braille_dots(screen, 320, 50);
  ASSERT_EQ(dots.size(), 320u * 50u);
  EXPECT_EQ(dots[2 * 320 + 0], 0x01 | 0x08);
  EXPECT_EQ(dots[2 * 320 + 1], 0x80);
  EXPECT_EQ(dots[49 * 320 + 319], 0x04 | 0x40);
  int raised = 0;
  for (uint8_t cell : dots) raised += __builtin_popcount(cell);
  EXPECT_EQ(raised, 5);
}

TEST(BraillePictureTest, ASmallPictureRaisesADotForAnyLitPixelUnderIt) {
  // 64 x 24 cells: 128 x 96 dots, each over 5 columns and 2 or 3 rows of pixels.
  Screen screen;
  screen.PIXSET(639, 199, 1);
  screen.PIXLIN(0, 100, 639, 100, 1);  // a one-pixel row stays a whole row of dots
  const std::vector<uint8_t> dots = braille_dots(screen, 64, 24);
  EXPECT_EQ(dots[23 * 64 + 63], 0x80);  // the last pixel: the last cell's bottom right dot
  // Row 100 is under dot row 48 (pixel rows 100 and 101): the top dots of cell row 12.
  for (int column = 0; column < 64; ++column) EXPECT_EQ(dots[12 * 64 + column], 0x01 | 0x08);
  // A larger picture than the screen repeats pixels: 400 x 60 cells are 800 x 240 dots, so
  // pixel (0, 0) lies under dots 0 and 1 of dot rows 0 and 1, and pixel (639, 199) under the
  // last dot alone (dot 798 covers pixel 638).
  screen.PIXSET(0, 0, 1);
  const std::vector<uint8_t> large = braille_dots(screen, 400, 60);
  EXPECT_EQ(large[0], 0x01 | 0x02 | 0x08 | 0x10);
  EXPECT_EQ(large[59 * 400 + 399], 0x80);
}

TEST(BraillePictureTest, CharactersAreTheBrailleBlockInUtf8) {
  EXPECT_EQ(braille_character(0), " ");
  EXPECT_EQ(braille_character(0x01), "\u2801");
  EXPECT_EQ(braille_character(0x47), "\u2847");
  EXPECT_EQ(braille_character(0xff), "\u28ff");
}

}  // namespace
}  // namespace quorvex::screen
