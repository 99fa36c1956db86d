#include "triangulation/consecutive_pairs.hpp"

#include <gtest/gtest.h>

#include "records/observation.hpp"
#include "observation_files.hpp"

namespace quorvex::triangulation {
namespace {

using testing::ObservationFile;

class Trian1 : public ObservationFile {
 protected:
  int16_t run(int32_t IDEBUG = 0, int32_t capacity = 2001) {
    int16_t NLOC = -1;
    points = records::PointTable(capacity);
    TRIAN1(units, IDEBUG, OBS, io::SCREEN, records::observation_format(), selection, 30, 15,
           points, NLOC);
    return NLOC;
  }
  Selection selection;
  records::PointTable points;
};

TEST_F(Trian1, AnimalChangeOnTheFirstPairGivesNoLocation) {
  selection.animals = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  records({{.animal = 1, .time = 1200, .bearing = 45, .x = 1000, .y = 1000},
           {.animal = 2, .time = 1205, .bearing = 315, .x = 2000, .y = 1000}});
  EXPECT_EQ(run(), 0);
}

TEST_F(Trian1, FullTableKeepsTheLocationsAlreadyStored) {
  records({{.time = 1200, .kind = 'L'}, {.time = 1201, .kind = 'L'}, {.time = 1202, .kind = 'L'}});
  EXPECT_EQ(run(0, 2), 2);
  EXPECT_EQ(points.at(2, 3), 1201);  // TIME of row 2
  EXPECT_NE(screen.text().find("(TRIAN1)  --  TOO MANY LOCATIONS.  PROCESS ENDED.\n\n"
                               "(TRIAN1) -- SELECTION CRITERIA RESULTED IN    3 FIXES."),
            std::string::npos)
      << screen.text();
}

TEST_F(Trian1, DebuggingLinesNameEachDecision) {
  selection.animals = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  records({{.time = 1200, .bearing = 45, .x = 1000, .y = 1000},          // first record
           {.time = 1205, .bearing = 315, .x = 2000, .y = 1000},         // location
           {.time = 1230, .bearing = 225, .x = 2000, .y = 2000},         // time difference
           {.time = 1235, .bearing = 235, .x = 2000, .y = 2000},         // angle difference
           {.time = 1240, .bearing = 315, .x = 3000, .y = 1500},         // behind the last station
           {.time = 1245, .kind = 'L'},                                  // seen
           {.animal = 2, .time = 1250, .bearing = 45}});                 // animal
  EXPECT_EQ(run(io::SCREEN), 2);
  for (const char* line : {"(TRIAN1) -- BEGIN", "TRIAN1 -- ACCEPT AS FIRST RECORD: 1 A 0  ",
                           "TRIAN1 TRIANGULATED --   1500.    1500. 1205. 880512. 270. 88.133   1.  65.",
                           "TRIAN1 -- REJECT FOR TIME DIFF: 192270 192245 15",
                           "TRIAN1 -- REJECT FOR ANGLE DIFF: 235.000 225.000 10.000 30.000",
                           "TRIAN1-- REJECT LAST BEARING 180 OFF: 315.000 235.000",
                           "TRIAN1 SEEN --   1000.    1000. 1245.",
                           "TRIAN1 -- REJECT FOR AN/TYP: 2 A 1 A"}) {
    EXPECT_NE(screen.text().find(line), std::string::npos) << line << "\n" << screen.text();
  }
  EXPECT_NE(screen.text().find("(BEARING ERRORS =   1)"), std::string::npos);

  // A debug unit above 98 receives the BEGIN line only.
  units.rewind(OBS);
  ASSERT_EQ(units.open(99, folder + "/debug.txt"), 0);
  run(99);
  units.rewind(99);
  std::string first, second;
  EXPECT_EQ(units.read(99, first), 0);
  EXPECT_EQ(first, " (TRIAN1) -- BEGIN");
  EXPECT_LT(units.read(99, second), 0);
}

}  // namespace
}  // namespace quorvex::triangulation
