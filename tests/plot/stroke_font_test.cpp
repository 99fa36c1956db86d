/*
 * Checks the table of pen strokes that stroke_font() returns, and the lookup from a character to
 * its place in the alphabet. One test holds each code's strokes to the limits cell_of gives, a
 * second compares the codes pairwise, and a third pins eight shapes stroke by stroke. A stroke is
 * a target point with a pen value: 2 draws to it, 3 moves there with the pen up.
 */
#include "plot/stroke_font.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace quorvex::plot {
namespace {

// Limits are inclusive. The width is compared for equality and is not x1 - x0 throughout: letters
// reach x = 57 but have width 58.
struct Cell {
  int16_t x0, x1, y0, y1, width;
};

// The cell a code's strokes must keep to: markers around the point, letters and digits in the
// character cell, every other sign in that cell stretched from -14 to 129 in height.
Cell cell_of(int32_t code) {
  if (code <= 14) return {-50, 50, -50, 50, 100};
  if (code >= 66) {
    // Code 66 reads index 0 of the alphabet, so the subtraction is valid only from 66 up.
    const char c = TEXT_ALPHABET[code - 66];
    // These two codes get the taller cell whatever character the alphabet holds at their index.
    const bool second = code == 75 || code == 107;  // the cent sign and the broken bar
    // Without the cast, a negative char would be undefined behaviour in isalnum.
    if (!second && std::isalnum(static_cast<unsigned char>(c))) return {0, 57, 0, 100, 58};
  }
  return {0, 57, -14, 129, 58};
}

TEST(StrokeFont, EveryShapeKeepsToItsCell) {
  const StrokeFont& font = stroke_font();
  for (int32_t code = 1; code <= FONT_CODES; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const Cell cell = cell_of(code);
    // The count is asserted, not just expected, because it bounds the index k below. Two is the
    // least that can draw: a pen-up move and one line.
    ASSERT_GE(font.COUNT[code], 2);
    ASSERT_LE(font.COUNT[code], MAX_STROKES);
    EXPECT_EQ(font.WIDTH[code], cell.width);
    EXPECT_EQ(font.PEN[code][0], 3) << "a shape starts with the pen up";
    bool draws = false;
    for (int32_t k = 0; k < font.COUNT[code]; ++k) {
      EXPECT_TRUE(font.PEN[code][k] == 2 || font.PEN[code][k] == 3) << "stroke " << k + 1;
      EXPECT_GE(font.DX[code][k], cell.x0) << "stroke " << k + 1;
      EXPECT_LE(font.DX[code][k], cell.x1) << "stroke " << k + 1;
      EXPECT_GE(font.DY[code][k], cell.y0) << "stroke " << k + 1;
      EXPECT_LE(font.DY[code][k], cell.y1) << "stroke " << k + 1;
      draws = draws || font.PEN[code][k] == 2;
    }
    EXPECT_TRUE(draws);
    // Entries past the count must hold pen 0, which is neither a move nor a line.
    for (int32_t k = font.COUNT[code]; k < MAX_STROKES; ++k) EXPECT_EQ(font.PEN[code][k], 0);
  }
}

// No two shapes are the same drawing.
TEST(StrokeFont, EveryShapeDiffers) {
  const StrokeFont& font = stroke_font();
  auto strokes = [&](int32_t code) {
    std::vector<int16_t> s;
    for (int32_t k = 0; k < font.COUNT[code]; ++k) {
      // Flat triples make vector equality cover stroke count, order and pen; width is not
      // compared.
      s.insert(s.end(), {font.DX[code][k], font.DY[code][k], font.PEN[code][k]});
    }
    return s;
  };
  for (int32_t a = 1; a <= FONT_CODES; ++a) {
    for (int32_t b = a + 1; b <= FONT_CODES; ++b) {
      EXPECT_NE(strokes(a), strokes(b)) << "codes " << a << " and " << b;
    }
  }
}

struct GivenShape {
  int32_t code;
  int16_t width;
  std::vector<int16_t> strokes;  // DX, DY, PEN of each stroke
};

TEST(StrokeFont, TheFixedShapesAreExact) {
  // Read in threes, code 4 starts at the centre, draws to (50, 0), lifts to (0, 50), draws down to
  // (0, -50), lifts to (-50, 0) and draws back to the centre: a plus sign.
  const std::vector<GivenShape> given = {
      {1, 100, {0,  0,   3, 0,  50, 2, -50, 50, 2, -50, -50, 2,
                50, -50, 2, 50, 50, 2, 0,   50, 2, 0,   0,   2}},
      {2, 100, {0,  0,   3, 0,  50,  2, -25, 50, 2, -50, 25, 2, -50, -25, 2, -25, -50, 2,
                25, -50, 2, 50, -25, 2, 50,  25, 2, 25,  50, 2, 0,   50,  2, 0,   0,   2}},
      {3, 100, {0, 0, 3, 0, 50, 2, -50, -25, 2, 50, -25, 2, 0, 50, 2, 0, 0, 2}},
      {4, 100, {0, 0, 3, 50, 0, 2, 0, 50, 3, 0, -50, 2, -50, 0, 3, 0, 0, 2}},
      {5, 100, {0, 0, 3, 50, 50, 2, -50, 50, 3, 50, -50, 2, -50, -50, 3, 0, 0, 2}},
      {6, 100, {0, 0, 3, 0, 50, 2, -50, 0, 2, 0, -50, 2, 50, 0, 2, 0, 50, 2, 0, 0, 2}},
      {66, 58, {0, 0,  3,   0, 43, 2,   57, 43, 2,  0, 43, 3, 0, 86,
                2, 14, 100, 2, 43, 100, 2,  57, 86, 2, 57, 0, 2}},
      {67, 58, {57, 14, 3, 57, 43,  2, 43, 57,  2, 0, 57, 2, 43, 57, 2, 57, 71, 2,
                57, 86, 2, 43, 100, 2, 0,  100, 2, 0, 0,  2, 43, 0,  2, 57, 14, 2}},
  };
  const StrokeFont& font = stroke_font();
  for (const GivenShape& shape : given) {
    SCOPED_TRACE("code " + std::to_string(shape.code));
    std::vector<int16_t> strokes;
    for (int32_t k = 0; k < font.COUNT[shape.code]; ++k) {
      strokes.insert(strokes.end(),
                     {font.DX[shape.code][k], font.DY[shape.code][k], font.PEN[shape.code][k]});
    }
    EXPECT_EQ(strokes, shape.strokes);
    EXPECT_EQ(font.WIDTH[shape.code], shape.width);
  }
}

// Positions count from 1, leaving 0 for characters that have none, here the blank and lower case
// a.
TEST(StrokeFont, CharactersTakeTheirFirstPosition) {
  EXPECT_EQ(alphabet_position('A'), 1);
  EXPECT_EQ(alphabet_position('R'), 25);
  EXPECT_EQ(alphabet_position('0'), 48);
  EXPECT_EQ(alphabet_position('9'), 57);
  EXPECT_EQ(alphabet_position('C'), 3);
  EXPECT_EQ(alphabet_position('I'), 9);
  EXPECT_EQ(alphabet_position('-'), 32);
  EXPECT_EQ(alphabet_position(' '), 0);
  EXPECT_EQ(alphabet_position('a'), 0);
}

}  // namespace
}  // namespace quorvex::plot
