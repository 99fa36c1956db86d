// The titles of an ellipse's segment: read back as they were written, values at the ends of
// their fields included, and titles of any other segment refused.
#include "records/ellipse_file.hpp"

#include <gtest/gtest.h>

namespace quorvex::records {
namespace {

// Numbers go out as text and come back, so whole numbers and the type must match exactly, and
// reals to within half a unit of the last digit printed.
TEST(EllipseTitles, ReadBackAsWritten) {
  const std::vector<EllipseFigures> cases = {
      {1, 'A', 881220, 912, 3, 7, 553455.137, 2814130.725, 821.38, 27.017, 18.337, 66.9, 1556.4},
      {-99, ' ', 101, 0, 100000, 100, -1234.5, -0.125, 5.5e14, 0.001, 0.0, 179.9, 0.0},
      {999, 'Z', 991231, 2400, 2, 1, 99999999.999, 999999999.999, 0.0123, 9999999.999, 9999999.999,
       0.0, 99999999.9},
  };
  // Titles that fail to read stop the test, because the comparisons after them would have nothing
  // to go on.
  for (const EllipseFigures& f : cases) {
    SCOPED_TRACE(f.ANIMAL);
    const auto titles = ellipse_titles(f);
    ASSERT_EQ(titles[0].size(), 80u);
    ASSERT_EQ(titles[1].size(), 80u);
    EXPECT_EQ(titles[0][79], '.');
    EllipseFigures back;
    ASSERT_TRUE(read_ellipse_titles(titles[0], titles[1], back));
    EXPECT_EQ(back.ANIMAL, f.ANIMAL);
    EXPECT_EQ(back.TYPE, f.TYPE);
    EXPECT_EQ(back.DATE, f.DATE);
    EXPECT_EQ(back.TIME, f.TIME);
    EXPECT_EQ(back.bearings, f.bearings);
    EXPECT_EQ(back.iterations, f.iterations);
    EXPECT_NEAR(back.x, f.x, 5e-4);
    EXPECT_NEAR(back.y, f.y, 5e-4);
    // Kappa is printed with four decimals after its leading digit, as 8.2138E+02 for 821.38, so
    // its error grows with its size and the tolerance is relative: 0.00005 of the value.
    EXPECT_NEAR(back.kappa, f.kappa, f.kappa * 5e-5);
    EXPECT_NEAR(back.semi_major, f.semi_major, 5e-4);
    EXPECT_NEAR(back.semi_minor, f.semi_minor, 5e-4);
    EXPECT_NEAR(back.bearing_major, f.bearing_major, 0.05);
    EXPECT_NEAR(back.area, f.area, 0.05);
  }
  EXPECT_EQ(ellipse_titles(cases[0])[0],
            " ELLIPSE ANIMAL   1 TYPE A DATE 881220 TIME  912 BEARINGS     3 ITERATIONS   7 .");
  EXPECT_EQ(ellipse_titles(cases[0])[1],
            "   553455.137  2814130.725 8.2138E+02     27.017     18.337  66.9      1556.4  .");
}

TEST(EllipseTitles, OtherTitlesAreRefused) {
  EllipseFigures f;
  EXPECT_FALSE(read_ellipse_titles(" LOCATIONS ANIMAL     1     0", " TYPE     A", f));
  // With three decimals 1e12 takes 17 characters, more than the 13 columns up to the end of the x
  // field. Asterisks are written instead, and the reader must refuse them rather than return a
  // false position.
  const auto titles = ellipse_titles({.ANIMAL = 1, .x = 1e12});
  EXPECT_NE(titles[1].find('*'), std::string::npos);
  EXPECT_FALSE(read_ellipse_titles(titles[0], titles[1], f));
  EXPECT_FALSE(read_ellipse_titles(titles[0], "   12.5 abc", f));
}

}  // namespace
}  // namespace quorvex::records
