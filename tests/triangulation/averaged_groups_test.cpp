#include "triangulation/averaged_groups.hpp"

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

class Trian2 : public ObservationFile {
 protected:
  int16_t run(int32_t IDEBUG, Grouping grouping, int32_t capacity = 2001) {
    int16_t NLOC = -1;
    points = records::PointTable(capacity);
    TRIAN2({.units = units, .IDEBUG = IDEBUG},
           {.obs_unit = OBS,
            .format = records::observation_format(),
            .selection = selection,
            .minimum_angle = 30,
            .maximum_minutes = 15,
            .grouping = grouping},
           points, NLOC);
    return NLOC;
  }
  Selection selection;
  records::PointTable points;
};

// The run's summary as the console shows it (the carriage control taken off each record).
std::string summary(int fixes, int locations, int seen) {
  char text[200];
  std::snprintf(text, sizeof text,
                "TRIAN2 -- SELECTION CRITERIA RESULTED IN%5d FIXES.\n"
                "          GIVING%5d LOCATIONS. %5d SEEN\n"
                "          AND%5d TRIANGULATED.",
                fixes, locations, seen, locations - seen);
  return text;
}

// A group becomes one location: the mean of the crossing points of its usable pairs, with the
// mean of their angles, and the TIME, DATE, JULIAN, ANIMAL and TYPE of the group's first
// bearing. Maximum minutes 15, minimum angle 30. The stations of the groups point near
// (1500, 1500) but not exactly at it, so each pair crosses somewhere else; the crossing points
// were worked from the bearing lines (57.2958 degrees per radian).
TEST_F(Trian2, StoredLocationsOfTheWorkedCases) {
  // Bearings 0, 60 and 120 taken 0, 10 and 20 minutes after the first. They cross at
  // 1+2 (1500.0006, 1496.5213), 2+3 (1511.6860, 1503.2679) and 1+3 (1500.0006, 1510.0146).
  const std::vector<Record> three = {{.time = 1200, .bearing = 0, .x = 1500, .y = 500},
                                     {.time = 1210, .bearing = 60, .x = 640, .y = 1000},
                                     {.time = 1220, .bearing = 120, .x = 634, .y = 2010}};
  struct Case {
    const char* name;
    Grouping grouping;
    std::vector<Record> records;
    std::vector<StoredRow> rows;
    int seen = 0;
  };
  const std::vector<Case> cases = {
      // Six pairs, at 40, 80, 120, 40, 80 and 40 degrees.
      {"four bearings within 10 minutes",
       Grouping::first,
       {{.time = 1200, .bearing = 0, .x = 1500, .y = 500},
        {.time = 1203, .bearing = 40, .x = 850, .y = 734},
        {.time = 1206, .bearing = 80, .x = 515.2, .y = 1326.4},
        {.time = 1210, .bearing = 120, .x = 634, .y = 2010}},
       {{"1500.924", "1504.867", 1200, 880512, 400.0f / 6.0f, 88.133f, 1, 65}}},
      {"grouped from the previous bearing: 1 and 3 are not crossed",
       Grouping::previous,
       three,
       {{"1505.843", "1499.895", 1200, 880512, 60, 88.133f, 1, 65}}},
      {"grouped from the first bearing: the third starts a group of its own",
       Grouping::first,
       three,
       {{"1500.001", "1496.521", 1200, 880512, 60, 88.133f, 1, 65}}},
      {"a single bearing between two direct locations",
       Grouping::first,
       {{.time = 1200, .x = 1000, .y = 1000, .kind = 'L'},
        {.time = 1205, .bearing = 45, .x = 1000, .y = 1000},
        {.time = 1210, .bearing = 180, .x = 2000, .y = 1000, .distance = 50}},
       {{"1000.000", "1000.000", 1200, 880512, 0, 88.133f, 1, 65},
        {"2000.000", "950.000", 1210, 880512, 0, 88.133f, 1, 65}},
       2},
      {"a group whose only pair is too narrow",
       Grouping::first,
       {{.time = 1200, .bearing = 10, .x = 1326.4, .y = 881.2},
        {.time = 1205, .bearing = 30, .x = 1000, .y = 1000}},
       {}},
      {"a group across midnight and the new year",
       Grouping::first,
       {{.time = 2355, .bearing = 45, .month = 12, .day = 31, .year = 88, .x = 1000, .y = 1000},
        {.time = 5, .bearing = 315, .month = 1, .day = 1, .year = 89, .x = 2000, .y = 1000}},
       {{"1500.000", "1500.000", 2355, 881231, 270, 88.366f, 1, 65}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.clear();
    records(c.records);
    const int16_t NLOC = run(0, c.grouping);
    EXPECT_EQ(testing::stored_rows(points, NLOC), c.rows);
    EXPECT_NE(screen.text().find(summary(int(c.records.size()), int(c.rows.size()), c.seen)),
              std::string::npos)
        << screen.text();
    // No case has a crossing behind a station.
    EXPECT_EQ(screen.text().find("BEARING ERRORS"), std::string::npos) << screen.text();
  }
}

TEST_F(Trian2, DebuggingLinesFollowTheGroups) {
  selection.animals = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  records({{.time = 1200, .bearing = 0, .x = 1500, .y = 1000},
           {.time = 1205, .bearing = 90, .x = 1000, .y = 1500},
           {.time = 1230, .bearing = 45, .x = 1000, .y = 1000},  // a new group, alone
           {.animal = 2, .time = 1231, .bearing = 45},           // another animal
           {.animal = 2, .time = 1232, .kind = 'L'}});
  EXPECT_EQ(run(io::SCREEN, Grouping::previous), 2);
  for (const char* line :
       {"TRIAN2 -- CHANGE FOR TIME DIFF: 192240 -999 15",
        "TRIAN2 AVERAGEING --   1500.    1000. 1200. 880512.   0.", "FIX -- NPOS = 2",
        "FIX -- ACCEPT ANGLE  1 2 90.000", "TRIAN2 AVERAGED --   1500.    1500. 1200. 880512.  90.",
        "TRIAN2 -- CHANGE FOR TIME DIFF: 192270 192245 15", "TRIAN2 -- REJECT FOR AN/TYP: 2 A 1 A",
        "TRIAN2 SEEN --   1000.    1000. 1232."}) {
    EXPECT_NE(screen.text().find(line), std::string::npos) << line << "\n" << screen.text();
  }
}

TEST_F(Trian2, FullTableDropsTheOpenGroup) {
  records({{.time = 1200, .kind = 'L'},
           {.time = 1201, .bearing = 0, .x = 1500, .y = 1000},
           {.time = 1202, .bearing = 90, .x = 1000, .y = 1500}});
  EXPECT_EQ(run(0, Grouping::first, 2), 1);
  EXPECT_NE(screen.text().find("TRIAN2  --  TOO MANY LOCATIONS.  PROCESS ENDED."),
            std::string::npos);
}

}  // namespace
}  // namespace quorvex::triangulation
