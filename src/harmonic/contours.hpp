// CONTUR: the percentage activity contours on the harmonic-mean grid, drawn on the screen, joined
// into closed sub-areas, measured and written to the result file.
#pragma once

#include <cstdint>

#include "command/context.hpp"
#include "devices/screen.hpp"
#include "harmonic/grid.hpp"
#include "records/point_table.hpp"

namespace quorvex::harmonic {

// Asks for three percentages, turns them into harmonic-mean levels from the locations (rows
// 1..N of the point table, sorted by value 3, their harmonic-mean values), draws the locations,
// the grid and the contour segments on the screen, joins each contour's segments into sub-areas
// and writes them with their areas (meters per unit for hectares) to the result file; asks
// whether to do three other contours. The debug unit and the console units are the context's.
void CONTUR(command::Context& context, devices::Screen& screen, const Grid& grid,
            const records::PointTable& points, int32_t N, int32_t result_unit,
            float meters_per_unit);

}  // namespace quorvex::harmonic
