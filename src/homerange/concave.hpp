// CONCAV: the minimum concave polygons home range.
#pragma once

#include <cstdint>

#include "homerange/estimator.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

// Measures the input's locations, asks on the context's keyboard for the largest distance (in
// meters) that may join two perimeter points, and traces concave perimeters with AREACM until
// every location lies in or on one. Reports the subareas and the total in hectares on the
// console and writes them, with every perimeter as a segment, to the result file. The coordinate
// table of the work tables receives each perimeter; their point-number list is the scratch list
// of free points.
void CONCAV(const EstimatorInput& input);

// The range length: the largest distance between two of rows 1..NPTS (values 1 and 2), in
// coordinate units, worked in 64 bits from the REALs; 0 for fewer than two rows. It is the
// value a search through every pair gives, found from the corners of the convex hull.
double range_length(const records::PointTable& points, int32_t NPTS);

}  // namespace quorvex::homerange
