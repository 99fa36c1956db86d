#include "stations/station_match.hpp"
#include "stations/menu.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "io/edit.hpp"

namespace quorvex::stations {
namespace {

namespace fs = std::filesystem;

std::string station(std::string_view id, std::string_view x, std::string_view y) {
  return io::fit(id, 9) + io::format_text(x, 10) + io::format_text(y, 10);
}

// An observation record: columns 1-59 as given, X and Y right-justified in 60-69 and 70-79.
std::string observation(std::string_view left, std::string_view x = "", std::string_view y = "") {
  return io::fit(left, 59) + io::format_text(x, 10) + io::format_text(y, 10);
}

TEST(EditedRecord, KeepsColumnsOneToFortyEightAndBlanksTheRest) {
  const std::string left = "A 12 ST0001 1435 275  5 12 88   0    0 B       0";
  EXPECT_EQ(edited_record(left, "ST", "0001", 512.5f, -3.004f),
            left + std::string(11, ' ') + "    512.50     -3.00");
  // The identifier parts are written again over columns 6-11.
  EXPECT_EQ(edited_record(left, "XY", "0002", 0, 0).substr(5, 6), "XY0002");
}

TEST(FindStation, FirstOfTheSameIdentifierAndCaseCounts) {
  const std::vector<Station> stations = {
      {"ST", "0001", 1, 2}, {"st", "0002", 3, 4}, {"ST", "0001", 5, 6}};
  ASSERT_NE(find_station(stations, "ST", "0001"), nullptr);
  EXPECT_EQ(find_station(stations, "ST", "0001")->X, 1.0f);
  EXPECT_EQ(find_station(stations, "ST", "0002"), nullptr);
  EXPECT_NE(find_station(stations, "st", "0002"), nullptr);
  // The two parts are compared apart: "ST0" + "001" is not "ST" + "0001".
  EXPECT_EQ(find_station(stations, "ST0", "001"), nullptr);
}

using NoShell = command::NoCommandInterpreter;

class StationFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorvex-station-XXXXXX";
    folder = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string path(const std::string& name) { return folder + "/" + name; }
  void put(const std::string& name, const std::vector<std::string>& records) {
    std::ofstream file(path(name), std::ios::binary);
    for (const std::string& r : records) file << r << "\n";
  }
  std::string get(const std::string& name) {
    std::ifstream file(path(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Loads the station file with K slots; the screen text comes back in `said`.
  MatchStatus load(int32_t K, std::vector<Station>& stations) {
    io::ScriptedInput keyboard{""};
    io::CapturedOutput screen;
    io::Console console{keyboard, screen};
    io::Units units{console};
    EXPECT_EQ(units.open(8, path("stations.dat")), 0);
    MatchStatus status = load_stations(units, io::SCREEN, 8, K, stations);
    said = screen.text();
    return status;
  }

  // Runs the STATXY dialogue with the three names typed.
  void statxy(const std::string& observations, const std::string& stations,
              const std::string& output) {
    io::ScriptedInput keyboard{path(observations) + "\n" + path(stations) + "\n" + path(output) +
                               "\n\n"};
    io::CapturedOutput screen;
    io::Console console{keyboard, screen};
    io::Units units{console};
    NoShell shell;
    command::Context context{units, shell, {}};
    STXCTL(context, 8, 9, 10);
    for (int32_t unit : {8, 9, 10}) EXPECT_FALSE(units.connected(unit)) << unit;
    said = screen.text();
  }

  std::string folder, said;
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
    for (int i = 1; i <= c.count; ++i) records.push_back(station("S0000" + std::to_string(i), std::to_string(i), "5.5"));
    put("stations.dat", records);
    std::vector<Station> stations;
    EXPECT_EQ(load(4, stations), MatchStatus::done);
    EXPECT_EQ(stations.size(), c.loaded) << c.count;
    EXPECT_EQ(said.find(limit) != std::string::npos, c.message) << c.count << said;
    EXPECT_EQ(stations.back().part1, "S0");
    EXPECT_EQ(stations.back().part2, "000" + std::to_string(c.loaded));
    EXPECT_EQ(stations.back().X, float(c.loaded));
    EXPECT_EQ(stations.back().Y, 5.5f);
  }
}

TEST_F(StationFiles, AStationCoordinateThatIsNotANumber) {
  for (auto [x, y, named] : {std::tuple{"12a", "7", "X"}, std::tuple{"12", "-", "Y"}}) {
    put("stations.dat", {station("S00001", "1", "2"), station("S00002", x, y)});
    std::vector<Station> stations;
    EXPECT_EQ(load(500, stations), MatchStatus::failed);
    EXPECT_EQ(said, "(STAMAT) -- RECORD 2 OF " + path("stations.dat") + ": " + named +
                        " IS NOT A NUMBER.");
  }
}

TEST_F(StationFiles, ABadStationFileWritesNothingAndClosesEverything) {
  put("obs.dat", {observation("A 12 S00001 1435 275  5 12 88")});
  put("stations.dat", {station("S00001", "1.5", "x")});
  statxy("obs.dat", "stations.dat", "edited.dat");
  EXPECT_NE(said.find("MATCHING STOPPED; 0 RECORDS WRITTEN TO " + path("edited.dat")),
            std::string::npos)
      << said;
  EXPECT_EQ(get("edited.dat"), "");
}

TEST_F(StationFiles, MoreThan499StationsLeaveTheRestUnknown) {
  std::vector<std::string> records;
  for (int i = 1; i <= 500; ++i) records.push_back(station(io::fit("T" + std::to_string(10000 + i), 6), "100", "200"));
  put("stations.dat", records);
  put("obs.dat", {observation("C  3 T10499  800  10  7  4 89"),
                  observation("C  3 T10500  805  20  7  4 89")});
  statxy("obs.dat", "stations.dat", "edited.dat");
  EXPECT_EQ(get("edited.dat"), edited_record("C  3 T10499  800  10  7  4 89", "T1", "0499", 100, 200) + "\n");
  EXPECT_NE(said.find("ID NOT FOUND: " + io::fit("C  3 T10500  805  20  7  4 89", 48)),
            std::string::npos);
}

// The output is written while the inputs are read, so it may not be one of them.
TEST_F(StationFiles, AnOutputThatIsAnInputIsRefused) {
  const std::vector<std::string> observations = {observation("A 12 S00001 1435 275  5 12 88")};
  const std::vector<std::string> stations = {station("S00001", "1", "2")};
  for (const std::string output : {"obs.dat", "./stations.dat"}) {
    put("obs.dat", observations);
    put("stations.dat", stations);
    statxy("obs.dat", "stations.dat", output);
    EXPECT_NE(said.find("IS THE INPUT FILE "),
              std::string::npos);
    EXPECT_EQ(get("obs.dat"), observations[0] + "\n");
    EXPECT_EQ(get("stations.dat"), stations[0] + "\n");
  }
}

TEST_F(StationFiles, EndOfFileAtEachQuestionEndsTheProcedure) {
  put("obs.dat", {observation("A 12 S00001 1435 275  5 12 88")});
  put("stations.dat", {station("S00001", "1", "2")});
  for (const std::string& typed : {std::string(), path("obs.dat") + "\n",
                                  path("obs.dat") + "\n" + path("stations.dat") + "\n"}) {
    io::ScriptedInput keyboard{typed};
    io::CapturedOutput screen;
    io::Console console{keyboard, screen};
    io::Units units{console};
    NoShell shell;
    command::Context context{units, shell, {}};
    STXCTL(context, 8, 9, 10);
    for (int32_t unit : {8, 9, 10}) EXPECT_FALSE(units.connected(unit));
    EXPECT_NE(screen.text().find("STATION X,Y ROUTINE HAS ENDED."), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvex::stations
