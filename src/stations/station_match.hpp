// STATXY: copies field observation records with the X, Y grid coordinates of their receiving
// station filled into columns 60-79, from a file of station identifiers and coordinates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/units.hpp"

namespace quorvex::stations {

// One station of the station file: the identifier in its two parts (columns 1-2 and 3-6) and
// the coordinates (columns 10-19 and 20-29).
struct Station {
  std::string part1, part2;
  float X = 0, Y = 0;
};

// What a step of the matching ended with: the end of its file, or a record it could not read
// (the message naming the file and record has been written).
enum class MatchStatus { done, failed };

// Loads the station file into at most K - 1 stations, in file order. Before each read, when
// the next station would be the K-th, it writes " ******* EXCEEDED MAXIMUM STATION RECORDS
// ALLOWED =" and stops (so a file of exactly K - 1 stations shows the message too).
MatchStatus load_stations(io::Units& units, int32_t out, int32_t station_unit, int32_t K,
                          std::vector<Station>& stations);

// The first station whose two identifier parts equal the given ones exactly (case counts), or
// nullptr.
const Station* find_station(const std::vector<Station>& stations, std::string_view part1,
                            std::string_view part2);

// An edited observation record: columns 1-48 as read with the identifier again in 6-11, blanks
// in 49-59, X and Y as F10.2 in 60-79.
std::string edited_record(std::string_view columns_1_48, std::string_view part1,
                          std::string_view part2, float X, float Y);

// Copies each observation record to the output: records with X and Y both 0 get their station's
// coordinates, or are reported " ID NOT FOUND: " and left out; the others keep their own.
// A record whose X or Y is not a number is reported and ends the copy there; so does a write that
// fails, which the output unit keeps for its close to report.
MatchStatus match_observations(io::Units& units, int32_t out, const std::vector<Station>& stations,
                               int32_t input_unit, int32_t output_unit);

// The matching: loads the stations of `station_unit` (K slots) and copies `input_unit` to
// `output_unit` with their coordinates.
void STAMAT(io::Units& units, int32_t out, int32_t station_unit, int32_t input_unit,
            int32_t output_unit, int32_t K);

}  // namespace quorvex::stations
