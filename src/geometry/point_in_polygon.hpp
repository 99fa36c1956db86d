// INPOLY: where a location lies relative to a closed perimeter.
#pragma once

#include <cstdint>

namespace quorvex::geometry {

constexpr int16_t OUTSIDE = -1;
constexpr int16_t ON_EDGE = 0;
constexpr int16_t INSIDE = 1;
constexpr int16_t ON_VERTEX = 2;

// Where INPOLY finds a point. position: OUTSIDE; ON_EDGE with vertex1, vertex2 the entries that
// end the edge; INSIDE with turning 1 when the perimeter runs clockwise around the point, -1
// otherwise; ON_VERTEX with vertex1 = vertex2 = the entry. What is not set is 0.
struct PolygonPlace {
  int16_t position = OUTSIDE;
  int16_t vertex1 = 0;
  int16_t vertex2 = 0;
  int16_t turning = 0;
};

// Sums, in 32-bit arithmetic, the turning of the perimeter XP(1..NPER), YP(1..NPER) as seen
// from (X, Y).
PolygonPlace INPOLY(int32_t NPER, const float* XP, const float* YP, float X, float Y);

}  // namespace quorvex::geometry
