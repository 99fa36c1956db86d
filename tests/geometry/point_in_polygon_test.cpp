#include "geometry/point_in_polygon.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quorvex::geometry {
namespace {

struct Perimeter {
  std::vector<float> x, y;
};

// Clockwise, closed: (0,0), (0,10), (10,10), (10,0), (0,0).
const Perimeter SQUARE{{0, 0, 10, 10, 0}, {0, 10, 10, 0, 0}};
// The same square walked the other way round.
const Perimeter SQUARE_CCW{{0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}};
const Perimeter L_SHAPE{{0, 0, 5, 5, 10, 10, 0}, {0, 10, 10, 5, 5, 0, 0}};
// A lone location: the perimeter of one point, twice.
const Perimeter LONE{{3, 3}, {4, 4}};

TEST(INPOLY, PlacesLocationsAgainstAPerimeter) {
  struct Case {
    const char* name;
    const Perimeter& perimeter;
    float x, y;
    int16_t position, vertex1, vertex2, turning;
  } cases[] = {
      {"centre", SQUARE, 5, 5, INSIDE, 0, 0, 1},
      {"centre, other way round", SQUARE_CCW, 5, 5, INSIDE, 0, 0, -1},
      {"beside", SQUARE, 15, 5, OUTSIDE, 0, 0, 0},
      {"above", SQUARE, 5, 10.5f, OUTSIDE, 0, 0, 0},
      {"first edge", SQUARE, 0, 5, ON_EDGE, 1, 2, 0},
      {"closing edge", SQUARE, 5, 0, ON_EDGE, 4, 5, 0},
      {"third entry", SQUARE, 10, 10, ON_VERTEX, 3, 3, 0},
      // The start is met first as the last entry, which repeats it.
      {"start", SQUARE, 0, 0, ON_VERTEX, 5, 5, 0},
      {"L notch", L_SHAPE, 7, 7, OUTSIDE, 0, 0, 0},
      {"L foot", L_SHAPE, 7, 2, INSIDE, 0, 0, 1},
      {"L arm", L_SHAPE, 2, 8, INSIDE, 0, 0, 1},
      {"L inner corner", L_SHAPE, 5, 5, ON_VERTEX, 4, 4, 0},
      {"lone, elsewhere", LONE, 5, 5, OUTSIDE, 0, 0, 0},
      {"lone, same place", LONE, 3, 4, ON_VERTEX, 2, 2, 0},
      // Within about one part in ten thousand of an edge, 32-bit sums cannot tell it from on it.
      {"just inside an edge", SQUARE, 0.0003f, 5, ON_EDGE, 1, 2, 0},
      {"just outside an edge", SQUARE, -0.0003f, 5, ON_EDGE, 1, 2, 0},
      {"a hundredth inside", SQUARE, 0.01f, 5, INSIDE, 0, 0, 1},
      {"a hundredth outside", SQUARE, -0.01f, 5, OUTSIDE, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const PolygonPlace place =
        INPOLY(int32_t(c.perimeter.x.size()), c.perimeter.x.data(), c.perimeter.y.data(), c.x, c.y);
    EXPECT_EQ(place.position, c.position) << c.name;
    EXPECT_EQ(place.vertex1, c.vertex1) << c.name;
    EXPECT_EQ(place.vertex2, c.vertex2) << c.name;
    EXPECT_EQ(place.turning, c.turning) << c.name;
  }
}

TEST(INPOLY, SeesAPointWoundAroundTwiceAsOutside) {
  // The square walked twice: the running angle reaches 720 degrees, an even winding.
  std::vector<float> x{0, 0, 10, 10, 0, 0, 10, 10, 0}, y{0, 10, 10, 0, 0, 10, 10, 0, 0};
  EXPECT_EQ(INPOLY(int32_t(x.size()), x.data(), y.data(), 5, 5).position, OUTSIDE);
}

}  // namespace
}  // namespace quorvex::geometry
