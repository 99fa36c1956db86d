/*
 * Reads observation records one by one until one passes the selection, and gives it back with its
 * dates, minute count and moved position worked out. GETOBS tests in a fixed order: readable
 * fields, X, type, animal, month, date, time of day. A failed test skips the record, ends the
 * selection or reports an error, and the flags tell the caller of the last two. The record count
 * and the continuous day live in the caller's ReaderState and carry over between calls until
 * first_call starts a new run.
 */
#include "triangulation/observation_reader.hpp"

#include <string>

#include "command/words.hpp"
#include "io/control_characters.hpp"
#include "io/edit.hpp"
#include "io/whole_numbers.hpp"
#include "records/observation.hpp"
#include "triangulation/diagnostics.hpp"
#include "triangulation/geometry.hpp"

namespace quorvex::triangulation {

namespace {

// Leap years are the multiples of four, also below zero, where continuous_day can count back to:
// -4 % 4 is 0.
int year_length(int32_t year) {
  return year % 4 == 0 ? 366 : 365;
}

// The type test against a list in ascending order.
enum class TypeTest { wanted, skipped, past_the_list };

// With the list A, D and blanks, B is skipped because D still lies ahead, while E is past the list
// and ends the selection. An empty list puts the first type tested past it.
TypeTest type_test(const Selection& selection, char TYPE) {
  const auto type = static_cast<unsigned char>(TYPE);
  for (int16_t i = 0; i < selection.type_count && i < LIST_SIZE; ++i) {
    const auto entry = static_cast<unsigned char>(selection.types[std::size_t(i)]);
    if (entry == type) return TypeTest::wanted;
    // A later entry of an ascending list cannot match either.
    if (entry > type) return TypeTest::skipped;
  }
  return TypeTest::past_the_list;
}

std::string type_list(const Selection& selection) {
  return std::string(selection.types.begin(), selection.types.end());
}

void input_error(io::Units& units, int32_t out, int32_t count, const std::string& line,
                 SelectionFlags& flags) {
  units.write(
      out, "0(GETOBS) -- THE INPUT OBSERVATION" + io::format_integer(count, 5) + " IS IN ERROR: ");
  units.write(out, " " + io::visible_controls(io::fit(line, 80)));
  flags.input_error = true;
}

// The bearings become 16-bit quadrants and the time of day a 32-bit whole number: a record with
// a value too large for them is as unusable as one with a letter in a number field.
bool whole_numbers_fit(const records::Observation& record) {
  return quadrant_fits(record.BEARING) && quadrant_fits(record.OFFSET_BEARING) &&
         io::fits<int32_t>(record.TIME);
}

}  // namespace

// 123199 gives YY 99, MM 12 and DD 31, so 991231, which compares in order of time.
int32_t date_limit(int32_t MMDDYY) {
  const int32_t YY = MMDDYY % 100;
  const int32_t MM = MMDDYY / 10000;
  const int32_t DD = (MMDDYY / 100) % 100;
  return YY * 10000 + MM * 100 + DD;
}

// Day 366 of year 88 followed by day 1 of year 89: 1 lies below 366, so the 366 days of 88 are
// added and the result is 367. Records must come in order of time, since day 10 after day 20 of
// the same year also counts as a new year.
int32_t continuous_day(int32_t day_of_year, int32_t YEAR, int32_t previous_day) {
  int32_t day = day_of_year;
  int32_t year = YEAR;
  // Any four years in a row hold one leap year: whole cycles first, so that a file that jumps
  // back in time again and again cannot make this slow.
  while (previous_day - day > 1461) {
    year -= 4;
    day += 1461;
  }
  // The gap is now at most 1461 days, so this takes at most four turns.
  while (day < previous_day) {
    --year;
    day += year_length(year);
  }
  return day;
}

// 1430 gives 14 * 60 + 30 = 870; 2400 gives 1440, the same minute as 0 on the next day.
int32_t minutes_of_day(float TIME) {
  const int32_t time = io::whole<int32_t>(TIME);
  const int32_t hours = time / 100;
  const int32_t minutes = time - 100 * hours;
  return hours * 60 + minutes;
}

void GETOBS(const io::Diagnostics& diagnostics, const ObservationRun& run, char location_mark,
            SelectedObservation& result, SelectionFlags& flags, ReaderState& state) {
  io::Units& units = diagnostics.units;
  const int32_t out = diagnostics.console;
  const int32_t obs_unit = run.obs_unit;
  const std::string_view format = run.format;
  const Selection& selection = run.selection;
  const int32_t begin = date_limit(selection.dates[0]);
  const int32_t end = date_limit(selection.dates[1]);
  if (flags.first_call) {
    state = ReaderState{};
    state.format = io::parse_format(format);
    flags.end_of_selection = false;
    flags.input_error = false;
    flags.first_call = false;
  }

  std::string line;
  for (;;) {
    ++state.record_count;
    const int32_t count = state.record_count;
    int status = units.read(obs_unit, line);
    if (status < 0) {
      units.write(out, "0(GETOBS) -- END OF FILE ENCOUNTERED AFTER" +
                           io::format_integer(count - 1, 5) + " OBSERVATIONS.");
      flags.end_of_selection = true;
      return;
    }
    line = io::fit(line, 80);
    command::UPCASE(line, 80);
    records::Observation record;
    if (status > 0 || records::decode_observation(line, state.format, record) != 0 ||
        !whole_numbers_fit(record)) {
      input_error(units, out, count, line, flags);
      return;
    }

    // Tested before the type, so that such a record cannot end the selection.
    if (record.X == 0.0f) {
      debug_line(diagnostics, " GETOBS -- REJECTED X=0  RECORD NUM=", {count});
      continue;
    }
    TypeTest type = type_test(selection, record.TYPE);
    if (type == TypeTest::past_the_list) {
      units.write(out, "0(GETOBS) -- 'ANIMAL TYPE TOO LARGE' ENCOUNTERED AT" +
                           io::format_integer(count, 5) + " OBSERVATIONS.");
      flags.end_of_selection = true;
      return;
    }
    if (type == TypeTest::skipped) {
      debug_line(diagnostics, " GETOBS -- NO TYPE MATCH AT RECORD NUM: " + std::to_string(count) +
                                  " " + type_list(selection));
      continue;
    }
    bool animal_wanted = false;
    int16_t last = 0;
    for (int16_t i = 0; i < selection.animal_count && i < LIST_SIZE && !animal_wanted; ++i) {
      last = i;
      animal_wanted = selection.animals[std::size_t(i)] == record.ANIMAL;
    }
    if (!animal_wanted) {
      debug_line(diagnostics, " GETOBS - NO MATCH AT num, animal, II, num(II)",
                 {count, record.ANIMAL, int32_t(last + 1),
                  selection.animal_count > 0 ? selection.animals[std::size_t(last)] : int16_t(0)});
      continue;
    }

    // A month outside 1 to 12 has no day of the year: the record cannot be used.
    if (record.MONTH < 1 || record.MONTH > 12) {
      input_error(units, out, count, line, flags);
      return;
    }
    const int day = records::day_of_year(record.YEAR, record.MONTH, record.DAY);
    const float JULIAN = records::julian(record.YEAR, day);
    // The day moves on before the date and time tests, so a record refused by them still counts as
    // the previous one; those refused above do not.
    state.previous_day = continuous_day(day, record.YEAR, state.previous_day);
    // Day 366 at 2330 is minute 528450 and day 367 at 130 is 528570, 120 minutes apart across the
    // new year. The product is taken in 64 bits because it can pass the range of 32.
    const int64_t minute_count = int64_t(state.previous_day) * 1440 + minutes_of_day(record.TIME);
    const int32_t DATE = records::date_number(record.YEAR, record.MONTH, record.DAY);

    if (DATE < begin) {
      debug_line(diagnostics, " GETOBS -- DATE EARLY AT RECORD NUM:", {count, DATE, begin});
      continue;
    }
    if (DATE > end) {
      units.write(out, "0(GETOBS) -- 'DATE TOO LATE' AT RECORD NUM" + io::format_integer(count, 5) +
                           "     " + io::format_integer(DATE, 8) + io::format_integer(end, 8));
      flags.end_of_selection = true;
      return;
    }
    const auto& times = selection.times;
    // Limits are inclusive, and both ranges must hold. A range from 2200 to 200 holds no time at
    // all.
    if (record.TIME < times[0] || record.TIME > times[1] || record.TIME < times[2] ||
        record.TIME > times[3]) {
      debug_line(diagnostics, " GETOBS -- WRONG TIME SLOT AT RECORD NUM:",
                 {count, record.TIME, times[0], times[1], times[2], times[3]});
      continue;
    }
    debug_line(diagnostics, " GETOBS -- SELECTED RECORD:", {count});

    // The offset moves the station first; the distance to the animal is then measured from the
    // moved point.
    float X = record.X, Y = record.Y;
    char KIND = record.KIND;
    if (record.OFFSET_DISTANCE > 0.0f) MOVEPT(X, Y, record.OFFSET_BEARING, record.OFFSET_DISTANCE);
    if (record.DISTANCE > 0.0f) {
      MOVEPT(X, Y, record.BEARING, record.DISTANCE);
      KIND = location_mark;
    }

    // Filled in for a selected record alone: after an end or an error `result` holds what it held
    // before, so the flags must be looked at first.
    result.TYPE = record.TYPE;
    result.ANIMAL = record.ANIMAL;
    result.STATION = record.STATION;
    result.TIME = record.TIME;
    result.BEARING = record.BEARING;
    result.KIND = KIND;
    result.X = X;
    result.Y = Y;
    result.DATE = DATE;
    result.minutes = io::whole<int32_t>(double(minute_count));
    result.JULIAN = JULIAN;
    return;
  }
}

}  // namespace quorvex::triangulation
