#include "kernel/density_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "kernel/fast_exp.hpp"

namespace quorvex::kernel {
namespace {

// The exponential of the sums against the library's, over the whole range they meet.
TEST(FastExp, MatchesTheLibraryToTheLastBits) {
  for (double x = -706.9; x <= 0; x += 0.0137) {
    const double expected = std::exp(x);
    EXPECT_NEAR(exp_nonpositive(x), expected, 4e-16 * expected) << x;
  }
  EXPECT_EQ(exp_nonpositive(0.0), 1.0);
  EXPECT_EQ(exp_nonpositive(-708.0), 0.0);
  EXPECT_EQ(exp_nonpositive(-1e300), 0.0);
}

Locations scattered(int count, unsigned seed, double spread) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> at(0, spread);
  Locations p;
  for (int i = 0; i < count; ++i) {
    p.x.push_back(5000 + at(random));
    p.y.push_back(2000 + at(random) / 2);
  }
  return p;
}

// The default grid: 200 cells along the widened box's longer side, centred on it; a typed cell
// covers the box with whole cells.
TEST(GridLayout, DefaultAndTypedCells) {
  const Locations p{{0, 100, 40}, {0, 50, 10}};
  Grid grid;
  std::string why;
  ASSERT_EQ(lay_out_grid(p, 1.0, 0, grid, why), 0);
  EXPECT_EQ(grid.columns, 200);  // 100 + 2 * 100 wide
  EXPECT_DOUBLE_EQ(grid.cell, 1.5);
  EXPECT_EQ(grid.rows, 167);  // 50 + 200 high: 166.7 cells
  EXPECT_DOUBLE_EQ(grid.x0, -100);
  EXPECT_DOUBLE_EQ(grid.y0 + grid.rows * grid.cell / 2, 25);  // centred on the box
  ASSERT_EQ(lay_out_grid(p, 0.5, 7, grid, why), 0);
  EXPECT_EQ(grid.columns, 29);  // 200 / 7 = 28.6
  EXPECT_EQ(grid.rows, 22);     // 150 / 7 = 21.4
}

TEST(GridLayout, RefusesNoSpreadAndTooManyCells) {
  Grid grid;
  std::string why;
  EXPECT_EQ(lay_out_grid(Locations{{3, 3}, {4, 4}}, 1.0, 0, grid, why), 1);
  EXPECT_EQ(why, "all locations are at one point");
  ASSERT_EQ(lay_out_grid(Locations{{0, 1000}, {0, 1000}}, 1.0, 0.5, grid, why), 1);
  EXPECT_EQ(why,
            "a grid of 6000 rows by 6000 columns (cell 0.5) would need 864 MB; at most "
            "16000000 cells are taken: give a larger --cell or a smaller --extent");
}

// Every cell holds the direct sum over all locations, to rounding, on any number of threads
// with the same bits; the grid's volume is 1 when it holds the whole distribution.
TEST(Density, EqualsTheDirectSum) {
  const Locations p = scattered(5000, 11, 800);
  Grid grid;
  std::string why;
  ASSERT_EQ(lay_out_grid(p, 1.0, 0, grid, why), 0);
  const double h = 60;
  evaluate_density(p, h, 1, grid);
  const std::vector<double> one_thread = grid.density;
  evaluate_density(p, h, 7, grid);
  EXPECT_EQ(grid.density, one_thread);

  double volume = 0;
  for (double f : grid.density) volume += f * grid.cell * grid.cell;
  EXPECT_NEAR(volume, 1.0, 1e-6);
  for (auto [r, c] : {std::pair{0, 0}, {100, 57}, {60, 199}, {grid.rows - 1, 133}}) {
    long double sum = 0;
    for (int64_t i = 0; i < p.size(); ++i) {
      const long double dx = grid.centre_x(c) - p.x[std::size_t(i)];
      const long double dy = grid.centre_y(r) - p.y[std::size_t(i)];
      sum += std::exp(-(dx * dx + dy * dy) / (2.0L * h * h));
    }
    const double expected = double(sum / (2 * std::numbers::pi_v<long double> * 5000.0L * h * h));
    EXPECT_NEAR(grid.density[std::size_t(r * grid.columns + c)], expected, 1e-12 * expected)
        << r << " " << c;
  }
}

}  // namespace
}  // namespace quorvex::kernel
