// Rows of the point table as the triangulation methods fill them, and their common summary.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/units.hpp"
#include "records/point_table.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::triangulation {

// Stores X, Y, TIME, DATE, ANGLE, JULIAN, ANIMAL, TYPE (its character code) in `row`.
void store_row(records::Row row, float X, float Y, const SelectedObservation& observation,
               float ANGLE);

// The counts a method reports at the end of its run.
struct RunCounts {
  int32_t NOBS = 0;   // records delivered by GETOBS
  int32_t NLOC = 0;   // locations stored
  int32_t NSEEN = 0;  // direct locations among them
  int32_t NERR = 0;   // pairs rejected because a crossing lay behind a station
};

}  // namespace quorvex::triangulation
