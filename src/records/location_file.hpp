// The location file: "@" comment records that document a triangulation run, then one segment of
// located points. Records are 80 columns; files carry no carriage-control character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/units.hpp"
#include "records/point_table.hpp"

namespace quorvex::records {

// What records 1 to 10 and the segment titles document.
struct LocationRun {
  std::string method;              // "CONSECUTIVE" or "AVERAGED"
  std::string input_name;          // the observation file
  std::string output_name;         // the location file itself
  std::array<int32_t, 2> dates{};  // MMDDYY, as typed
  std::array<float, 4> times{};
  float minimum_angle = 0;
  int32_t maximum_minutes = 0;
  std::array<int16_t, 10> animals{};
  std::array<char, 10> types{};
};

// The text of record 1, by which readers know a location file of TRIANGULATE.
constexpr std::string_view LOCATIONS_HEADING = "TRIANGULATED POINTS";

// Records 1 to 11: the title, the method, the files, the selection and the column heading.
std::vector<std::string> location_header(const LocationRun& run);

// Records 2 to 10 as read back from their texts (records::comment_text); the home range menu
// copies them into its result file. `numbers` holds the numbers after the label (the dates, the
// times, the minimum angle, the largest minute, the animals), `text` the files' names, the type
// letters without their blanks, or the method's whole text.
struct LocationSelection {
  enum class Field {
    input,
    output,
    dates,
    times,
    minimum_angle,
    maximum_minutes,
    animals,
    types,
    method
  };
  Field field = Field::method;
  std::vector<double> numbers;
  std::string text;
};
// False for a text that is none of these records.
bool read_location_selection(std::string_view text, LocationSelection& selection);

// Records 12 to 14: the two segment titles and the count NLOC.
std::vector<std::string> location_segment_head(const LocationRun& run, int32_t NLOC);

// One location record from a row of the point table (X, Y, TIME, DATE, ANGLE, JULIAN, ANIMAL,
// TYPE) and the distance from the location before it.
std::string location_record(ConstRow row, double DIST);

// The values of a location record in 64 bits, for writers whose coordinates come from elsewhere
// than the point table (projected GPS fixes keep their millimetres).
struct LocationValues {
  double X = 0, Y = 0, DIST = 0, TIME = 0, DATE = 0, ANGLE = 0, JULIAN = 0, ANIMAL = 0, TYPE = 0;
};
std::string location_record(const LocationValues& values);

// The most points one segment holds: its count is read into a 16-bit integer.
constexpr int64_t SEGMENT_POINTS = 32767;
// The most locations the home range menu reads from a file.
constexpr int64_t HOME_RANGE_LOCATIONS = 2000;

// Records 12 to 14 and a location record for each of `locations`, whose DIST is worked here in
// 64 bits from the values (0 for the first). More than SEGMENT_POINTS locations are written as
// several segments, each with records 12 to 14, DIST running on from one to the next. `unfit`
// receives the number of location records with a value too large for its field (written as
// asterisks: the record cannot be read back).
std::vector<std::string> location_segment(const LocationRun& run,
                                          std::vector<LocationValues> locations, int32_t& unfit);

// Writes records 12 to 14 and the NLOC location records of rows 1 to NLOC, DIST worked in 64
// bits from the rows (0 for the first). Returns 0 or the status of the first write that failed.
// `unfit` receives the number of location records with a value too large for its field (the
// field is written as asterisks and the record cannot be read back).
int write_location_segment(io::Units& units, int32_t unit, const LocationRun& run,
                           const PointTable& points, int32_t NLOC, int32_t& unfit);

// Writes the records in turn; returns 0 or the status of the first write that failed.
int write_records(io::Units& units, int32_t unit, const std::vector<std::string>& records);

}  // namespace quorvex::records
