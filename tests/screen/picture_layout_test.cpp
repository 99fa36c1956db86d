#include "screen/picture_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quorvex::screen {
namespace {

TEST(PictureLayoutTest, BrailleKeepsTheFourToThreeShapeAndFitsTheTerminal) {
  struct Case {
    TerminalSize size;
    int left, columns, rows, text_left;
  };
  // Cells twice as tall as wide unless the terminal tells its pixels.
  for (const Case& c : {Case{{80, 24, 0, 0}, 8, 64, 24, 0}, Case{{200, 50, 0, 0}, 33, 133, 50, 33},
                        Case{{40, 50, 0, 0}, 0, 40, 15, 0},      // narrow: the width decides
                        Case{{80, 24, 800, 480}, 8, 64, 24, 0},  // 10 x 20 cells: the same shape
                        Case{{80, 24, 720, 480}, 4, 71, 24, 0},  // 9 x 20
                        Case{{100, 30, 1000, 450}, 20, 60, 30, 20}}) {  // 10 x 15
    const PictureLayout layout = braille_layout(c.size);
    EXPECT_EQ(layout.left, c.left) << c.size.columns << "x" << c.size.rows;
    EXPECT_EQ(layout.top, 0);
    EXPECT_EQ(layout.columns, c.columns) << c.size.columns << "x" << c.size.rows;
    EXPECT_EQ(layout.rows, c.rows) << c.size.columns << "x" << c.size.rows;
    EXPECT_EQ(layout.text_left, c.text_left) << c.size.columns << "x" << c.size.rows;
  }
}

TEST(PictureLayoutTest, SixelImageIsFourToThreeInTheTerminalLessItsLastRow) {
  // 80 x 24 cells of 10 x 20 pixels: 23 rows are 460 pixels high.
  PictureLayout layout = sixel_layout({80, 24, 800, 480});
  EXPECT_EQ(layout.pixel_height, 460);
  EXPECT_EQ(layout.pixel_width, 613);
  EXPECT_EQ(layout.columns, 62);
  EXPECT_EQ(layout.rows, 23);
  EXPECT_EQ(layout.left, 9);
  // A wide and low terminal of unknown pixels (cells taken as 10 x 20).
  layout = sixel_layout({300, 20, 0, 0});
  EXPECT_EQ(layout.pixel_height, 380);
  EXPECT_EQ(layout.pixel_width, 506);
  // A narrow one: the width decides.
  layout = sixel_layout({40, 100, 400, 2000});
  EXPECT_EQ(layout.pixel_width, 400);
  EXPECT_EQ(layout.pixel_height, 300);
  EXPECT_EQ(layout.columns, 40);
  EXPECT_EQ(layout.rows, 15);
}

TEST(PictureLayoutTest, ScreenBlocksCoverEveryLineOnceOrRepeatThem) {
  const auto down = screen_blocks(200, 96);
  EXPECT_EQ(down.front(), (std::pair<int, int>{0, 2}));
  EXPECT_EQ(down.back().second, 200);
  for (std::size_t i = 1; i < down.size(); ++i) EXPECT_EQ(down[i].first, down[i - 1].second);
  const auto up = screen_blocks(200, 600);  // three parts a line
  EXPECT_EQ(up[0], (std::pair<int, int>{0, 1}));
  EXPECT_EQ(up[2], (std::pair<int, int>{0, 1}));  // trunc(3 * 200 / 600) = 1
  EXPECT_EQ(up[3], (std::pair<int, int>{1, 2}));
  EXPECT_EQ(up[599], (std::pair<int, int>{199, 200}));
}

}  // namespace
}  // namespace quorvex::screen
