// POLYAR: the area enclosed by a polygon (the shoelace formula), in square coordinate units.
#pragma once

#include <cstdint>

namespace quorvex::geometry {

// Area of the polygon X(1..N), Y(1..N) in 64 bits; 0 when N <= 2. The orientation does not
// matter, and a closed list whose last entry repeats the first gives the same area.
double POLYAR(const float* X, const float* Y, int32_t N);

}  // namespace quorvex::geometry
