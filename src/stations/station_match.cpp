/*
 * Copies observation records to an output file and fills in the coordinates of those that have
 * none. STAMAT first loads the whole station file into a vector, then match_observations reads the
 * observations one at a time, looks up the station where needed and writes a rebuilt record. Both
 * steps decode fixed columns with a parsed format and report a bad record by number and file. A
 * load that fails ends the work before any observation is read.
 */
#include "stations/station_match.hpp"

#include <utility>

#include "io/control_characters.hpp"
#include "io/edit.hpp"

namespace quorvex::stations {

namespace {

// The station record: identifier in two parts, then X and Y from column 10.
constexpr std::string_view STATION_FORMAT = "(A2,A4,T10,2F10.0)";
// The observation record as matching sees it: columns 1-48 as text, the identifier in
// columns 6-11, and X, Y in columns 60-79 with two implied decimals.
constexpr std::string_view OBSERVATION_XY_FORMAT = "(12A4,T6,A2,A4,T60,2F10.2)";
// Checked when compiling, so a mistyped format stops the build instead of failing during a run.
static_assert(io::format_is_valid(STATION_FORMAT) && io::format_is_valid(OBSERVATION_XY_FORMAT));

void say(io::Units& units, int32_t out, const std::string& text) {
  units.write(out, " (STAMAT) -- " + text);
}

// The message for a record that could not be read: its number, its file, and why.
void unreadable_record(io::Units& units, int32_t out, int32_t unit, int32_t record, int status,
                       std::string_view why) {
  std::string text = "RECORD " + std::to_string(record) + " OF " + units.path(unit) + ": ";
  // BAD_VALUE means the record was read but a field did not decode; other codes are reported by
  // number, and `why` is then unused.
  if (status == io::BAD_VALUE) {
    text += std::string(why) + " IS NOT A NUMBER.";
  } else {
    text += "READ ERROR, CODE=" + std::to_string(status) + ".";
  }
  say(units, out, text);
}

void stopped(io::Units& units, int32_t out, int32_t written, int32_t output_unit) {
  say(units, out,
      "MATCHING STOPPED; " + std::to_string(written) + " RECORDS WRITTEN TO " +
          units.path(output_unit));
}

}  // namespace

MatchStatus load_stations(io::Units& units, int32_t out, int32_t station_unit, int32_t K,
                          std::vector<Station>& stations) {
  stations.clear();
  const io::Format edits = io::parse_format(STATION_FORMAT);
  std::string record;
  std::vector<io::FieldValue> values;
  for (;;) {
    // Tested before the read, so the table never grows past K - 1. With K = 3, two stations load;
    // on the third pass 2 + 1 >= 3 writes the message with the limit 2. The result is still
    // `done`, so matching goes on with those two.
    if (int32_t(stations.size()) + 1 >= K) {
      units.write(out, " ");
      units.write(out, " ******* EXCEEDED MAXIMUM STATION RECORDS ALLOWED =" +
                           io::format_integer(K - 1, 8));
      return MatchStatus::done;
    }
    int status = units.read(station_unit, record);
    if (status < 0) return MatchStatus::done;
    // Each good record adds one station and any other outcome returns, so the size plus one is the
    // number of the record just read.
    const auto number = int32_t(stations.size()) + 1;
    // Decoding is tried only after a good read, and its result goes into the same variable so that
    // one branch below handles both kinds of failure.
    if (status == 0) status = io::read_record(record, edits, values);
    if (status != 0) {
      // Two text fields precede X, so a count of up to 2 values names X and a larger one names Y.
      unreadable_record(units, out, station_unit, number, status, values.size() <= 2 ? "X" : "Y");
      return MatchStatus::failed;
    }
    stations.push_back({values[0].text, values[1].text, values[2].real, values[3].real});
  }
}

// The pointer returned refers into `stations`, so it holds only as long as that vector is not
// changed.
const Station* find_station(const std::vector<Station>& stations, std::string_view part1,
                            std::string_view part2) {
  for (const Station& station : stations) {
    // The search runs in file order, so of two stations with the same identifier the later one is
    // never used.
    if (station.part1 == part1 && station.part2 == part2) return &station;
  }
  return nullptr;
}

std::string edited_record(std::string_view columns_1_48, std::string_view part1,
                          std::string_view part2, float X, float Y) {
  std::string record = io::fit(columns_1_48, 48);
  // Offsets count from 0: offset 5 is column 6 and offset 7 is column 8. Each replacement must be
  // as long as what it replaces, or the columns after it would shift.
  record.replace(5, 2, io::fit(part1, 2));
  record.replace(7, 4, io::fit(part2, 4));
  // 48 + 11 = 59 columns, so X starts in column 60 and Y in column 70.
  record += std::string(11, ' ');
  record += io::format_fixed(X, 10, 2);
  record += io::format_fixed(Y, 10, 2);
  return record;
}

MatchStatus match_observations(io::Units& units, int32_t out, const std::vector<Station>& stations,
                               int32_t input_unit, int32_t output_unit) {
  const io::Format edits = io::parse_format(OBSERVATION_XY_FORMAT);
  std::string record;
  std::vector<io::FieldValue> values;
  int32_t number = 0, written = 0;
  for (;;) {
    int status = units.read(input_unit, record);
    if (status < 0) return MatchStatus::done;
    // Counts every record taken from the input, also those left out or unreadable, so messages
    // give the position in the input file; `written` counts only what reached the output.
    ++number;
    if (status == 0) status = io::read_record(record, edits, values);
    if (status != 0) {
      // The twelve pieces of text and the two identifier parts make 14 values before X.
      unreadable_record(units, out, input_unit, number, status, values.size() <= 14 ? "X" : "Y");
      stopped(units, out, written, output_unit);
      return MatchStatus::failed;
    }
    std::string columns_1_48;
    // Twelve pieces of four columns give back columns 1-48.
    for (int i = 0; i < 12; ++i) columns_1_48 += values[std::size_t(i)].text;
    const std::string& part1 = values[12].text;
    const std::string& part2 = values[13].text;
    float X = values[14].real, Y = values[15].real;

    // A record that already has coordinates keeps them; only X = Y = 0 asks for the station.
    if (X == 0 && Y == 0) {
      const Station* station = find_station(stations, part1, part2);
      if (station == nullptr) {
        units.write(out, " ID NOT FOUND: " + io::visible_controls(columns_1_48));
        continue;
      }
      X = station->X;
      Y = station->Y;
    }
    // A write that fails stops the copy; the output unit keeps the failure for its close.
    if (units.write(output_unit, edited_record(columns_1_48, part1, part2, X, Y)) != 0) {
      return MatchStatus::failed;
    }
    ++written;
  }
}

void STAMAT(io::Units& units, int32_t out, int32_t station_unit, int32_t input_unit,
            int32_t output_unit, int32_t K) {
  std::vector<Station> stations;
  // Only an unreadable station record stops here; a full table counts as loaded.
  if (load_stations(units, out, station_unit, K, stations) == MatchStatus::failed) {
    stopped(units, out, 0, output_unit);
    return;
  }
  match_observations(units, out, stations, input_unit, output_unit);
}

}  // namespace quorvex::stations
