/*
 * Checks how an observation record is rewritten with its station's coordinates, how a station is
 * looked up by its two-part identifier, and how a station file is loaded. The loading tests write
 * records to a scratch folder, open the file as unit 8 on a console with scripted input, then
 * compare the status, the stations and the captured screen text.
 */
#include "stations/station_match.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "io/edit.hpp"
#include "station_files.hpp"

namespace quorvex::stations {
namespace {

using testing::station;
using testing::StationFolder;

TEST(EditedRecord, KeepsColumnsOneToFortyEightAndBlanksTheRest) {
  const std::string left = "A 12 ST0001 1435 275  5 12 88   0    0 B       0";
  // The 48 columns of `left` and 11 blanks make 59, so X fills columns 60-69 and Y 70-79. Each is
  // right-justified with two decimals: -3.004 becomes -3.00 after five blanks.
  EXPECT_EQ(edited_record(left, "ST", "0001", 512.5f, -3.004f),
            left + std::string(11, ' ') + "    512.50     -3.00");
  // The identifier parts are written again over columns 6-11.
  EXPECT_EQ(edited_record(left, "XY", "0002", 0, 0).substr(5, 6), "XY0002");
}

TEST(FindStation, FirstOfTheSameIdentifierAndCaseCounts) {
  const std::vector<Station> stations = {
      {"ST", "0001", 1, 2}, {"st", "0002", 3, 4}, {"ST", "0001", 5, 6}};
  // ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(find_station(stations, "ST", "0001"), nullptr);
  EXPECT_EQ(find_station(stations, "ST", "0001")->X, 1.0f);
  EXPECT_EQ(find_station(stations, "ST", "0002"), nullptr);
  EXPECT_NE(find_station(stations, "st", "0002"), nullptr);
  // The two parts are compared apart: "ST0" + "001" is not "ST" + "0001".
  EXPECT_EQ(find_station(stations, "ST0", "001"), nullptr);
}

class StationFiles : public StationFolder {
 protected:
  // Loads the station file with K slots; the screen text comes back in `said`.
  MatchStatus load(int32_t K, std::vector<Station>& stations) {
    io::ScriptedInput keyboard{""};
    io::CapturedOutput screen;
    io::Console console{keyboard, screen};
    io::Units units{console};
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning
    // MatchStatus cannot do.
    EXPECT_EQ(units.open(8, folder.path("stations.dat")), 0);
    MatchStatus status = load_stations(units, io::SCREEN, 8, K, stations);
    said = screen.text();
    return status;
  }
};

TEST_F(StationFiles, TheLimitIsCheckedBeforeEachRead) {
  const std::string limit = "******* EXCEEDED MAXIMUM STATION RECORDS ALLOWED =       3";
  struct Case {
    int count;
    std::size_t loaded;
    bool message;
  };
  // K = 4 slots hold 3 stations; the message comes as soon as the third is in.
  for (Case c : {Case{2, 2, false}, Case{3, 3, true}, Case{5, 3, true}}) {
    std::vector<std::string> records;
    for (int i = 1; i <= c.count; ++i)
      records.push_back(station("S0000" + std::to_string(i), std::to_string(i), "5.5"));
    put("stations.dat", records);
    std::vector<Station> stations;
    EXPECT_EQ(load(4, stations), MatchStatus::done);
    EXPECT_EQ(stations.size(), c.loaded) << c.count;
    EXPECT_EQ(said.find(limit) != std::string::npos, c.message) << c.count << said;
    // With five records in the file the last station kept is the third, "S0" and "0003" at X 3, so
    // the surplus records neither replace it nor follow it.
    EXPECT_EQ(stations.back().part1, "S0");
    EXPECT_EQ(stations.back().part2, "000" + std::to_string(c.loaded));
    EXPECT_EQ(stations.back().X, float(c.loaded));
    EXPECT_EQ(stations.back().Y, 5.5f);
  }
}

TEST_F(StationFiles, AStationCoordinateThatIsNotANumber) {
  for (auto [x, y, named] : {std::tuple{"12a", "7", "X"}, std::tuple{"12", "-", "Y"}}) {
    // The bad record comes second, so the message has to count records to name it.
    put("stations.dat", {station("S00001", "1", "2"), station("S00002", x, y)});
    std::vector<Station> stations;
    EXPECT_EQ(load(500, stations), MatchStatus::failed);
    EXPECT_EQ(said, "(STAMAT) -- RECORD 2 OF " + folder.path("stations.dat") + ": " + named +
                        " IS NOT A NUMBER.");
  }
}

}  // namespace
}  // namespace quorvex::stations
