/*
 * Decodes field observation lines by a run-time format and turns their dates into the numbers the
 * location records carry. The string form of decode_observation parses the format on each call and
 * hands over to the parsed form, which fills the record. The date functions work on plain integers
 * and keep no state.
 */
#include "records/observation.hpp"

#include <vector>

#include "io/edit.hpp"
#include "io/units.hpp"

namespace quorvex::records {

std::string observation_format() {
  return io::fit("(A1,I3,1X,A6,F5.0,F4.0,I3,2(1X,I2),F4.0,F5.0,1X,A1,3X,F5.0,T60,2F10.0)", 80);
}

int decode_observation(std::string_view line, std::string_view format, Observation& record) {
  return decode_observation(line, io::parse_format(format), record);
}

int decode_observation(std::string_view line, const io::Format& edits, Observation& record) {
  std::vector<io::FieldValue> values;
  values.reserve(edits.size());
  int status = io::read_record(io::fit(line, 80), edits, values);
  if (status != 0) return status;
  // The format must yield 14 values, since they are taken by position below. Both error returns
  // come before the first assignment, so a failed line leaves the record as it was.
  if (values.size() < 14) return io::BAD_VALUE;
  record.TYPE = values[0].text.empty() ? ' ' : values[0].text[0];
  record.ANIMAL = int16_t(values[1].integer);
  record.STATION = io::fit(values[2].text, 6);
  record.TIME = values[3].real;
  record.BEARING = values[4].real;
  record.MONTH = int16_t(values[5].integer);
  record.DAY = int16_t(values[6].integer);
  record.YEAR = int16_t(values[7].integer);
  record.OFFSET_BEARING = values[8].real;
  record.OFFSET_DISTANCE = values[9].real;
  record.KIND = values[10].text.empty() ? ' ' : values[10].text[0];
  record.DISTANCE = values[11].real;
  record.X = values[12].real;
  record.Y = values[13].real;
  return 0;
}

namespace {
constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

int day_of_year(int YEAR, int MONTH, int DAY) {
  int day = DAY;
  for (int month = 1; month < MONTH && month <= 12; ++month) {
    day += DAYS[month - 1];
    // The leap day is added only once February has been passed: 1 March of year 80 gives 1 + 31 +
    // 28 + 1 = 61.
    if (month == 2 && YEAR % 4 == 0) day += 1;
  }
  return day;
}

float julian(int YEAR, int day) {
  return float(double(YEAR) + double(day) / 1000.0);
}

int32_t date_number(int YEAR, int MONTH, int DAY) {
  // Year 80, month 3, day 1 gives 800301, so dates within a century sort as numbers.
  return YEAR * 10000 + MONTH * 100 + DAY;
}

}  // namespace quorvex::records
