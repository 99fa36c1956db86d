/*
 * Reads timestamp text into UTC instants and converts between day numbers and calendar dates.
 * parse_timestamp checks the fixed-width fields, then the fraction and offset, and uses
 * days_from_civil to count the seconds. local_time goes the other way through civil_from_days,
 * after shifting the instant by a zone's offset. The functions share no state.
 */
#include "import/timestamp.hpp"

namespace quorvex::importer {

namespace {

// Exactly `count` digits must stand at `at`; signs and blanks fail. On failure `value` may hold a
// partial number.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool leap(int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int64_t year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must be 1 to 12, which parse_timestamp checks before it calls this.
  return month == 2 && leap(year) ? 29 : days[month - 1];
}

// "Z", "+HH:MM", "+HHMM" or "+HH" (or "-"); the offset east of UTC in seconds.
bool parse_offset(std::string_view text, int32_t& offset) {
  if (text == "Z" || text == "z") {
    offset = 0;
    return true;
  }
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return false;
  int hours = 0, minutes = 0;
  if (!digits(text, 1, 2, hours)) return false;
  if (text.size() == 6 && text[3] == ':') {
    if (!digits(text, 4, 2, minutes)) return false;
  } else if (text.size() == 5) {
    if (!digits(text, 3, 2, minutes)) return false;
  } else if (text.size() != 3) {
    return false;
  }
  if (hours > 14 || minutes > 59) return false;
  offset = (hours * 3600 + minutes * 60) * (text[0] == '-' ? -1 : 1);
  return true;
}

}  // namespace

// Howard Hinnant's algorithms for the proleptic Gregorian calendar.
int64_t days_from_civil(int64_t year, int month, int day) {
  // Years are counted from March, so that the leap day comes last and January and February belong
  // to the year before. 1970-01-01 becomes year 1969, day 306, and the sum comes to 0.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t days, int64_t& year, int& month, int& day) {
  days += 719468;
  // Division truncates toward zero, so negative days are shifted first to round the 400-year era
  // down.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2);
}

bool parse_timestamp(std::string_view text, Instant& instant) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test comes first because the separators are then indexed directly.
  if (text.size() < 19 || !digits(text, 0, 4, year) || text[4] != '-' ||
      !digits(text, 5, 2, month) || text[7] != '-' || !digits(text, 8, 2, day) ||
      (text[10] != ' ' && text[10] != 'T' && text[10] != 't') || !digits(text, 11, 2, hour) ||
      text[13] != ':' || !digits(text, 14, 2, minute) || text[16] != ':' ||
      !digits(text, 17, 2, second))
    return false;
  if (year < 1900 || year > 2099 || month < 1 || month > 12 || day < 1 ||
      day > days_in_month(year, month) || hour > 23 || minute > 59 || second > 59)
    return false;
  std::size_t at = 19;
  int32_t nanoseconds = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::size_t first = at;
    // The first digit is worth 100000000 ns, so ".25" gives 250000000. After nine digits the scale
    // is 0 and further digits add nothing.
    int32_t scale = 100000000;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      nanoseconds += (text[at] - '0') * scale;  // digits past the ninth are below a nanosecond
      scale /= 10;
      ++at;
    }
    if (at == first) return false;
  }
  int32_t offset = 0;
  if (at < text.size() && !parse_offset(text.substr(at), offset)) return false;
  // The text shows local time, so an eastern offset is subtracted: 12:00+02:00 is 10:00 UTC.
  // `instant` is written only once all checks have passed.
  instant.seconds =
      days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
  instant.nanoseconds = nanoseconds;
  return true;
}

LocalTime local_time(int64_t seconds, int32_t offset) {
  const int64_t local = seconds + offset;
  int64_t days = local / 86400;
  int64_t rest = local % 86400;
  // Before 1970 the remainder is negative, so a day is borrowed: -1 becomes day -1 and 86399
  // seconds, 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    days -= 1;
  }
  LocalTime time;
  civil_from_days(days, time.year, time.month, time.day);
  time.hour = int(rest / 3600);
  time.minute = int(rest / 60 % 60);
  time.second = int(rest % 60);
  time.day_of_year = int(days - days_from_civil(time.year, 1, 1)) + 1;
  return time;
}

}  // namespace quorvex::importer
