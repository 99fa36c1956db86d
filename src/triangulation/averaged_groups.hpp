// TRIAN2: averaged triangulation. Selected bearings are collected into groups that belong
// together in time (one animal and type, each bearing within the allowed minutes of the group's
// first bearing or of the one before it); each group of two or more becomes one location by FIX.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/units.hpp"
#include "records/point_table.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::triangulation {

// One run over the observation file on `obs_unit`, as TRIAN1; `grouping` names the bearing that
// a new bearing's minutes are measured from. The open group lives
// in the rows after the last location.
void TRIAN2(io::Units& units, int32_t IDEBUG, int32_t obs_unit, int32_t out,
            std::string_view format, const Selection& selection, float minimum_angle,
            int32_t maximum_minutes, records::PointTable& points, int16_t& NLOC, Grouping grouping);

}  // namespace quorvex::triangulation
