// The field observation record: one 80-column line per radio fix, decoded with the run-time
// format that the main program hands to the triangulation menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/edit.hpp"

namespace quorvex::records {

// The run-time format of the field observation record (70 characters, then 10 blanks).
std::string observation_format();

struct Observation {
  char TYPE = ' ';
  int16_t ANIMAL = 0;
  std::string STATION;  // 6 characters
  float TIME = 0;       // HHMM
  float BEARING = 0;
  int16_t MONTH = 0, DAY = 0, YEAR = 0;
  float OFFSET_BEARING = 0, OFFSET_DISTANCE = 0;
  char KIND = ' ';
  float DISTANCE = 0;
  float X = 0, Y = 0;
};

// Decodes an observation line (blank-padded to 80 columns) with `format`. Returns 0, or
// io::BAD_VALUE when a number field is not a number (an input error).
int decode_observation(std::string_view line, std::string_view format, Observation& record);
// The same with the format already parsed (io::parse_format), for a run over a whole file.
int decode_observation(std::string_view line, const io::Format& format, Observation& record);

// Day of the year: DAY plus the days of the months before MONTH, February of 29 days when YEAR
// is divisible by 4. MONTH must lie in 1..12.
int day_of_year(int YEAR, int MONTH, int DAY);
// YY.DDD as a REAL: YEAR + day of year / 1000.
float julian(int YEAR, int day);
// YYMMDD.
int32_t date_number(int YEAR, int MONTH, int DAY);

}  // namespace quorvex::records
