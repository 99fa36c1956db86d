// trace_rings: the contour of a density level on the grid, by marching squares over the cell
// centres, joined into closed rings: outer rings counter-clockwise, holes clockwise, each hole
// with the outer ring it lies in. Beyond the grid counts as below every level, so a region that
// reaches the grid's edge is closed along it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/density_grid.hpp"

namespace quorvex::kernel {

struct Ring {
  // The corners as the result file holds them (X and Y with three decimals), closed: the last
  // corner repeats the first.
  std::vector<double> x, y;
  double area = 0;  // enclosed area of those corners, square units; negative for a hole
  bool hole = false;
  int32_t outer = -1;  // for a hole: the index of the outer ring it lies in
};

// The rings of the region where the density is at least `level`, outer rings in the order the
// scan meets them (from the bottom row up), each followed by its holes. Rings that the three
// decimals of the file shrink to fewer than three corners are left out.
std::vector<Ring> trace_rings(const Grid& grid, double level);

// A ring's corner as the file writes it: X or Y with three decimals in 14 columns.
std::string ring_coordinate(double value);

}  // namespace quorvex::kernel
