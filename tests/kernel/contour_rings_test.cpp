#include "kernel/contour_rings.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvex::kernel {
namespace {

// A grid of unit cells from (0, 0), the rows given from the top down as text: '#' a density
// of 2, '.' of 0.
Grid picture(const std::vector<std::string>& rows) {
  Grid grid;
  grid.cell = 1;
  grid.rows = int32_t(rows.size());
  grid.columns = int32_t(rows[0].size());
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    for (char c : *row) grid.density.push_back(c == '#' ? 2.0 : 0.0);
  return grid;
}

// A ring with a hole and an island in the hole: the level 1 runs halfway between the centres,
// so each ring follows the cells' centres half a cell out (cut at the corners).
TEST(ContourRings, OuterRingsHolesAndIslands) {
  const Grid grid = picture({".........", ".#######.", ".#.....#.", ".#.###.#.", ".#.###.#.",
                             ".#.###.#.", ".#.....#.", ".#######.", "........."});
  const std::vector<Ring> rings = trace_rings(grid, 1.0);
  ASSERT_EQ(rings.size(), 3u);
  // The scan meets the big ring first, then its hole, then the island.
  EXPECT_FALSE(rings[0].hole);
  EXPECT_TRUE(rings[1].hole);
  EXPECT_EQ(rings[1].outer, 0);
  EXPECT_FALSE(rings[2].hole);
  // The outer ring runs around the 7 x 7 block of centres (1.5 .. 7.5) at half a cell out,
  // its corners cut: 7 x 7 less four half-cell triangles.
  EXPECT_DOUBLE_EQ(rings[0].area, 49 - 4 * 0.125);
  // The hole's boundary passes half a cell in from the '#' centres around the 5 x 5 blank
  // block, its corners cut the same way.
  EXPECT_DOUBLE_EQ(rings[1].area, -(25 - 4 * 0.125));
  EXPECT_DOUBLE_EQ(rings[2].area, 9 - 4 * 0.125);
  for (const Ring& ring : rings) {
    EXPECT_EQ(ring.x.front(), ring.x.back());
    EXPECT_EQ(ring.y.front(), ring.y.back());
  }
}

// A region that reaches the grid's edge is closed along the edge itself.
TEST(ContourRings, EdgeClosesTheRing) {
  const Grid grid = picture({"##..", "##..", "...."});
  const std::vector<Ring> rings = trace_rings(grid, 1.0);
  ASSERT_EQ(rings.size(), 1u);
  // Along the top and left edges at the border (y = 3, x = 0); inside, half a cell beyond the
  // centres (x = 2, y = 1); every corner cut by half a cell.
  EXPECT_DOUBLE_EQ(rings[0].area, 4 - 4 * 0.125);
  double top = 0;
  for (double y : rings[0].y) top = std::max(top, y);
  EXPECT_EQ(top, 3.0);
}

// Two cells that touch at a corner only: the mean of the four centres (1) is at the level, so
// the region joins them; just above it, they stay two rings.
TEST(ContourRings, SaddleJoinsByTheMean) {
  const Grid grid = picture({"...", ".#.", "..#"});
  EXPECT_EQ(trace_rings(grid, 0.5).size(), 1u);
  EXPECT_GT(trace_rings(grid, 0.5).front().area, 0);
  const Grid apart = picture({"#.", ".#"});
  EXPECT_EQ(trace_rings(apart, 1.0).size(), 1u);   // mean 1 >= level: joined
  EXPECT_EQ(trace_rings(apart, 1.01).size(), 2u);  // mean below: apart
}

}  // namespace
}  // namespace quorvex::kernel
