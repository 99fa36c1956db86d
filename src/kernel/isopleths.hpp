// The p % home ranges of a density grid: the fewest cells, the densest first, whose volume
// reaches p % of the grid's; and the volume rank of every cell, the percentage of the volume
// held by the cells at least as dense as it.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/density_grid.hpp"

namespace quorvex::kernel {

struct Isopleth {
  int32_t percent = 0;
  int64_t cells = 0;          // cells taken
  double density = 0;         // the density of the last cell taken: the contour level
  double cell_area = 0;       // cells times the cell area, square units
  bool touches_edge = false;  // a cell taken lies in the grid's outer rows or columns
};

// The cells in decreasing order of density (ties in cell order) and their running volume in
// percent of the grid's whole volume.
struct VolumeOrder {
  std::vector<int64_t> cells;
  std::vector<double> running_percent;  // after each cell of `cells`
};

VolumeOrder order_by_density(const Grid& grid);

// The isopleth of `percent` (1..99) from the order of the grid's cells.
Isopleth find_isopleth(const Grid& grid, const VolumeOrder& order, int32_t percent);

// VOLUME_RANK_PERCENT of each cell, in the grid's cell order.
std::vector<double> volume_ranks(const Grid& grid, const VolumeOrder& order);

}  // namespace quorvex::kernel
