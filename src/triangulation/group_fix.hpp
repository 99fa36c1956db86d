// FIX: the averaged location of one group of bearings, and YRDAYS, the days between the starts
// of two years.
#pragma once

#include <cstdint>

#include "io/diagnostics.hpp"
#include "records/point_table.hpp"

namespace quorvex::triangulation {

// A group of bearings: NPOS rows of the point table from row `first` on (X, Y of the station,
// TIME, DATE, BEARING, JULIAN, ANIMAL, TYPE), and what makes a pair of them usable.
struct BearingGroup {
  const records::PointTable& points;
  int32_t first = 1;
  int32_t NPOS = 0;
  float minimum_angle = 0;      // degrees
  int32_t maximum_minutes = 0;  // between the two bearings of a pair
};

// What FIX makes of a group.
struct GroupFix {
  double X = 0, Y = 0;  // the mean crossing point
  float angle = 0;      // the mean crossing angle
  int32_t NERR = 0;     // the pairs that crossed behind a station
};

// Crosses every pair of the group's bearings, keeps the pairs taken within the maximum minutes
// of each other that cross at a usable angle in front of both stations, and returns the mean
// crossing point and the mean crossing angle (all 0 when no pair passes). Each pair rejected
// because a crossing lies behind a station counts in NERR. Only the debug unit is written.
GroupFix FIX(const io::Diagnostics& diagnostics, const BearingGroup& group);

// The number of days from the start of year Y1 to the start of the later year Y2 (366 for a
// year divisible by 4).
int16_t YRDAYS(int16_t Y1, int16_t Y2);

// The minutes from the bearing row `from` to the row `to`, from their JULIAN and TIME, across
// any new year; negative when `to` was taken first.
int64_t elapsed_minutes(records::ConstRow from, records::ConstRow to);

}  // namespace quorvex::triangulation
