// REALs of the triangulation that become whole numbers: the quadrant of a bearing, and the
// observation records whose bearings or times are too large for the whole numbers they become.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "observation_files.hpp"
#include "records/observation.hpp"
#include "triangulation/consecutive_pairs.hpp"
#include "triangulation/geometry.hpp"

namespace quorvex::triangulation {
namespace {

using testing::ObservationFile;
using testing::Record;

// The quadrant of a bearing is the whole part of B / 90, kept in 16 bits.
TEST(WholeNumbers, QuadrantOfABearing) {
  for (float B : {0.0f, 359.9f, 360.0f, -45.0f, 2949119.75f, -2949209.75f}) {
    EXPECT_TRUE(quadrant_fits(B)) << B;
  }
  for (float B : {2949120.0f, -2949210.0f, 1e9f, -1e9f, 1e38f}) {
    EXPECT_FALSE(quadrant_fits(B)) << B;
  }
}

// A record whose bearing, offset bearing or time of day is too large for the whole number it
// becomes is in error, as a record with a letter in a number field is: the reader says so and
// the run ends there, with the locations made before it. Here the first and third records would
// cross at (1500, 1500) if the second were passed over.
class HugeValues : public ObservationFile {};

TEST_F(HugeValues, RecordIsAnInputErrorAndEndsTheRun) {
  struct Case {
    const char* name;
    std::size_t column;  // of the field, from 1
    const char* field;
    Record record;
  };
  const Record bearing{.time = 1205, .bearing = 315, .x = 2000, .y = 1000};
  Record direct = bearing;
  direct.distance = 50;
  Record offset = bearing;
  offset.offset_distance = 100;
  for (const Case& c : std::vector<Case>{
           {"bearing 1E38", 17, "1E38", bearing},
           {"bearing -1E9, whose quadrant is beyond 16 bits", 17, "-1E9", bearing},
           {"bearing 1E38 of a direct location", 17, "1E38", direct},
           {"offset bearing 1E38", 30, "1E38", offset},
           {"time 1E10", 12, " 1E10", bearing},
       }) {
    SCOPED_TRACE(c.name);
    std::string bad = testing::text(c.record);
    bad.replace(c.column - 1, std::string(c.field).size(), c.field);
    lines({testing::text({.time = 1200, .bearing = 45, .x = 1000, .y = 1000}), bad,
           testing::text({.time = 1210, .bearing = 315, .x = 2000, .y = 1000})});
    screen.clear();
    records::PointTable points(10);
    points.at(1, 1) = -1.0f;
    int16_t NLOC = -1;
    TRIAN1({.units = units},
           {.obs_unit = OBS,
            .format = records::observation_format(),
            .minimum_angle = 30,
            .maximum_minutes = 15},
           points, NLOC);
    EXPECT_EQ(NLOC, 0);
    EXPECT_EQ(points.at(1, 1), -1.0f);
    EXPECT_NE(screen.text().find("(GETOBS) -- THE INPUT OBSERVATION    2 IS IN ERROR: \n" + bad +
                                 std::string(80 - bad.size(), ' ') +
                                 "\n\n(TRIAN1) -- SELECTION CRITERIA RESULTED IN    1 FIXES."),
              std::string::npos)
        << screen.text();
  }
}

}  // namespace
}  // namespace quorvex::triangulation
