// CONCAV: the minimum concave polygons home range.
#pragma once

#include <cstdint>

#include "command/context.hpp"

namespace quorvex::homerange {

// Measures the NPTS locations of the point table, asks on unit `in` for the largest distance (in
// meters) that may join two perimeter points, and traces concave perimeters with AREACM until
// every location lies in or on one. Reports the subareas and the total in hectares on unit `out`
// and writes them, with every perimeter as a segment, to the result file. The coordinate table
// (X column, then Y column, `capacity` entries each) receives each perimeter; point_numbers
// (at least NPTS entries) is the scratch list of free points.
void CONCAV(command::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t result_unit,
            int16_t* point_numbers, float* points, int32_t NPTS, float* coordinates,
            int32_t capacity, float meters_per_unit);

}  // namespace quorvex::homerange
