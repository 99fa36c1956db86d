// Timestamps of GPS fixes and the calendar they are turned into.
//
// parse_timestamp: "YYYY-MM-DD HH:MM:SS" with an optional fraction of a second, a "T" in place of
//   the blank and a trailing "Z" or a UTC offset (+HH:MM, +HHMM, +HH); the instant in UTC.
// days_from_civil, civil_from_days: a proleptic Gregorian date and its day number (day 0 is
//   1970-01-01).
// LocalTime, local_time: the calendar fields of an instant shifted by an offset, and the
//   location record's TIME (HHMM), DATE (YYMMDD) and JULIAN (YY.DDD) made from them.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvex::importer {

// An instant: whole seconds since 1970-01-01 00:00:00 UTC and the nanoseconds after them.
struct Instant {
  int64_t seconds = 0;
  int32_t nanoseconds = 0;

  friend bool operator==(const Instant&, const Instant&) = default;
  friend auto operator<=>(const Instant&, const Instant&) = default;
};

// Reads `text` (blanks around it ignored). Returns true and the instant; a text that carries no
// offset is taken as UTC. Years 1900 to 2099 only, as the two-digit years of the location record
// allow; month, day, hour (0-23), minute and second (0-59) must be those of a real clock.
bool parse_timestamp(std::string_view text, Instant& instant);

int64_t days_from_civil(int64_t year, int month, int day);
void civil_from_days(int64_t days, int64_t& year, int& month, int& day);

struct LocalTime {
  int64_t year = 0;
  int month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int day_of_year = 0;  // 1 for January 1st

  // The location record's fields: HHMM (the seconds dropped, as a field crew writes the time),
  // YYMMDD and YY + DDD / 1000.
  int32_t hhmm() const { return hour * 100 + minute; }
  int32_t yymmdd() const { return int32_t(year % 100) * 10000 + month * 100 + day; }
  double julian() const { return double(year % 100) + day_of_year / 1000.0; }
  // MMDDYY, as the date records of a location file hold a date.
  int32_t mmddyy() const { return month * 10000 + day * 100 + int32_t(year % 100); }
};

// The calendar fields of `seconds` (since the epoch, UTC) plus `offset` seconds.
LocalTime local_time(int64_t seconds, int32_t offset);

}  // namespace quorvex::importer
