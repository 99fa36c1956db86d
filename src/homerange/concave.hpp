// CONCAV: the minimum concave polygons home range.
#pragma once

#include <cstdint>

#include "shell/command/context.hpp"

namespace quorvex::homerange {

// Traces concave perimeters through the NPTS points of the point table, reports the subareas
// and the total on the console and writes them, with every perimeter as a segment, to the
// result file. The coordinate table (X column, then Y column, `capacity` entries each) receives
// each perimeter; point_numbers is the scratch list of free points.
void CONCAV(shell::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t result_unit,
            int16_t* point_numbers, float* points, int32_t NPTS, float* coordinates,
            int32_t capacity, float meters_per_unit);

}  // namespace quorvex::homerange
