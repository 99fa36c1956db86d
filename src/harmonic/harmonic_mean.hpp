// HARMON: the harmonic-mean home range estimator. It lays a square grid over the locations,
// works out at every intersection the harmonic mean of the distances to all locations, gives
// every location the value interpolated in its grid cell, orders the locations by it and hands
// the grid to CONTUR for the activity contours.
// The pieces of the run that tests drive on their own are declared here too: the extent, the
// location values and the sort.
#pragma once

#include <cstdint>

#include "command/context.hpp"
#include "harmonic/grid.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"

namespace quorvex::harmonic {

// The harmonic-mean estimate of the locations in rows 1..N of the point table (values 1 and 2):
// the two grid questions, the report on the console and in the result file (which is connected
// and stays so), the grid, the location values (value 3, the rows then sorted by it) and the
// contours drawn on `screen`. Fewer than two locations, or locations that all lie at one point,
// are refused with a message on the console and a comment record in the result file. Returns
// when the contours are done, or when the keyboard ends at one of the questions.
void HARMON(command::Context& context, screen::Screen& screen, records::PointTable& points,
            int32_t N, float meters_per_unit, int32_t result_unit);

// Why a set of locations gets no grid.
// out_of_range: the square or its screen factors are beyond what a REAL holds, or its grid
// lines cannot be told apart at the coordinates of the locations.
enum class Extent { usable, too_few, one_point, out_of_range };

// The extent of rows 1..N (the running minima and maxima start at the first location, so
// negative coordinates are measured as positive ones) and the grid square over it: L = 2 times
// the larger side, its lower-left corner a quarter of L below and left of the extent, and the
// screen factors SX = 430 / L, SY = 200 / L. Returns why no grid can be laid, else usable.
Extent lay_grid_square(Grid& grid, const records::PointTable& points, int32_t N);

// Value 3 of rows 1..N: the harmonic-mean value at the location, interpolated bilinearly from
// the four intersections of its grid cell.
void location_values(const Grid& grid, records::PointTable& points, int32_t N);

// Sorts rows 1..N ascending by value 3, moving whole rows; rows with equal values keep their
// order. The order is the exchange sort's (a stable merge sort gives it), also when a value is
// not a number.
void sort_by_value(records::PointTable& points, int32_t N);

}  // namespace quorvex::harmonic
