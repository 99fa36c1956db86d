// TRIAN1: consecutive triangulation. Each selected bearing is crossed with the bearing just
// before it (one animal, within the allowed minutes, at a usable angle, in front of both
// stations); direct locations are stored as they are.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/units.hpp"
#include "records/point_table.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::triangulation {

// One run over the observation file on `obs_unit`: fills rows 1 to NLOC of the point table
// (X, Y, TIME, DATE, ANGLE, JULIAN, ANIMAL, TYPE), at most all its rows, and writes the summary
// on `out`.
void TRIAN1(io::Units& units, int32_t IDEBUG, int32_t obs_unit, int32_t out,
            std::string_view format, const Selection& selection, float minimum_angle,
            int32_t maximum_minutes, records::PointTable& points, int16_t& NLOC);

}  // namespace quorvex::triangulation
