// The point table: rows of 8 REALs lent by the main program to the procedures. For a location a
// row holds X, Y, TIME (HHMM), DATE (YYMMDD), ANGLE, JULIAN (YY.DDD), ANIMAL, TYPE (character
// code); the home range estimators use values 1 and 2 and value 3 as scratch.
// Rows and values are numbered from 1, as in the record layouts: row r, value v is
// table[(r - 1) * 8 + (v - 1)].
#pragma once

#include <cstdint>

namespace quorvex::records {

constexpr int32_t ROW_VALUES = 8;

inline float& point_value(float* table, int32_t row, int32_t value) {
  return table[(row - 1) * ROW_VALUES + (value - 1)];
}
inline float point_value(const float* table, int32_t row, int32_t value) {
  return table[(row - 1) * ROW_VALUES + (value - 1)];
}

}  // namespace quorvex::records
