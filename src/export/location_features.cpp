// selection_comment and location_comment take comment records through the tables below
// (SELECTION_COMMENTS, LOCATION_COMMENTS); location_values reads a location record's columns;
// iso_date and iso_time give the record's YYMMDD and HHMM as ISO 8601 text.
//
// A new comment record is one row of its table.
#include "export/location_features.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "export/comment_values.hpp"

namespace quorvex::exporter {

namespace {

// The selection comments that TRIANGULATE writes (and HOME copies into its result file), each
// list as one comma-joined text.
struct SelectionComment {
  std::string_view prefix;
  void (*take)(const std::string& text, Attributes& attributes);
};
constexpr SelectionComment SELECTION_COMMENTS[] = {
    {"DATE",
     [](const std::string& t, Attributes& a) { a["DATES"] = joined(comment_numbers(t, 4)); }},
    {"TIME",
     [](const std::string& t, Attributes& a) { a["TIMES"] = joined(comment_numbers(t, 4)); }},
    {"ANGLE",
     [](const std::string& t, Attributes& a) { a["MIN_ANGLE"] = comment_number(t, "ANGLE"); }},
    {"MINUTES", [](const std::string& t,
                   Attributes& a) { a["MAX_MINUTE"] = whole(comment_number(t, "MINUTES")); }},
    {"ANIMAL",
     [](const std::string& t, Attributes& a) { a["ANIMALS"] = joined(comment_numbers(t, 6)); }},
    {"TYPE",
     [](const std::string& t, Attributes& a) {
       std::string letters;
       for (char c : t.substr(4))
         if (c != ' ') letters += letters.empty() ? std::string(1, c) : std::string(",") + c;
       a["TYPES"] = letters;
     }},
    {"CONSECUTIVE", [](const std::string& t, Attributes& a) { a["METHOD"] = t; }},
    {"AVERAGED", [](const std::string& t, Attributes& a) { a["METHOD"] = t; }},
    {"MAXIMUM LIKELIHOOD", [](const std::string& t, Attributes& a) { a["METHOD"] = t; }},
};

}  // namespace

bool selection_comment(const std::string& text, Attributes& attributes) {
  for (const SelectionComment& c : SELECTION_COMMENTS) {
    if (starts(text, c.prefix)) {
      c.take(text, attributes);
      return true;
    }
  }
  return false;
}

namespace {

// The comments of a location file that describe the file as a whole.
struct LocationComment {
  std::string_view prefix;
  void (*take)(const std::string& text, Attributes& attributes);
};
constexpr LocationComment LOCATION_COMMENTS[] = {
    {"INPUT", [](const std::string& t, Attributes& a) { a["INPUT"] = trim(t.substr(5)); }},
    {"OUTPUT", [](const std::string& t, Attributes& a) { a["OUTPUT"] = trim(t.substr(6)); }},
};

}  // namespace

void location_comment(const std::string& text, Attributes& attributes) {
  // "@ ANIMAL 1 = Fenja, vixen": the identifier of the animal whose GPS fixes a file holds.
  if (starts(text, "ANIMAL ") && text.find(" = ") != std::string::npos) {
    attributes["ANIMAL_ID"] = trim(text.substr(text.find(" = ") + 3));
    return;
  }
  for (const LocationComment& c : LOCATION_COMMENTS) {
    if (starts(text, c.prefix)) {
      c.take(text, attributes);
      return;
    }
  }
  selection_comment(text, attributes);
}

bool iso_date(double yymmdd, std::string& date) {
  if (yymmdd < 0 || yymmdd > 991231 || yymmdd != std::trunc(yymmdd)) return false;
  const int value = int(yymmdd);
  const int yy = value / 10000, month = value / 100 % 100, day = value % 100;
  const int year = yy >= 50 ? 1900 + yy : 2000 + yy;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  if (day > DAYS[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  date = text;
  return true;
}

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
  if (record.size() < 80) return false;
  std::size_t column = 0;
  std::array<double, 9> values{};
  for (std::size_t i = 0; i < widths.size(); ++i) {
    std::string text = trim(record.substr(column, widths[i]));
    column += widths[i];
    char* end = nullptr;
    values[i] = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(values[i])) return false;
  }
  Attributes& a = feature.attributes;
  a["X"] = values[X];
  a["Y"] = values[Y];
  a["DIST"] = values[DIST];
  std::string date, time;
  const bool date_ok = iso_date(values[DATE], date);
  const bool time_ok = iso_time(values[TIME], time);
  if (date_ok && time_ok) a["DATETIME"] = date + "T" + time;
  if (date_ok) a["DATE"] = date;
  if (!date_ok || !time_ok) {
    if (bad.count++ == 0) {
      bad.first_record = number;
      bad.first_value = !date_ok ? "the date " + whole(values[DATE]).dump() + " is no calendar date"
                                 : "the time " + whole(values[TIME]).dump() + " is no time of day";
    }
  }
  a["ANGLE"] = values[ANGLE];
  a["JULIAN"] = values[JULIAN];
  a["ANIMAL"] = whole(values[ANIMAL]);
  int code = std::abs(values[TYPE]) < 1000 ? int(values[TYPE]) : 0;
  a["TYPE"] = code > 32 && code < 127 ? std::string(1, char(code)) : std::string();
  feature.points.emplace_back(values[X], values[Y]);
  return true;
}

}  // namespace quorvex::exporter
