// The two questions HARMON asks before it lays its grid: how finely to divide the grid square
// (a number of divisions or the length of a cell side) and the smallest distance from a
// location to an intersection that the harmonic mean counts.
#pragma once

#include <cstdint>

#include "harmonic/grid.hpp"
#include "io/units.hpp"

namespace quorvex::harmonic {

// Asks for the number of divisions (5 to 30) or, when the answer holds an S, for the length of
// a cell side (L/30 to L/5); sets NDIV, DX and DY. Answers out of range, and divisions that are
// not a number, are refused and asked again. Returns false when the keyboard ends first.
bool ask_grid_size(io::Units& units, int32_t in, int32_t out, Grid& grid);

// Asks whether to specify the smallest distance or take the default of L/25; sets MD. A
// distance that is not given, is 0 or below, or is not a number gives the default with a
// message. Returns false when the keyboard ends at the first question.
bool ask_minimum_distance(io::Units& units, int32_t in, int32_t out, Grid& grid);

}  // namespace quorvex::harmonic
