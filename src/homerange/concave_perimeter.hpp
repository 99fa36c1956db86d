// AREACM: traces one perimeter of the minimum concave polygons through the free points;
// TURNAN measures the turn at a perimeter vertex; SEGINT tests two segments for a crossing.
#pragma once

#include <cstdint>
#include <span>

#include "io/diagnostics.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

// The points a perimeter is traced through: the NREM free points (rows of the point table) and
// the longest edge allowed, in coordinate units.
struct FreePoints {
  const records::PointTable& points;
  std::span<const int16_t> point_numbers;
  float distance = 0;
};

// Walks from the leftmost free point to the free point within the distance that makes the
// sharpest left turn without crossing the two edges before the last one, until it is back at
// its start. The perimeter goes to entries 1..NPER of the coordinate table; it is closed when
// entry NPER equals entry 1. When the table is full, NPER comes back as its capacity + 1 and the
// perimeter is not closed. Every entry is reported on the console.
void AREACM(const io::Diagnostics& diagnostics, const FreePoints& free,
            records::CoordinateTable& coordinates, int16_t& NPER);

// The clockwise angle in degrees from the direction back along an edge of bearing B to the
// bearing A, in (0, 360]; straight back counts as 360, the last choice.
double TURNAN(double B, double A);

// A segment from (XA, YA) to (XB, YB).
struct Segment {
  double XA = 0, YA = 0, XB = 0, YB = 0;
};

// True when segment AB and segment CD meet (touching at an end counts). XI, YI receive the
// meeting point of their lines; parallel lines leave them unchanged and do not meet.
bool SEGINT(const Segment& AB, const Segment& CD, double& XI, double& YI);

}  // namespace quorvex::homerange
