/*
 * Runs the whole station dialogue through STXCTL, with the answers typed in advance and real files
 * in a scratch folder, and checks the screen text and what the files hold afterwards. The first
 * test makes one disk operation fail; the others use the StationDialogue fixture, which runs on a
 * working disk and checks after each run that the three units are closed. The names are typed in a
 * fixed order: observations, stations, output.
 */
#include "stations/menu.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "io/edit.hpp"
#include "station_files.hpp"
#include "stations/station_match.hpp"
#include "support/failing_disk.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::stations {
namespace {

using testing::observation;
using testing::station;
using testing::StationFolder;

// Two observations at one listed station, so that there is a second record whose write can fail.
const std::string OBSERVATIONS = "A 12 S00001 1435 275  5 12 88\nA 12 S00001 1440 280  5 12 88\n";
const std::string STATIONS = "S00001      1000.0    2000.0\n";
const std::string OLD_EDIT = "an older edit\n";

// The edited records take the place of the output only when all of them are on the disk.
TEST(StationsOnAFailingDisk, TheOutputIsAsItWasAndTheConsoleSaysWhy) {
  for (auto [operation, nth] : {std::pair{io::Operation::write, 2},
                                {io::Operation::flush, 1},
                                {io::Operation::rename, 1}}) {
    SCOPED_TRACE(int(operation));
    support::ScratchFolder folder;
    folder.write("obs.dat", OBSERVATIONS);
    folder.write("stations.dat", STATIONS);
    folder.write("edited.dat", OLD_EDIT);
    support::FailingDisk disk(folder.path("obs.dat") + "\n" + folder.path("stations.dat") + "\n" +
                              folder.path("edited.dat") + "\n\n");
    // The failure is set before STXCTL runs; ENOSPC is what gives the screen its "No space left on
    // device".
    disk.failing.fail(operation, nth, ENOSPC);
    STXCTL(disk.context, 8, 9, 10);
    const std::string& screen = disk.screen.text();
    EXPECT_NE(screen.find("(STXCTL) -- WRITING " + folder.path("edited.dat") +
                          " FAILED: No space left on device.\n(STXCTL) -- THE EDITED RECORDS ARE "
                          "NOT WRITTEN; THE FILE IS AS IT WAS."),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("STATION X,Y ROUTINE HAS ENDED."), std::string::npos);
    EXPECT_EQ(folder.read("edited.dat"), OLD_EDIT);
    // The full list of names would show a temporary file left beside the output.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"edited.dat", "obs.dat", "stations.dat"}));
  }
}

// Each run overwrites `said`, so a test that runs the dialogue in a loop checks the text before
// the next pass.
class StationDialogue : public StationFolder {
 protected:
  // Runs the STATXY dialogue with the three names typed.
  void statxy(const std::string& observations, const std::string& stations,
              const std::string& output) {
    dialogue(folder.path(observations) + "\n" + folder.path(stations) + "\n" + folder.path(output) +
             "\n\n");
  }
  // Runs the STATXY dialogue on the lines typed, on a disk that fails nowhere; the screen text
  // comes back in `said`. All three files are closed after it, however it ended.
  void dialogue(const std::string& typed) {
    support::FailingDisk disk(typed);
    STXCTL(disk.context, 8, 9, 10);
    for (int32_t unit : {8, 9, 10}) EXPECT_FALSE(disk.units.connected(unit)) << unit;
    said = disk.screen.text();
  }
};

TEST_F(StationDialogue, ABadStationFileWritesNothingAndClosesEverything) {
  put("obs.dat", {observation("A 12 S00001 1435 275  5 12 88")});
  // The second coordinate is no number. The observation names this same station, so the bad value,
  // not an unknown ID, stops the matching.
  put("stations.dat", {station("S00001", "1.5", "x")});
  statxy("obs.dat", "stations.dat", "edited.dat");
  EXPECT_NE(said.find("MATCHING STOPPED; 0 RECORDS WRITTEN TO " + folder.path("edited.dat")),
            std::string::npos)
      << said;
  EXPECT_EQ(folder.read("edited.dat"), "");
}

TEST_F(StationDialogue, MoreThan499StationsLeaveTheRestUnknown) {
  std::vector<std::string> records;
  // The IDs run from T10001 to T10500, so T10499 is the 499th station, the last one kept, and
  // T10500 is the first one beyond the limit.
  for (int i = 1; i <= 500; ++i)
    records.push_back(station(io::fit("T" + std::to_string(10000 + i), 6), "100", "200"));
  put("stations.dat", records);
  put("obs.dat",
      {observation("C  3 T10499  800  10  7  4 89"), observation("C  3 T10500  805  20  7  4 89")});
  statxy("obs.dat", "stations.dat", "edited.dat");
  // Only the matched observation reaches the output; the other is reported on the screen, padded
  // to 48 columns.
  EXPECT_EQ(folder.read("edited.dat"),
            edited_record("C  3 T10499  800  10  7  4 89", "T1", "0499", 100, 200) + "\n");
  EXPECT_NE(said.find("ID NOT FOUND: " + io::fit("C  3 T10500  805  20  7  4 89", 48)),
            std::string::npos);
}

// The output is written while the inputs are read, so it may not be one of them.
TEST_F(StationDialogue, AnOutputThatIsAnInputIsRefused) {
  const std::vector<std::string> observations = {observation("A 12 S00001 1435 275  5 12 88")};
  const std::vector<std::string> stations = {station("S00001", "1", "2")};
  // "./stations.dat" names the station file by a different spelling, so comparing the typed names
  // as text would not find the match.
  for (const std::string output : {"obs.dat", "./stations.dat"}) {
    // Both inputs are written anew on each pass, so the second case does not depend on what the
    // first left.
    put("obs.dat", observations);
    put("stations.dat", stations);
    statxy("obs.dat", "stations.dat", output);
    EXPECT_NE(said.find("IS THE INPUT FILE "), std::string::npos);
    EXPECT_EQ(folder.read("obs.dat"), observations[0] + "\n");
    EXPECT_EQ(folder.read("stations.dat"), stations[0] + "\n");
  }
}

TEST_F(StationDialogue, EndOfFileAtEachQuestionEndsTheProcedure) {
  put("obs.dat", {observation("A 12 S00001 1435 275  5 12 88")});
  put("stations.dat", {station("S00001", "1", "2")});
  // With no, one or two names typed, the input ends at the first, second or third question.
  for (const std::string& typed :
       {std::string(), folder.path("obs.dat") + "\n",
        folder.path("obs.dat") + "\n" + folder.path("stations.dat") + "\n"}) {
    dialogue(typed);
    EXPECT_NE(said.find("STATION X,Y ROUTINE HAS ENDED."), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvex::stations
