// FIX: the averaged location of one group of bearings, and YRDAYS, the days between the starts
// of two years.
#pragma once

#include <cstdint>

#include "io/units.hpp"
#include "records/point_table.hpp"

namespace quorvex::triangulation {

// Crosses every pair of the NPOS bearing rows of the point table from row `first` on (X, Y of the
// station, TIME, DATE, BEARING, JULIAN, ANIMAL, TYPE), keeps the pairs taken within
// `maximum_minutes` of each other that cross at a usable angle in front of both stations, and
// returns the mean crossing point and the mean crossing angle (all 0 when no pair passes). Each
// pair rejected because a crossing lies behind a station adds 1 to NERR.
void FIX(io::Units& units, int32_t IDEBUG, const records::PointTable& points, int32_t first,
         int32_t NPOS, float minimum_angle, int32_t maximum_minutes, double& X, double& Y,
         float& angle, int32_t& NERR);

// The number of days from the start of year Y1 to the start of the later year Y2 (366 for a
// year divisible by 4).
int16_t YRDAYS(int16_t Y1, int16_t Y2);

// The minutes from the bearing row `from` to the row `to`, from their JULIAN and TIME, across
// any new year; negative when `to` was taken first.
int64_t elapsed_minutes(records::ConstRow from, records::ConstRow to);

}  // namespace quorvex::triangulation
