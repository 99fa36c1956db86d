#include "triangulation/averaged_groups.hpp"

#include <gtest/gtest.h>

#include "records/observation.hpp"
#include "observation_files.hpp"

namespace quorvex::triangulation {
namespace {

using testing::ObservationFile;

class Trian2 : public ObservationFile {
 protected:
  int16_t run(int32_t IDEBUG, Grouping grouping, int32_t capacity = 2001) {
    int16_t NLOC = -1;
    points = records::PointTable(capacity);
    TRIAN2(units, IDEBUG, OBS, io::SCREEN, records::observation_format(), selection, 30, 15,
           points, NLOC, grouping);
    return NLOC;
  }
  Selection selection;
  records::PointTable points;
};

TEST_F(Trian2, DebuggingLinesFollowTheGroups) {
  selection.animals = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  records({{.time = 1200, .bearing = 0, .x = 1500, .y = 1000},
           {.time = 1205, .bearing = 90, .x = 1000, .y = 1500},
           {.time = 1230, .bearing = 45, .x = 1000, .y = 1000},  // a new group, alone
           {.animal = 2, .time = 1231, .bearing = 45},           // another animal
           {.animal = 2, .time = 1232, .kind = 'L'}});
  EXPECT_EQ(run(io::SCREEN, Grouping::previous), 2);
  for (const char* line : {"TRIAN2 -- CHANGE FOR TIME DIFF: 192240 -999 15",
                           "TRIAN2 AVERAGEING --   1500.    1000. 1200. 880512.   0.",
                           "FIX -- NPOS = 2",
                           "FIX -- ACCEPT ANGLE  1 2 90.000",
                           "TRIAN2 AVERAGED --   1500.    1500. 1200. 880512.  90.",
                           "TRIAN2 -- CHANGE FOR TIME DIFF: 192270 192245 15",
                           "TRIAN2 -- REJECT FOR AN/TYP: 2 A 1 A",
                           "TRIAN2 SEEN --   1000.    1000. 1232."}) {
    EXPECT_NE(screen.text().find(line), std::string::npos) << line << "\n" << screen.text();
  }
}

TEST_F(Trian2, FullTableDropsTheOpenGroup) {
  records({{.time = 1200, .kind = 'L'}, {.time = 1201, .bearing = 0, .x = 1500, .y = 1000},
           {.time = 1202, .bearing = 90, .x = 1000, .y = 1500}});
  EXPECT_EQ(run(0, Grouping::first, 2), 1);
  EXPECT_NE(screen.text().find("TRIAN2  --  TOO MANY LOCATIONS.  PROCESS ENDED."),
            std::string::npos);
}

}  // namespace
}  // namespace quorvex::triangulation
