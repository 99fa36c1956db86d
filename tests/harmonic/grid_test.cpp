#include "harmonic/grid.hpp"

#include <gtest/gtest.h>

namespace quorvex::harmonic {
namespace {

// The interpolation is worked in 64 bits from its REAL arguments and rounded once. From the
// REALs of 32.58, 32, 34.5, 5.4 and 27.85: 5.4 + 0.58 * 22.45 / 2.5 = 10.6084166046, whose REAL
// is 10.6084166; rounded to a REAL after every operation it would be 10.6084175.
TEST(Linint, WorkedIn64BitsAndRoundedOnce) {
  EXPECT_EQ(LININT(32.58f, 32.0f, 34.5f, 5.4f, 27.85f), 10.6084166f);
  // At the ends of the interval it gives the end values themselves.
  EXPECT_EQ(LININT(32.0f, 32.0f, 34.5f, 5.4f, 27.85f), 5.4f);
  EXPECT_EQ(LININT(34.5f, 32.0f, 34.5f, 5.4f, 27.85f), 27.85f);
}

}  // namespace
}  // namespace quorvex::harmonic
