// CONCAV: the minimum concave polygons home range.
#pragma once

#include <cstdint>

#include "command/context.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

// Measures the NPTS locations of the point table, asks on unit `in` for the largest distance (in
// meters) that may join two perimeter points, and traces concave perimeters with AREACM until
// every location lies in or on one. Reports the subareas and the total in hectares on unit `out`
// and writes them, with every perimeter as a segment, to the result file. The coordinate table
// receives each perimeter; the point-number list of the work tables is the scratch list of free
// points. The debug unit, `in` and `out` are the context's.
void CONCAV(command::Context& context, int32_t result_unit, records::WorkTables& tables,
            int32_t NPTS, float meters_per_unit);

// The range length: the largest distance between two of rows 1..NPTS (values 1 and 2), in
// coordinate units, worked in 64 bits from the REALs; 0 for fewer than two rows. It is the
// value a search through every pair gives, found from the corners of the convex hull.
double range_length(const records::PointTable& points, int32_t NPTS);

}  // namespace quorvex::homerange
