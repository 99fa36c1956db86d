// The locations a triangulation method left in the point table, as the location file will show
// them: X and Y to the three decimals of their F10.3 and F12.3 fields, and TIME, DATE, ANGLE,
// JULIAN, ANIMAL and TYPE as the REALs stored.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "records/point_table.hpp"

namespace quorvex::triangulation::testing {

struct StoredRow {
  std::string X, Y;
  float TIME = 0, DATE = 0, ANGLE = 0, JULIAN = 0, ANIMAL = 0, TYPE = 0;
  bool operator==(const StoredRow&) const = default;
};

inline std::string three_decimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", double(value));
  return text;
}

// Rows 1 to NLOC of the point table.
inline std::vector<StoredRow> stored_rows(const records::PointTable& points, int32_t NLOC) {
  std::vector<StoredRow> rows;
  for (int32_t r = 1; r <= NLOC; ++r) {
    const records::ConstRow v = points.row(r);
    rows.push_back(
        {three_decimals(v[0]), three_decimals(v[1]), v[2], v[3], v[4], v[5], v[6], v[7]});
  }
  return rows;
}

// The REALs with all their digits, so that a failure shows what was stored.
inline std::ostream& operator<<(std::ostream& out, const StoredRow& row) {
  char text[160];
  std::snprintf(text, sizeof text, "{%s, %s, %.9g, %.9g, %.9g, %.9g, %.9g, %.9g}", row.X.c_str(),
                row.Y.c_str(), double(row.TIME), double(row.DATE), double(row.ANGLE),
                double(row.JULIAN), double(row.ANIMAL), double(row.TYPE));
  return out << text;
}

}  // namespace quorvex::triangulation::testing
