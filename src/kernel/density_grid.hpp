// The utilization distribution on a square grid: lay_out_grid places the cells over the
// locations, evaluate_density sums the bivariate normal kernel of every location at every cell
// centre.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvex::kernel {

// The locations of a study, in coordinate units.
struct Locations {
  std::vector<double> x, y;
  int64_t size() const { return int64_t(x.size()); }
};

// More cells than this are refused: the densities, their order and the contour tracing take
// about 24 bytes a cell, and the sum over the locations takes time in proportion.
constexpr int64_t MOST_CELLS = 16'000'000;

// Square cells; cell (r, c) has its lower-left corner at (x0 + c cell, y0 + r cell). Row 0 is
// the bottom row. density holds rows * columns values, row after row from the bottom.
struct Grid {
  double x0 = 0, y0 = 0, cell = 0;
  int32_t rows = 0, columns = 0;
  std::vector<double> density;

  double centre_x(int64_t c) const { return x0 + (double(c) + 0.5) * cell; }
  double centre_y(int64_t r) const { return y0 + (double(r) + 0.5) * cell; }
  int64_t cells() const { return int64_t(rows) * columns; }
};

// Lays the grid over the locations' bounding box widened on each side by `extent` times the
// box's longer side; the cells are `cell` wide (0: the widened box's longer side / 200), as many
// as cover the widened box, centred on it. Returns 0, or 1 with the reason in `why` (a box of
// no size, a grid of more than MOST_CELLS cells: the numbers are given). density is not filled.
int lay_out_grid(const Locations& locations, double extent, double cell, Grid& grid,
                 std::string& why);

// Fills grid.density: f = 1/(n h^2) sum_i (1/2 pi) exp(-|centre - X_i|^2 / (2 h^2)), the sum
// taken over the locations in order at every cell (the exponential split into its X part times
// its Y part), on up to `threads` threads.
void evaluate_density(const Locations& locations, double h, int32_t threads, Grid& grid);

}  // namespace quorvex::kernel
