// The minimum convex polygon home range: CONVEX walks around the locations, HOME reports the
// area, circumference and diversity index of the polygon and writes the polygon as a segment.
#pragma once

#include <cstdint>

#include "homerange/estimator.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

// Gift wrapping by compass bearings around rows 1..NPTS of the point table: from the location
// with the smallest X (then the smallest Y) it goes clockwise, each time to the location with the
// smallest bearing not below the one before, until it is back at the start. The vertices go
// into the coordinate table, entries 1..NPER, the start repeated at the end. Value 3 of a row is
// scratch: it receives the row's bearing from the current vertex whenever that bearing is worked
// out. Due north is bearing 0 and due south 180, at any distance.
void CONVEX(io::Units& units, int32_t IDEBUG, int32_t out, records::PointTable& points,
            int32_t NPTS, records::CoordinateTable& coordinates, int16_t& NPER);

// Runs CONVEX over the input's locations, the perimeter going to the coordinate table of its work
// tables, and reports the polygon on the console (area in hectares, circumference in meters,
// diversity index) and, when the result unit is above 0, in the result file with the perimeter
// as a segment "CONVEX HOME RANGE" / "PERIMETER". A polygon of (almost) no area is reported as
// such and nothing is written to the result file.
void HOME(const EstimatorInput& input);

}  // namespace quorvex::homerange
