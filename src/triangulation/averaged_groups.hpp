// TRIAN2: averaged triangulation. Selected bearings are collected into groups that belong
// together in time (one animal and type, each bearing within the allowed minutes of the group's
// first bearing or of the one before it); each group of two or more becomes one location by FIX.
#pragma once

#include <cstdint>

#include "io/diagnostics.hpp"
#include "records/point_table.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::triangulation {

// One run over the run's observation file, as TRIAN1; its grouping names the bearing that a
// new bearing's minutes are measured from. The open group lives in the rows after the last
// location.
void TRIAN2(const io::Diagnostics& diagnostics, const ObservationRun& run,
            records::PointTable& points, int16_t& NLOC);

}  // namespace quorvex::triangulation
