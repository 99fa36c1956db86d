// ELLIPS: the non-circular 95% ellipse, the capture radius and the mean activity radius.
#pragma once

#include <cstdint>

#include "io/units.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

// Estimates the home range of rows 1..NPTS of the point table from their dispersion around the
// arithmetic mean center: the area of the bivariate 95% ellipse and of the capture radius circle
// in hectares, and the mean distance from the center in meters. Reports them on the console and,
// when result_unit > 0, as comment records of the result file. Fewer than three locations give
// no variance: the run is refused on the console and in the result file.
void ELLIPS(io::Units& units, int32_t IDEBUG, int32_t out, const records::PointTable& points,
            int32_t NPTS, float meters_per_unit, int32_t result_unit);

}  // namespace quorvex::homerange
