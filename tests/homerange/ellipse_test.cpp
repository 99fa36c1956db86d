/*
 * Checks the ellipse estimator by the exact text it leaves on the screen and in the result file.
 * Each test loads points into the fixture's table, calls ELLIPS with a count and a scale, then
 * compares shown() and, where records matter, result(). Since result() closes its unit, a test
 * that loops has to reopen it on each pass.
 */
#include "homerange/ellipse.hpp"

#include <gtest/gtest.h>

#include "home_fixture.hpp"

namespace quorvex::homerange {
namespace {

using testing::comment;
using testing::HomeFixture;
using testing::RESULT;
using testing::SCREEN;

using EllipseTest = HomeFixture;

TEST_F(EllipseTest, FourCornersAtOneAndTenMetersPerUnit) {
  struct Case {
    float meters;
    const char* ellipse;
    const char* capture;
    const char* radius;
  };
  // The center is (5, 5) and each corner lies sqrt(50) = 7.07 units from it. Ten meters per unit
  // makes the radius ten times larger and both areas a hundred times, before rounding to two
  // decimals.
  for (const Case& c : {Case{1.0f, "        0.09", "        0.06", "        7.07"},
                        Case{10.0f, "        9.42", "        6.28", "       70.71"}}) {
    SCOPED_TRACE(c.meters);
    ASSERT_EQ(units.open(RESULT, folder.path("result.txt")), 0);
    screen.clear();
    load({{0, 0}, {10, 0}, {0, 10}, {10, 10}});
    ELLIPS(input(4, c.meters, RESULT));
    EXPECT_EQ(shown(), std::string("HOME RANGE ANALYSIS\n\n") +
                           "ARITHMETIC MEAN CENTER BASED ON    4 LOCATIONS\n" +
                           "IS LOCATED AT       5.000        5.000\n\n" +
                           "AREA OF USE EQUALS               HECTARES\n" +
                           "    NON-CIRCULAR METHOD   = " + c.ellipse + "\n" +
                           "    CAPTURE RADIUS METHOD = " + c.capture + "\n" +
                           "MEAN ACTIVITY RADIUS      = " + c.radius + " METERS\n");
    EXPECT_EQ(result(), comment("@ HOME RANGE ANALYSIS BASED ON    4 LOCATIONS") +
                            comment("@ ARITHMETIC MEAN CENTER       5.000        5.000") +
                            comment(std::string("@ AREA (NON-CIRCULAR 95% ELLIPSE)") + c.ellipse) +
                            comment(std::string("@ AREA (CAPTURE RADIUS METHOD)") + c.capture) +
                            comment(std::string("@ MEAN ACTIVITY RADIUS") + c.radius));
  }
}

TEST_F(EllipseTest, PointsOnALine) {
  // Exactly on a line: the determinant is 0 and is kept.
  load({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  ELLIPS(input(4, 1.0f, 0));
  EXPECT_EQ(shown().find("WARNING"), std::string::npos);
  EXPECT_NE(shown().find("NON-CIRCULAR METHOD   =         0.00\n"), std::string::npos);
  // On a line but for rounding: the negative determinant is reported and replaced.
  screen.clear();
  // Doubling 3.3f is exact, but 7 * 3.3f needs more bits than a float holds, so rounding moves the
  // third point slightly off the line.
  load({{1, 1 * 3.3f}, {2, 2 * 3.3f}, {7, 7 * 3.3f}});
  ELLIPS(input(3, 1.0f, 0));
  // The determinant is too small for eight decimals, so only its minus sign survives in the text.
  EXPECT_EQ(shown().substr(0, shown().find('\n')),
            " WARNING!!!??? SDET= -.00000000 SDET SET TO .0000001");
  EXPECT_NE(shown().find("NON-CIRCULAR METHOD   =         0.00\n"), std::string::npos);
}

TEST_F(EllipseTest, FewerThanThreeLocationsAreRefused) {
  for (int32_t npts : {2, 1, 0}) {
    SCOPED_TRACE(npts);
    ASSERT_EQ(units.open(RESULT, folder.path("result.txt")), 0);
    screen.clear();
    // Two points stay loaded in every pass; the count passed in decides the refusal.
    load({{0, 0}, {10, 0}});
    ELLIPS(input(npts, 1.0f, RESULT));
    EXPECT_EQ(shown(), "ELLIPS -- AT LEAST 3 LOCATIONS ARE NEEDED, THERE ARE" +
                           std::string(4, ' ') + std::to_string(npts) + ". NO ELLIPSE COMPUTED.");
    // The refusal is the file's only record, with the count right-aligned in five columns.
    EXPECT_EQ(result(), comment("@ NO ELLIPSE: AT LEAST 3 LOCATIONS ARE NEEDED, THERE ARE    " +
                                std::to_string(npts)));
  }
}

}  // namespace
}  // namespace quorvex::homerange
