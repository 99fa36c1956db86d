#include "kernel/isopleths.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "kernel/kernel_run.hpp"

namespace quorvex::kernel {
namespace {

// Locations far apart compared with h: each carries 1/n of the volume as a normal hill, whose
// p % region is a circle of area pi h^2 (-2 ln(1 - p)); n of them make n such circles.
TEST(Isopleths, FarApartLocationsGiveCircles) {
  const Locations corners{{0, 1000, 0, 1000}, {0, 0, 1000, 1000}};
  Grid grid;
  std::vector<Level> levels;
  std::string why;
  ASSERT_EQ(
      isopleths_of(
          corners,
          {.h = 50, .extent = 0.2, .cell = 1.0, .levels = {50, 95}, .rings = true, .threads = 4},
          grid, levels, why),
      0)
      << why;
  ASSERT_EQ(levels.size(), 2u);
  const double expected[] = {43551.7, 188227.4};
  for (int i = 0; i < 2; ++i) {
    const Level& level = levels[std::size_t(i)];
    EXPECT_NEAR(4 * std::numbers::pi * 2500 * -2 * std::log(1 - level.isopleth.percent / 100.0),
                expected[i], 0.05);
    EXPECT_NEAR(level.isopleth.cell_area, expected[i], 0.002 * expected[i]);
    EXPECT_NEAR(level.polygon_area, expected[i], 0.002 * expected[i]);
    ASSERT_EQ(level.rings.size(), 4u);
    for (const Ring& ring : level.rings) EXPECT_FALSE(ring.hole);
    EXPECT_FALSE(level.isopleth.touches_edge);
  }
  // The same study on a grid that ends 50 units beyond the corners: the 95 % circles
  // (radius 122) are cut by its edge, and the isopleth says so.
  ASSERT_EQ(isopleths_of(corners,
                         {.h = 50, .extent = 0.05, .cell = 2.0, .levels = {50, 95}, .threads = 4},
                         grid, levels, why),
            0);
  EXPECT_FALSE(levels[0].isopleth.touches_edge);
  EXPECT_TRUE(levels[1].isopleth.touches_edge);
}

Locations study(unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> spread(0, 120);
  Locations p;
  for (int i = 0; i < 200; ++i) {
    const bool den = i % 4 == 0;
    p.x.push_back((den ? 700 : 300) + spread(random) * (den ? 0.4 : 1.0));
    p.y.push_back((den ? 500 : 200) + spread(random) * (den ? 0.4 : 0.6));
  }
  return p;
}

// Areas belong to the animal, not to the grid's placement: a copy of a study moved by a large
// offset gives the same cells, and one turned by 30 degrees the same areas within the cells'
// error.
TEST(Isopleths, TranslatedAndRotatedCopiesGiveTheSameAreas) {
  const Locations p = study(5);
  Locations moved = p, turned = p;
  const double angle = std::numbers::pi / 6;
  for (std::size_t i = 0; i < p.x.size(); ++i) {
    moved.x[i] += 612345.0;
    moved.y[i] -= 48210.0;
    turned.x[i] = std::cos(angle) * p.x[i] - std::sin(angle) * p.y[i];
    turned.y[i] = std::sin(angle) * p.x[i] + std::cos(angle) * p.y[i];
  }
  const std::vector<int32_t> percents{50, 95};
  Grid grid;
  std::vector<Level> original, translated, rotated;
  std::string why;
  const IsoplethRequest request{
      .h = 40, .extent = 1.0, .cell = 2.0, .levels = percents, .rings = true, .threads = 2};
  ASSERT_EQ(isopleths_of(p, request, grid, original, why), 0);
  ASSERT_EQ(isopleths_of(moved, request, grid, translated, why), 0);
  ASSERT_EQ(isopleths_of(turned, request, grid, rotated, why), 0);
  for (std::size_t i = 0; i < percents.size(); ++i) {
    const double cells = original[i].isopleth.cell_area;
    EXPECT_EQ(translated[i].isopleth.cells, original[i].isopleth.cells);
    EXPECT_NEAR(translated[i].polygon_area, original[i].polygon_area, 1e-4 * cells);
    EXPECT_NEAR(rotated[i].isopleth.cell_area, cells, 0.005 * cells);
    EXPECT_NEAR(rotated[i].polygon_area, original[i].polygon_area, 0.005 * cells);
  }
}

// The volume ranks: the densest cell holds its own share, the least dense 100 %.
TEST(Isopleths, VolumeRanks) {
  Grid grid;
  grid.rows = 1;
  grid.columns = 4;
  grid.cell = 1;
  grid.density = {1, 4, 2, 3};
  const VolumeOrder order = order_by_density(grid);
  EXPECT_EQ(order.cells, (std::vector<int64_t>{1, 3, 2, 0}));
  EXPECT_EQ(volume_ranks(grid, order), (std::vector<double>{100, 40, 90, 70}));
  const Isopleth seventy = find_isopleth(grid, order, 70);
  EXPECT_EQ(seventy.cells, 2);
  EXPECT_EQ(seventy.density, 3);
  EXPECT_EQ(find_isopleth(grid, order, 71).cells, 3);
}

}  // namespace
}  // namespace quorvex::kernel
