// selection_comment and location_comment take the comment records that TRIANGULATE writes
// (read with records::read_location_selection, beside their writer) as fields, each list as one
// comma-joined text; location_values reads a location record's columns; iso_date and iso_time
// give the record's YYMMDD and HHMM as ISO 8601 text.
#include "export/location_features.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "export/comment_values.hpp"
#include "records/location_file.hpp"

namespace quorvex::exporter {

namespace {

// An empty list gives 0, so the single-number fields below are set even when the comment held no
// number.
double first(const std::vector<double>& numbers) {
  return numbers.empty() ? 0.0 : numbers.front();
}

}  // namespace

// False means that `attributes` was not touched, either because the text is no selection comment
// or because it names an input or output file, which location_comment handles itself.
bool selection_comment(const std::string& text, Attributes& attributes) {
  using Field = records::LocationSelection::Field;
  records::LocationSelection s;
  if (!records::read_location_selection(text, s)) return false;
  std::string letters;
  switch (s.field) {
    case Field::input:
    case Field::output:
      return false;  // the files of the location file itself
    case Field::dates:
      attributes["DATES"] = joined(s.numbers);
      break;
    case Field::times:
      attributes["TIMES"] = joined(s.numbers);
      break;
    case Field::minimum_angle:
      attributes["MIN_ANGLE"] = first(s.numbers);
      break;
    case Field::maximum_minutes:
      attributes["MAX_MINUTE"] = whole(first(s.numbers));
      break;
    case Field::animals:
      attributes["ANIMALS"] = joined(s.numbers);
      break;
    case Field::types:
      // The comma goes in front of each letter but the first, so "FMV" becomes "F,M,V".
      for (char c : s.text) letters += letters.empty() ? std::string(1, c) : std::string(",") + c;
      attributes["TYPES"] = letters;
      break;
    case Field::method:
      attributes["METHOD"] = s.text;
      break;
  }
  return true;
}

// Three readings are tried in turn: the animal's identifier, the input and output names, then the
// selections. The result of the last is dropped, so a comment that fits none of them leaves
// `attributes` as it was.
void location_comment(const std::string& text, Attributes& attributes) {
  // "@ ANIMAL 1 = Fenja, vixen": the identifier of the animal whose GPS fixes a file holds.
  if (starts(text, "ANIMAL ") && text.find(" = ") != std::string::npos) {
    // The text after the first " = " is taken, 3 being the length of that separator; the example
    // gives "Fenja, vixen".
    attributes["ANIMAL_ID"] = trim(text.substr(text.find(" = ") + 3));
    return;
  }
  records::LocationSelection s;
  if (records::read_location_selection(text, s) &&
      (s.field == records::LocationSelection::Field::input ||
       s.field == records::LocationSelection::Field::output)) {
    attributes[s.field == records::LocationSelection::Field::input ? "INPUT" : "OUTPUT"] = s.text;
    return;
  }
  selection_comment(text, attributes);
}

// On false `date` keeps its old value. 240229 splits into 24, 2 and 29 and gives "2024-02-29";
// 230229 is refused because 2023 is no leap year.
bool iso_date(double yymmdd, std::string& date) {
  // The range is settled before the conversion to int, which is undefined for a value that does
  // not fit. NaN passes both comparisons but differs from its own trunc, so it is refused here
  // too.
  if (yymmdd < 0 || yymmdd > 991231 || yymmdd != std::trunc(yymmdd)) return false;
  const int value = int(yymmdd);
  const int yy = value / 10000, month = value / 100 % 100, day = value % 100;
  // Two-digit years from 50 to 99 fall in the 1900s and 00 to 49 in the 2000s.
  const int year = yy >= 50 ? 1900 + yy : 2000 + yy;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be checked before the next line uses it as an index into DAYS.
  if (month < 1 || month > 12 || day < 1) return false;
  if (day > DAYS[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  date = text;
  return true;
}

// The limit of 2359 holds the hours to 23, and the minutes are checked apart: 930 gives "09:30",
// while 1275 and 2400 are refused.
bool iso_time(double hhmm, std::string& time) {
  if (hhmm < 0 || hhmm > 2359 || hhmm != std::trunc(hhmm)) return false;
  const int value = int(hhmm);
  if (value % 100 > 59) return false;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", value / 100, value % 100);
  time = text;
  return true;
}

// A location record's fixed columns (F10.3,F12.3,F12.3,F6.0,F8.0,F7.1,F9.3,F9.0,F7.0).
bool location_values(const std::string& record, int64_t number, Feature& feature, BadDates& bad) {
  constexpr std::array<int, 9> widths{10, 12, 12, 6, 8, 7, 9, 9, 7};
  enum { X, Y, DIST, TIME, DATE, ANGLE, JULIAN, ANIMAL, TYPE };
  // The nine widths add up to 80, so every substr below starts inside the record.
  if (record.size() < 80) return false;
  std::size_t column = 0;
  std::array<double, 9> values{};
  for (std::size_t i = 0; i < widths.size(); ++i) {
    std::string text = trim(record.substr(column, widths[i]));
    column += widths[i];
    char* end = nullptr;
    values[i] = std::strtod(text.c_str(), &end);
    // The whole column must be one finite number. All nine are read before `feature` is touched,
    // so a refused record leaves nothing half filled.
    if (text.empty() || *end != '\0' || !std::isfinite(values[i])) return false;
  }
  Attributes& a = feature.attributes;
  a["X"] = values[X];
  a["Y"] = values[Y];
  a["DIST"] = values[DIST];
  std::string date, time;
  const bool date_ok = iso_date(values[DATE], date);
  const bool time_ok = iso_time(values[TIME], time);
  // DATETIME needs both parts, while DATE stands alone when only the time is bad.
  if (date_ok && time_ok) a["DATETIME"] = date + "T" + time;
  if (date_ok) a["DATE"] = date;
  if (!date_ok || !time_ok) {
    // A record counts once even when both its date and its time are bad, and only the first such
    // record is kept for the message, its date named before its time.
    if (bad.count++ == 0) {
      bad.first_record = number;
      bad.first_value = !date_ok ? "the date " + whole(values[DATE]).dump() + " is no calendar date"
                                 : "the time " + whole(values[TIME]).dump() + " is no time of day";
    }
  }
  a["ANGLE"] = values[ANGLE];
  a["JULIAN"] = values[JULIAN];
  a["ANIMAL"] = whole(values[ANIMAL]);
  // The bound keeps the conversion to int in range. Codes 33 to 126 become their ASCII character,
  // 70 for instance "F"; anything else becomes an empty text.
  int code = std::abs(values[TYPE]) < 1000 ? int(values[TYPE]) : 0;
  a["TYPE"] = code > 32 && code < 127 ? std::string(1, char(code)) : std::string();
  feature.points.emplace_back(values[X], values[Y]);
  return true;
}

}  // namespace quorvex::exporter
