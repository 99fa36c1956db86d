/*
 * Writes small sets of observation records, runs TRIAN1 over them, and checks what it leaves
 * behind: the count in NLOC, the rows of the point table and the text on the screen. A test sets
 * the selection and the minimum angle, writes its records and only then calls run(), which hands
 * the fixture's settings on and returns NLOC. The worked cases compare whole rows, while the later
 * tests cover a change of animal, a full table and the debugging lines.
 */
#include "triangulation/consecutive_pairs.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "observation_files.hpp"
#include "records/observation.hpp"
#include "stored_rows.hpp"

namespace quorvex::triangulation {
namespace {

using testing::ObservationFile;
using testing::Record;
using testing::StoredRow;

class Trian1 : public ObservationFile {
 protected:
  int16_t run(int32_t IDEBUG = 0, int32_t capacity = 2001) {
    // Starts at -1, so a run that never sets the count can't pass for one that found no locations.
    int16_t NLOC = -1;
    // A new table for each run, so no row of an earlier case can be taken for a result of this
    // one.
    points = records::PointTable(capacity);
    TRIAN1({.units = units, .IDEBUG = IDEBUG},
           {.obs_unit = OBS,
            .format = records::observation_format(),
            .selection = selection,
            .minimum_angle = minimum_angle,
            .maximum_minutes = 15},
           points, NLOC);
    return NLOC;
  }
  Selection selection;
  float minimum_angle = 30;
  records::PointTable points;
};

// The run's summary as the console shows it (the carriage control taken off each record).
std::string summary(int fixes, int locations, int seen) {
  char text[200];
  std::snprintf(text, sizeof text,
                "(TRIAN1) -- SELECTION CRITERIA RESULTED IN%5d FIXES.\n"
                "            GIVING%5d LOCATIONS. %5d SEEN\n"
                "            AND%5d TRIANGULATED.",
                fixes, locations, seen, locations - seen);
  return text;
}

// Each bearing is crossed with the one before it; the location takes the TIME, DATE, JULIAN,
// ANIMAL and TYPE of the later bearing and the difference of the two bearings as its ANGLE.
// Maximum minutes 15; the crossing points were worked from the bearing lines (57.2958 degrees
// per radian), so 45 from (1000, 1000) and 315 from (2000, 1000) cross at (1500, 1499.9997).
TEST_F(Trian1, StoredLocationsOfTheWorkedCases) {
  struct Case {
    const char* name;
    float minimum_angle;
    std::vector<Record> records;
    std::vector<StoredRow> rows;
    // Left at zero by the cases that have no direct location and no crossing behind a station.
    int seen = 0, errors = 0;
  };
  // ANGLE is the plain difference without its sign, not folded below 180: 90 to 330 gives 240, and
  // 315 to 45 gives 270. The time limit is inclusive, as 1220 to 1235 is exactly 15 minutes and is
  // accepted. That case also shows that a bearing refused against the one before it still serves
  // as the first of the next pair.
  const std::vector<Case> cases = {
      {"three bearings 5 minutes apart, each pair crossing at 60 degrees",
       30,
       {{.time = 1200, .bearing = 30, .x = 500, .y = 0},
        {.time = 1205, .bearing = 90, .x = 100, .y = 1000},
        {.time = 1210, .bearing = 330, .x = 2000, .y = 0}},
       {{"1077.351", "1000.000", 1205, 880512, 60, 88.133f, 1, 65},
        {"1422.649", "1000.000", 1210, 880512, 240, 88.133f, 1, 65}}},
      {"a direct location between two bearings: they are not paired",
       30,
       {{.time = 1200, .bearing = 45, .x = 1000, .y = 1000},
        {.time = 1202, .bearing = 180, .x = 1000, .y = 1000, .distance = 50},
        {.time = 1205, .bearing = 315, .x = 2000, .y = 1000}},
       {{"1000.000", "950.000", 1202, 880512, 0, 88.133f, 1, 65}},
       1},
      {"20 minutes apart gives nothing, 15 minutes apart a location",
       30,
       {{.time = 1200, .bearing = 45, .x = 1000, .y = 1000},
        {.time = 1220, .bearing = 315, .x = 2000, .y = 1000},
        {.time = 1235, .bearing = 45, .x = 1000, .y = 1000}},
       {{"1500.000", "1500.000", 1235, 880512, 270, 88.133f, 1, 65}}},
      {"bearings 10 and 30 with minimum angle 30",
       30,
       {{.time = 1200, .bearing = 10, .x = 1326.4, .y = 881.2},
        {.time = 1205, .bearing = 30, .x = 1000, .y = 1000}},
       {}},
      {"bearings 10 and 30 with minimum angle 15",
       15,
       {{.time = 1200, .bearing = 10, .x = 1326.4, .y = 881.2},
        {.time = 1205, .bearing = 30, .x = 1000, .y = 1000}},
       {{"1500.074", "1866.154", 1205, 880512, 20, 88.133f, 1, 65}}},
      {"lines that cross behind the second station",
       30,
       {{.time = 1200, .bearing = 45, .x = 1000, .y = 1000},
        {.time = 1205, .bearing = 135, .x = 2000, .y = 1000}},
       {},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a summary left by an earlier case could satisfy the search below.
    screen.clear();
    minimum_angle = c.minimum_angle;
    records(c.records);
    const int16_t NLOC = run();
    EXPECT_EQ(testing::stored_rows(points, NLOC), c.rows);
    const int locations = int(c.rows.size());
    EXPECT_NE(screen.text().find(summary(int(c.records.size()), locations, c.seen)),
              std::string::npos)
        << screen.text();
    const std::size_t errors = screen.text().find(" (BEARING ERRORS =");
    if (c.errors == 0) {
      EXPECT_EQ(errors, std::string::npos) << screen.text();
    } else {
      // Must stop the test here, because substr throws when given npos.
      ASSERT_NE(errors, std::string::npos) << screen.text();
      // Compares through to the end of the screen, so nothing may follow the error count, not even
      // a newline. The three fixed blanks fit a count of one digit.
      EXPECT_EQ(screen.text().substr(errors),
                " (BEARING ERRORS =   " + std::to_string(c.errors) + ")");
    }
  }
}

// The two bearings are 5 minutes and 270 degrees apart and cross in front of both stations, and
// both animals are selected, so only the change of animal can refuse the pair.
TEST_F(Trian1, AnimalChangeOnTheFirstPairGivesNoLocation) {
  selection.animals = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  records({{.animal = 1, .time = 1200, .bearing = 45, .x = 1000, .y = 1000},
           {.animal = 2, .time = 1205, .bearing = 315, .x = 2000, .y = 1000}});
  EXPECT_EQ(run(), 0);
}

TEST_F(Trian1, FullTableKeepsTheLocationsAlreadyStored) {
  records({{.time = 1200, .kind = 'L'}, {.time = 1201, .kind = 'L'}, {.time = 1202, .kind = 'L'}});
  // The third location finds both rows taken. Its record is still counted, hence 3 fixes in the
  // summary, which is printed even when the run ends early.
  EXPECT_EQ(run(0, 2), 2);
  EXPECT_EQ(points.at(2, 3), 1201);  // TIME of row 2
  EXPECT_NE(screen.text().find("(TRIAN1)  --  TOO MANY LOCATIONS.  PROCESS ENDED.\n\n"
                               "(TRIAN1) -- SELECTION CRITERIA RESULTED IN    3 FIXES."),
            std::string::npos)
      << screen.text();
}

TEST_F(Trian1, DebuggingLinesNameEachDecision) {
  selection.animals = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  // Each record is judged against the one before, even a refused one. Times compare as minutes
  // with the day included: 1205 on day 133 is 133 * 1440 + 725 = 192245, and 1230 is 192270, 25
  // minutes later. Then 235 - 225 = 10 is under the minimum of 30, while 315 - 235 = 80 passes and
  // fails only on where the lines cross.
  records({{.time = 1200, .bearing = 45, .x = 1000, .y = 1000},   // first record
           {.time = 1205, .bearing = 315, .x = 2000, .y = 1000},  // location
           {.time = 1230, .bearing = 225, .x = 2000, .y = 2000},  // time difference
           {.time = 1235, .bearing = 235, .x = 2000, .y = 2000},  // angle difference
           {.time = 1240, .bearing = 315, .x = 3000, .y = 1500},  // behind the last station
           {.time = 1245, .kind = 'L'},                           // seen
           {.animal = 2, .time = 1250, .bearing = 45}});          // animal
  // The pair at 1205 and the direct location at 1245.
  EXPECT_EQ(run(io::SCREEN), 2);
  for (const char* line :
       {"(TRIAN1) -- BEGIN", "TRIAN1 -- ACCEPT AS FIRST RECORD: 1 A 0  ",
        "TRIAN1 TRIANGULATED --   1500.    1500. 1205. 880512. 270. 88.133   1.  65.",
        "TRIAN1 -- REJECT FOR TIME DIFF: 192270 192245 15",
        "TRIAN1 -- REJECT FOR ANGLE DIFF: 235.000 225.000 10.000 30.000",
        "TRIAN1-- REJECT LAST BEARING 180 OFF: 315.000 235.000",
        "TRIAN1 SEEN --   1000.    1000. 1245.", "TRIAN1 -- REJECT FOR AN/TYP: 2 A 1 A"}) {
    // Searches the whole screen for each line, so this checks presence and not order.
    EXPECT_NE(screen.text().find(line), std::string::npos) << line << "\n" << screen.text();
  }
  EXPECT_NE(screen.text().find("(BEARING ERRORS =   1)"), std::string::npos);

  // A debug unit above 98 receives the BEGIN line only.
  units.rewind(OBS);
  ASSERT_EQ(units.open(99, folder.path("debug.txt")), 0);
  run(99);
  units.rewind(99);
  std::string first, second;
  EXPECT_EQ(units.read(99, first), 0);
  EXPECT_EQ(first, " (TRIAN1) -- BEGIN");
  // A negative status means there is no further record, which shows that nothing followed the
  // BEGIN line.
  EXPECT_LT(units.read(99, second), 0);
}

}  // namespace
}  // namespace quorvex::triangulation
