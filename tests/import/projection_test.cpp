#include "import/projection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex::importer {
namespace {

TEST(UtmZone, TheZoneOfTheMedianPosition) {
  struct Case {
    std::vector<double> lon, lat;
    const char* crs;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{
           {{15.4}, {47.1}, "EPSG:32633", "UTM ZONE 33N"},
           {{-70.6}, {-33.4}, "EPSG:32719", "UTM ZONE 19S"},
           {{-180.0}, {10.0}, "EPSG:32601", "UTM ZONE 1N"},
           {{180.0}, {-0.1}, "EPSG:32760", "UTM ZONE 60S"},
           // One stray fix in the next zone does not move the median.
           {{14.9, 14.8, 14.7, 15.2}, {47, 47, 47, 47}, "EPSG:32633", "UTM ZONE 33N"},
           {{10, 10.5, 11, 20}, {-1, 2, 3, 4}, "EPSG:32632", "UTM ZONE 32N"},  // the median 10.75
       }) {
    SCOPED_TRACE(c.crs);
    const UtmZone zone = utm_zone(c.lon, c.lat);
    EXPECT_EQ(zone.crs(), c.crs);
    EXPECT_EQ(zone.name(), c.name);
  }
}

TEST(Projection, LongitudeFirstInEastFirstOut) {
  Projection projection;
  std::string error;
  ASSERT_EQ(projection.open("EPSG:4326", "EPSG:32633", error), 0) << error;
  std::vector<double> x = {15.0, 16.0}, y = {0.0, 47.0};
  EXPECT_EQ(projection.forward(x, y), -1);
  EXPECT_NEAR(x[0], 500000.0, 1e-6);
  EXPECT_NEAR(y[0], 0.0, 1e-6);
  EXPECT_GT(x[1], 500000.0);
  EXPECT_GT(y[1], 5200000.0);
  // A system whose axes are northing first (Swiss LV95 is east first; ETRS89-LAEA is north
  // first in its definition) still gives easting in x.
  Projection laea;
  ASSERT_EQ(laea.open("EPSG:4326", "EPSG:3035", error), 0) << error;
  std::vector<double> lx = {10.0}, ly = {52.0};
  laea.forward(lx, ly);
  EXPECT_NEAR(lx[0], 4321000.0, 1.0);
  EXPECT_NEAR(ly[0], 3210000.0, 1.0);
}

}  // namespace
}  // namespace quorvex::importer
