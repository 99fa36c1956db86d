// The work tables that the main program owns and lends to the procedures.
//
// PointTable: rows of 8 REALs. For a location a row holds X, Y, TIME (HHMM), DATE (YYMMDD),
// ANGLE, JULIAN (YY.DDD), ANIMAL, TYPE (character code); the home range estimators use values 1
// and 2 and value 3 as scratch. Rows and values are numbered from 1, as in the record layouts.
// CoordinateTable: an X column and a Y column of REALs, the point buffers of the home range and
// plot menus and the perimeters of the polygon estimators; entries are numbered from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvex::records {

constexpr int32_t POINT_ROWS = 2001;  // rows of the point table, entries of each column
constexpr int32_t ROW_VALUES = 8;

using Row = std::span<float, ROW_VALUES>;
using ConstRow = std::span<const float, ROW_VALUES>;

class PointTable {
 public:
  explicit PointTable(int32_t rows = POINT_ROWS)
      : rows_(rows), values_(std::size_t(rows) * ROW_VALUES, 0.0f) {}

  int32_t rows() const { return rows_; }

  // Value `value` (1..8) of row `row` (1..rows()).
  float& at(int32_t row, int32_t value) { return values_[index(row, value)]; }
  float at(int32_t row, int32_t value) const { return values_[index(row, value)]; }

  // The eight values of one row.
  Row row(int32_t number) { return Row(&values_[index(number, 1)], ROW_VALUES); }
  ConstRow row(int32_t number) const { return ConstRow(&values_[index(number, 1)], ROW_VALUES); }

  // Every value, row 1 first: the work array that the plot menu lends to the symbol plot.
  std::span<float> storage() { return values_; }

 private:
  std::size_t index(int32_t row, int32_t value) const {
    return std::size_t(row - 1) * ROW_VALUES + std::size_t(value - 1);
  }

  int32_t rows_;
  std::vector<float> values_;
};

class CoordinateTable {
 public:
  explicit CoordinateTable(int32_t capacity = POINT_ROWS)
      : capacity_(capacity), x_(std::size_t(capacity), 0.0f), y_(std::size_t(capacity), 0.0f) {}

  // Entries in each column.
  int32_t capacity() const { return capacity_; }

  // The columns, entry 1 first.
  float* x() { return x_.data(); }
  float* y() { return y_.data(); }
  const float* x() const { return x_.data(); }
  const float* y() const { return y_.data(); }

 private:
  int32_t capacity_;
  std::vector<float> x_, y_;
};

// Everything the main program lends: the point table, the coordinate table and the
// point-number list that the concave polygons use as scratch.
struct WorkTables {
  PointTable points;
  CoordinateTable coordinates;
  std::vector<int16_t> point_numbers = std::vector<int16_t>(std::size_t(POINT_ROWS), 0);
};

}  // namespace quorvex::records
