// The grid sum is a matrix product: with a(k, c) = exp(-(x_c - X_k)^2 / 2h^2) for the column
// centres and b(k, r) the same for the row centres, the sum at cell (r, c) is
// sum_k b(k, r) a(k, c). The locations are taken a block at a time: the block's factors are
// worked out on every thread, then each thread adds the block into bands of rows, four rows by
// eight columns at a time held in registers. Every cell adds its locations in file order, so
// the result has the bits of the plain loop on any number of threads.
#include "kernel/density_grid.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "kernel/fast_exp.hpp"
#include "kernel/vector_loops.hpp"
#include "kernel/work_threads.hpp"

namespace quorvex::kernel {

namespace {

constexpr int64_t BLOCK = 4096;      // locations a block
constexpr int64_t BAND = 4;          // rows added together
constexpr int64_t TILE = 8;          // columns added together
constexpr int64_t LINE_PIECE = 256;  // locations whose factors one thread works out at a time

constexpr double BYTES_A_CELL = 24;

// A number as its shortest decimal text (12, 0.5, 1e+30).
std::string shortest(double value) {
  std::array<char, 32> text{};
  auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

int64_t padded(int64_t count, int64_t multiple) {
  return (count + multiple - 1) / multiple * multiple;
}

// factors[k * stride + j] = exp(scale (line_j - X_k)^2) for the locations k of one piece; the
// padding lines beyond `lines` get 0.
KERNEL_VECTOR_LOOPS
void line_factors(const double* X, int64_t count, const double* line, int64_t lines, int64_t stride,
                  double scale, double* factors) {
  for (int64_t k = 0; k < count; ++k) {
    double* out = factors + k * stride;
    const double at = X[k];
    for (int64_t j = 0; j < lines; ++j) {
      const double d = line[j] - at;
      out[j] = exp_nonpositive(scale * (d * d));
    }
    for (int64_t j = lines; j < stride; ++j) out[j] = 0.0;
  }
}

// sums[r][c] += sum over the block's k of b[k][r] a[k][c] for the rows r0 .. r0 + BAND - 1,
// every column, the locations in order.
KERNEL_VECTOR_LOOPS
void add_band(const double* a, int64_t a_stride, const double* b, int64_t b_stride, int64_t count,
              int64_t r0, double* sums, int64_t columns_padded) {
  for (int64_t c0 = 0; c0 < columns_padded; c0 += TILE) {
    double acc[BAND][TILE];
    for (int64_t i = 0; i < BAND; ++i)
      for (int64_t j = 0; j < TILE; ++j) acc[i][j] = sums[(r0 + i) * columns_padded + c0 + j];
    for (int64_t k = 0; k < count; ++k) {
      const double* ak = a + k * a_stride + c0;
      const double* bk = b + k * b_stride + r0;
      for (int64_t i = 0; i < BAND; ++i) {
        const double weight = bk[i];
        for (int64_t j = 0; j < TILE; ++j) acc[i][j] += weight * ak[j];
      }
    }
    for (int64_t i = 0; i < BAND; ++i)
      for (int64_t j = 0; j < TILE; ++j) sums[(r0 + i) * columns_padded + c0 + j] = acc[i][j];
  }
}

}  // namespace

int lay_out_grid(const Locations& locations, double extent, double cell, Grid& grid,
                 std::string& why) {
  grid = Grid{};
  if (locations.size() == 0) {
    why = "no locations";
    return 1;
  }
  const auto [xmin, xmax] = std::minmax_element(locations.x.begin(), locations.x.end());
  const auto [ymin, ymax] = std::minmax_element(locations.y.begin(), locations.y.end());
  const double side = std::max(*xmax - *xmin, *ymax - *ymin);
  if (!(side > 0) || !std::isfinite(side)) {
    why = "all locations are at one point";
    return 1;
  }
  const double margin = extent * side;
  const double width = *xmax - *xmin + 2 * margin;
  const double height = *ymax - *ymin + 2 * margin;
  if (cell <= 0) cell = std::max(width, height) / 200.0;
  // A cell that fits a side a whole number of times (the default) must not gain a column from
  // the rounding of the division.
  const double columns = std::max(1.0, std::ceil(width / cell * (1 - 1e-12)));
  const double rows = std::max(1.0, std::ceil(height / cell * (1 - 1e-12)));
  if (!(columns * rows <= double(MOST_CELLS))) {
    why = "a grid of " + shortest(rows) + " rows by " + shortest(columns) + " columns (cell " +
          shortest(cell) + ") would need " +
          shortest(std::ceil(rows * columns * BYTES_A_CELL / 1e6)) + " MB; at most " +
          std::to_string(MOST_CELLS) +
          " cells are taken: give a larger --cell or a smaller --extent";
    return 1;
  }
  grid.cell = cell;
  grid.columns = int32_t(columns);
  grid.rows = int32_t(rows);
  grid.x0 = *xmin - margin - (columns * cell - width) / 2;
  grid.y0 = *ymin - margin - (rows * cell - height) / 2;
  return 0;
}

void evaluate_density(const Locations& locations, double h, int32_t threads, Grid& grid) {
  const int64_t n = locations.size();
  const int64_t columns = grid.columns;
  const int64_t rows = grid.rows;
  const int64_t a_stride = padded(columns, TILE);
  const int64_t b_stride = padded(rows, BAND);
  std::vector<double> column_centres(static_cast<std::size_t>(columns));
  std::vector<double> row_centres(static_cast<std::size_t>(rows));
  for (int64_t c = 0; c < columns; ++c) column_centres[std::size_t(c)] = grid.centre_x(c);
  for (int64_t r = 0; r < rows; ++r) row_centres[std::size_t(r)] = grid.centre_y(r);

  const double scale = -1.0 / (2.0 * h * h);
  std::vector<double> sums(std::size_t(b_stride * a_stride), 0.0);
  std::vector<double> a(std::size_t(BLOCK * a_stride)), b(std::size_t(BLOCK * b_stride));
  for (int64_t first = 0; first < n; first += BLOCK) {
    const int64_t count = std::min(BLOCK, n - first);
    const int64_t pieces = (count + LINE_PIECE - 1) / LINE_PIECE;
    share_out(2 * pieces, threads, [&](int64_t piece) {
      const bool columns_part = piece < pieces;
      const int64_t k0 = (columns_part ? piece : piece - pieces) * LINE_PIECE;
      const int64_t k_count = std::min(LINE_PIECE, count - k0);
      if (columns_part) {
        line_factors(locations.x.data() + first + k0, k_count, column_centres.data(), columns,
                     a_stride, scale, a.data() + k0 * a_stride);
      } else {
        line_factors(locations.y.data() + first + k0, k_count, row_centres.data(), rows, b_stride,
                     scale, b.data() + k0 * b_stride);
      }
    });
    share_out(b_stride / BAND, threads, [&](int64_t band) {
      add_band(a.data(), a_stride, b.data(), b_stride, count, band * BAND, sums.data(), a_stride);
    });
  }

  const double norm = 1.0 / (2.0 * std::numbers::pi * double(n) * h * h);
  grid.density.assign(std::size_t(rows * columns), 0.0);
  for (int64_t r = 0; r < rows; ++r)
    for (int64_t c = 0; c < columns; ++c)
      grid.density[std::size_t(r * columns + c)] = sums[std::size_t(r * a_stride + c)] * norm;
}

}  // namespace quorvex::kernel
