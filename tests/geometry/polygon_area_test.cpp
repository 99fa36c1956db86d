/*
 * Checks POLYAR against known areas, passing each outline as parallel X and Y arrays with a point
 * count.
 */
#include "geometry/polygon_area.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quorvex::geometry {
namespace {

TEST(PolyarTest, ShoelaceAreaWhateverTheOrientationOrClosure) {
  struct Case {
    std::vector<float> x, y;
    double area;
  };
  // The notched outline's cross products are 0, 16, -4, 8 and 0: half their sum is 10.
  for (const Case& c : {Case{{0, 0, 10, 10}, {0, 10, 10, 0}, 100.0},        // clockwise
                        Case{{0, 10, 10, 0}, {0, 0, 10, 10}, 100.0},        // counterclockwise
                        Case{{0, 0, 10, 10, 0}, {0, 10, 10, 0, 0}, 100.0},  // closed
                        Case{{0, 0, 500, 500, 0}, {0, 2000, 2000, 0, 0}, 1e6},
                        Case{{0, 4, 4, 2, 0}, {0, 0, 4, 1, 4}, 10.0},  // not convex
                        Case{{1, 2, 4}, {1, 2, 4}, 0.0},               // on a line
                        Case{{0, 10}, {0, 10}, 0.0}}) {
    EXPECT_EQ(POLYAR(c.x.data(), c.y.data(), int32_t(c.x.size())), c.area);
  }
  // These three points enclose 50, so 0 shows that the count passed limits the outline.
  float x[] = {0, 0, 10}, y[] = {0, 10, 10};
  EXPECT_EQ(POLYAR(x, y, 2), 0.0);
  EXPECT_EQ(POLYAR(x, y, 0), 0.0);
}

}  // namespace
}  // namespace quorvex::geometry
