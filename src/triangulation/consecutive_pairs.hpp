// TRIAN1: consecutive triangulation. Each selected bearing is crossed with the bearing just
// before it (one animal, within the allowed minutes, at a usable angle, in front of both
// stations); direct locations are stored as they are.
#pragma once

#include <cstdint>

#include "io/diagnostics.hpp"
#include "records/point_table.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::triangulation {

// One run over the run's observation file: fills rows 1 to NLOC of the point table
// (X, Y, TIME, DATE, ANGLE, JULIAN, ANIMAL, TYPE), at most all its rows, and writes the summary
// on `out`.
void TRIAN1(const io::Diagnostics& diagnostics, const ObservationRun& run,
            records::PointTable& points, int16_t& NLOC);

}  // namespace quorvex::triangulation
