// The center of the selected locations and their order by distance from it.
// Rows 1..N of the point table hold X in value 1 and Y in value 2; sums are kept in 64 bits and
// the centers are stored as REALs.
#pragma once

#include <cstdint>

#include "records/point_table.hpp"

namespace quorvex::homerange {

// Arithmetic-mean center of rows 1..N (N >= 1).
void CENAVG(const records::PointTable& points, int32_t N, float& XC, float& YC);

// Geometric-mean center: exp of the mean natural logarithm of X and of Y. Returns false, and
// leaves XC and YC alone, when a coordinate is zero or below (its logarithm does not exist).
bool CENGEO(const records::PointTable& points, int32_t N, float& XC, float& YC);

// Harmonic-mean center: N over the sum of the inverse coordinates. Returns false, and leaves XC
// and YC alone, when a coordinate is zero or the inverses of one axis add up to zero.
bool CENHAR(const records::PointTable& points, int32_t N, float& XC, float& YC);

// Writes each row's distance from (XC, YC) into value 3 and orders rows 1..N by it, nearest
// first, with a Shell sort of increments 2^k - 1 that exchanges only values 1 to 3 of the rows
// (values 4 to 8 stay where they are). Equal distances may come out in any order; the result is
// that of this sort, not of a stable one. N < 2 changes nothing.
void DSTSRT(records::PointTable& points, int32_t N, float XC, float YC);

}  // namespace quorvex::homerange
