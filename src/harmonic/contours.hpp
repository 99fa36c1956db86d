// CONTUR: the percentage activity contours on the harmonic-mean grid, drawn on the screen, joined
// into closed sub-areas, measured and written to the result file.
// Its pieces that tests drive on their own: contour_level (the harmonic-mean level of a
// percentage), grid_pixel (the screen mapping) and find_segments (the contouring of every grid
// cell with the CONREC case table).
#pragma once

#include <array>
#include <cstdint>

#include "command/context.hpp"
#include "harmonic/contour_segments.hpp"
#include "harmonic/grid.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"

namespace quorvex::harmonic {

// Asks for three percentages, turns them into harmonic-mean levels from the locations (rows
// 1..N of the point table, sorted by value 3, their harmonic-mean values), draws the locations,
// the grid and the contour segments on the screen, joins each contour's segments into sub-areas
// and writes them with their areas (meters per unit for hectares) to the result file; asks
// whether to do three other contours. The debug unit and the console units are the context's.
// Returns when the user wants no other contours, or when the keyboard ends at a question.
void CONTUR(command::Context& context, screen::Screen& screen, const Grid& grid,
            const records::PointTable& points, int32_t N, int32_t result_unit,
            float meters_per_unit);

// The harmonic-mean level below which C percent of the N sorted location values lie, found by
// linear interpolation between the two values around C/100 x N; below the first value and
// beyond the last the line through the two end values is extended. Needs N >= 2.
float contour_level(const records::PointTable& points, int32_t N, float C);

// The screen pixel of a point: column trunc((X - XLO) SX), row 199 - trunc((Y - YLO) SY),
// worked in 64 bits; values beyond 16 bits stand at its ends.
screen::Pixel grid_pixel(const Grid& grid, float X, float Y);

// Contours every grid cell, from the top row of cells down and left to right along each row, at
// each of the levels Z whose range the cell's four values hold: the cell is cut into four
// triangles about its centre and each triangle gives at most one segment. Each segment is drawn
// on the screen at once and added to the list of its level. With `debugging`, each cell, level,
// vertex and segment is dumped on unit `out`.
void find_segments(io::Units& units, int32_t out, bool debugging, screen::Screen& screen,
                   const Grid& grid, const std::array<float, CONTOURS>& Z,
                   std::array<SegmentList, CONTOURS>& lists);

}  // namespace quorvex::harmonic
