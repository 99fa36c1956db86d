/*
 * Writes the false origin as a comment record and reads it back by splitting the text into words,
 * so the spacing after the label is free.
 */
#include "records/origin_record.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "records/comment_record.hpp"

namespace quorvex::records {

namespace {

constexpr std::string_view LABEL = "@ ORIGIN E ";

// A whole number as digits, anything else with as many decimals as it needs (up to the
// millimetre).
std::string coordinate(double value) {
  char text[64];
  // 500000 is written as "500000", but 500000.25 as "500000.250".
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.3f", value);
  }
  return text;
}

bool number(const std::string& word, double& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up, so "12x" fails; from_chars also accepts "inf" and "nan", which
  // isfinite turns away.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

}  // namespace

std::string origin_record(const Origin& origin) {
  return comment_record(std::string(LABEL) + coordinate(origin.east) + " N " +
                        coordinate(origin.north) + " " + origin.crs);
}

bool read_origin_record(std::string_view record, Origin& origin) {
  if (record.substr(0, LABEL.size()) != LABEL) return false;
  std::string text(record.substr(2));
  // Without its first two characters a full record is 78 long, and its closing "." is the mark of
  // column 80. Left in, it would count as an extra word and the record would be refused.
  if (text.size() >= 78 && text.back() == '.') text.pop_back();
  std::istringstream in(text);
  std::string origin_word, e, east, n, north, crs, more;
  in >> origin_word >> e >> east >> n >> north >> crs;
  if (origin_word != "ORIGIN" || e != "E" || n != "N" || crs.empty() || (in >> more)) return false;
  Origin read;
  if (!number(east, read.east) || !number(north, read.north)) return false;
  read.crs = crs;
  // Assigned only after both numbers have been read, so a false return leaves the caller's origin
  // unchanged.
  origin = read;
  return true;
}

}  // namespace quorvex::records
