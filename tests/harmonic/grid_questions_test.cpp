#include "harmonic/grid_questions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "harmonic/session.hpp"

namespace quorvex::harmonic {
namespace {

using testing::count;
using testing::Session;

// The grid size questions over L = 200: answers, what they set, and the refusals on the way.
TEST(GridSize, DivisionsOrACellLength) {
  struct Case {
    const char* typed;
    int16_t NDIV;
    float DX;
    int refused_divisions, too_small, too_large;
  };
  for (const Case& c : {
           Case{"\n10\n", 10, 20.0f, 0, 0, 0},
           Case{"n\n  12\n", 12, 200.0f / 12.0f, 0, 0, 0},
           Case{"\n4\n31\nabc\n\n-5\n5.\n30\n", 30, 200.0f / 30.0f, 6, 0, 0},
           Case{"yes\n50\n5\n28.571428\n", 7, 28.571428f, 0, 1, 1},
           Case{"s\n40\n", 5, 40.0f, 0, 0, 0},
           Case{"s\n6.67\n", 30, 6.67f, 0, 0, 0},
           Case{"size\nletters\n'abcd'\n6.6\n99999999999999999999999999999999999999999999999\n20\n",
                10, 20.0f, 0, 3, 1},
       }) {
    SCOPED_TRACE(c.typed);
    Session session(c.typed);
    Grid grid;
    grid.L = 200.0f;
    ASSERT_TRUE(ask_grid_size(session.units, 5, 6, grid));
    EXPECT_EQ(grid.NDIV, c.NDIV);
    EXPECT_EQ(grid.DX, c.DX);
    EXPECT_EQ(grid.DY, c.DX);
    const std::string& shown = session.shown();
    EXPECT_EQ(count(shown, "\x1b[1mToo few or too many divisions.  Try again\x1b[0m"),
              c.refused_divisions);
    EXPECT_EQ(count(shown, "\x1b[1mGrid cell too small.  Try again\x1b[0m"), c.too_small);
    EXPECT_EQ(count(shown, "\x1b[1mGrid cell too large.  Try again\x1b[0m"), c.too_large);
  }
}

// The number of divisions is the whole number nearest to L over the typed length, the quotient
// worked in 64 bits: L = 0.95 over 0.1 is 0.949999988 / 0.100000001 = 9.4999997 from their REALs,
// so 9 divisions, though the decimals make it look like 9.5.
TEST(GridSize, TheDivisionsOfACellLengthIn64Bits) {
  Session session("s\n0.1\n");
  Grid grid;
  grid.L = 0.95f;
  ASSERT_TRUE(ask_grid_size(session.units, 5, 6, grid));
  EXPECT_EQ(grid.NDIV, 9);
  EXPECT_EQ(grid.DX, 0.1f);
}

TEST(GridSize, TheQuestionsWithTheirBoldLetters) {
  Session session("\n10\n");
  Grid grid;
  grid.L = 200.0f;
  ASSERT_TRUE(ask_grid_size(session.units, 5, 6, grid));
  EXPECT_EQ(session.shown(),
            " Specify the\x1b[1m N\x1b[0mumber of grids to divide the study area (default)"
            "\n or the\x1b[1m S\x1b[0mize of each grid division. "
            "\n Enter \x1b[1m N\x1b[0m  or \x1b[1m S\x1b[0m  \n"
            " Enter the number of grid divisions to be used in calculation (\x1b[1m 5 to 30 "
            "\x1b[0m)10\n");
}

// The end of the keyboard at any of the grid size questions ends the estimator.
TEST(GridSize, EndsWithTheKeyboard) {
  for (const char* typed : {"", "n\n", "n\n3\n", "s\n", "s\n1\n"}) {
    SCOPED_TRACE(typed);
    Session session(typed);
    Grid grid;
    grid.L = 200.0f;
    EXPECT_FALSE(ask_grid_size(session.units, 5, 6, grid));
  }
}

// The smallest distance counted over L = 200, whose default is 8.
TEST(MinimumDistance, TypedOrTheDefault) {
  struct Case {
    const char* typed;
    float MD;
    bool message;
  };
  for (const Case& c : {
           Case{"d\n", 8.0f, false}, Case{"\n", 8.0f, false}, Case{"S\n2.5\n", 2.5f, false},
           Case{"yes\n  12.75\n", 12.75f, false}, Case{"s\n\n", 8.0f, true},
           Case{"s\n0\n", 8.0f, true}, Case{"s\n-3\n", 8.0f, true}, Case{"s\nabc\n", 8.0f, true},
           Case{"s\n'abcd'\n", 8.0f, true},
           Case{"s\n", 8.0f, true},  // the keyboard ends at the distance
       }) {
    SCOPED_TRACE(c.typed);
    Session session(c.typed);
    Grid grid;
    grid.L = 200.0f;
    ASSERT_TRUE(ask_minimum_distance(session.units, 5, 6, grid));
    EXPECT_EQ(grid.MD, c.MD);
    const std::string& shown = session.shown();
    EXPECT_EQ(
        count(shown, "\n\n-- NO DISTANCE GIVEN. 1/25 of 2 times the range length will be used "),
        c.message ? 1 : 0)
        << shown;
  }
  Session ended("");
  Grid grid;
  grid.L = 200.0f;
  EXPECT_FALSE(ask_minimum_distance(ended.units, 5, 6, grid));
}

}  // namespace
}  // namespace quorvex::harmonic
