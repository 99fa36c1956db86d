// The grid pass of HARMON: the harmonic-mean distance at every intersection of the grid.
#pragma once

#include <cstdint>

#include "command/workers.hpp"
#include "harmonic/grid.hpp"
#include "records/point_table.hpp"

namespace quorvex::harmonic {

// Sets GX(I) = XLO + I*DX and GY(J) = YLO + J*DY for I, J = 0..NDIV, and H(I, J) = N / S, where S
// is the sum over the locations k = 1..N, in that order and in 64 bits, of 1 / max(d, MD), d the
// distance from location k (values 1 and 2 of row k) to the intersection. The grid lines are
// worked in 64 bits and stored as REALs, H is stored as a REAL. HMIN, HMAX, IMIN and JMIN are
// not touched. The pass is vectorised across intersections and spread over the cores (the
// threads of `workers`, or threads of its own when it is null), and gives the bits of that
// in-order sum on every processor.
void grid_pass(Grid& grid, const records::PointTable& points, int32_t N,
               command::Workers* workers = nullptr);

}  // namespace quorvex::harmonic
