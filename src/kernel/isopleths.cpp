/*
 * Turns a filled density grid into volumes. The cells are sorted once, in order_by_density, and
 * both find_isopleth and volume_ranks read that order, so it must come from the same grid and be
 * made again when the densities change.
 */
#include "kernel/isopleths.hpp"

#include <algorithm>
#include <numeric>

namespace quorvex::kernel {

VolumeOrder order_by_density(const Grid& grid) {
  VolumeOrder order;
  const std::vector<double>& f = grid.density;
  order.cells.resize(f.size());
  std::iota(order.cells.begin(), order.cells.end(), int64_t(0));
  // The sort is stable over ascending indices, so equal densities always leave the same cells on
  // either side of a cut.
  std::stable_sort(order.cells.begin(), order.cells.end(),
                   [&](int64_t a, int64_t b) { return f[std::size_t(a)] > f[std::size_t(b)]; });
  // Every cell has the same area, so a cell's volume is its density over the sum of densities.
  // The sum is taken in the same order as the running sums, so the last cell makes 100 %.
  order.running_percent.resize(f.size());
  double running = 0;
  for (std::size_t i = 0; i < order.cells.size(); ++i) {
    running += f[std::size_t(order.cells[i])];
    order.running_percent[i] = running;
  }
  const double total = running;
  // A grid whose densities sum to 0 gets 100 % everywhere instead of a division by zero.
  for (double& percent : order.running_percent)
    percent = total > 0 ? 100.0 * percent / total : 100.0;
  return order;
}

Isopleth find_isopleth(const Grid& grid, const VolumeOrder& order, int32_t percent) {
  Isopleth iso;
  iso.percent = percent;
  // Densities 4, 3, 2, 1 run to 40, 70, 90, 100 %; for 50 % the search stops at 70, index 1, so
  // two cells are taken and the level is 3.
  const auto reached =
      std::lower_bound(order.running_percent.begin(), order.running_percent.end(), double(percent));
  iso.cells = std::min<int64_t>(int64_t(reached - order.running_percent.begin()) + 1,
                                int64_t(order.cells.size()));
  iso.density = grid.density[std::size_t(order.cells[std::size_t(iso.cells - 1)])];
  iso.cell_area = double(iso.cells) * grid.cell * grid.cell;
  for (int64_t i = 0; i < iso.cells && !iso.touches_edge; ++i) {
    const int64_t cell = order.cells[std::size_t(i)];
    const int64_t r = cell / grid.columns, c = cell % grid.columns;
    iso.touches_edge = r == 0 || c == 0 || r == grid.rows - 1 || c == grid.columns - 1;
  }
  return iso;
}

std::vector<double> volume_ranks(const Grid& grid, const VolumeOrder& order) {
  std::vector<double> ranks(std::size_t(grid.cells()), 0.0);
  for (std::size_t i = 0; i < order.cells.size(); ++i)
    ranks[std::size_t(order.cells[i])] = order.running_percent[i];
  return ranks;
}

}  // namespace quorvex::kernel
