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

}  // namespace quorvex::homerange
