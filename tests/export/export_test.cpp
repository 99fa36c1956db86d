// The export's reading of the files QUORVEX writes (the scenarios' own result files), its
// transformation to longitude and latitude, and its refusals.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "export/reader.hpp"
#include "export/writer.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::exporter {
namespace {

const std::string SCENARIOS = QUORVEX_TEST_DATA "/../scenarios/";

std::string text_of(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

ExportFile read_ok(const std::string& scenario_file) {
  ExportFile file;
  std::string error;
  EXPECT_EQ(read_export_file(SCENARIOS + scenario_file, file, error), 0) << error;
  return file;
}

// The shoelace area of a closed ring in square grid units.
double ring_area(const Feature& feature) {
  double twice = 0;
  for (std::size_t i = 0; i + 1 < feature.points.size(); ++i)
    twice += feature.points[i].first * feature.points[i + 1].second -
             feature.points[i + 1].first * feature.points[i].second;
  return std::abs(twice) / 2;
}

void expect_closed(const Feature& feature) {
  ASSERT_GE(feature.points.size(), 2u);
  EXPECT_EQ(feature.points.front(), feature.points.back());
}

TEST(ExportLocations, EveryLocationRecordIsAPointWithItsValues) {
  ExportFile file = read_ok("tri_consecutive_cases/expected/files/loc.dat");
  EXPECT_EQ(file.kind, FileKind::locations);
  ASSERT_EQ(file.features.size(), 4u);
  // "  1900.000    1000.000     640.313 1202. 880512.    0.0   88.133       2.    65."
  const Feature& third = file.features[2];
  EXPECT_EQ(third.geometry, Geometry::point);
  EXPECT_EQ(third.points.front(), std::make_pair(1900.0, 1000.0));
  const Attributes& a = third.attributes;
  EXPECT_EQ(a["X"], 1900.0);
  EXPECT_EQ(a["Y"], 1000.0);
  EXPECT_EQ(a["DIST"], 640.313);
  EXPECT_EQ(a["TIME"], 1202.0);
  EXPECT_EQ(a["DATE"], 880512.0);
  EXPECT_EQ(a["ANGLE"], 0.0);
  EXPECT_EQ(a["JULIAN"], 88.133);
  EXPECT_EQ(a["ANIMAL"], 2.0);
  EXPECT_EQ(a["TYPE"], "A");
  EXPECT_EQ(file.features[0].attributes["ANGLE"], 270.0);
  // The selection of records 2 and 5 to 10 belongs to the collection.
  EXPECT_EQ(file.attributes["METHOD"], "CONSECUTIVE");
  EXPECT_EQ(file.attributes["DATES"], Attributes::parse("[0, 123199]"));
  EXPECT_EQ(file.attributes["TIMES"], Attributes::parse("[0, 2400, 0, 2400]"));
  EXPECT_EQ(file.attributes["MIN_ANGLE"], 30.0);
  EXPECT_EQ(file.attributes["MAX_MINUTES"], 15.0);
  EXPECT_EQ(file.attributes["ANIMALS"], Attributes::parse("[1,2,3,4,5,6,0,0,0,0]"));
  EXPECT_EQ(file.attributes["TYPES"], "A");
  EXPECT_EQ(file.attributes["INPUT"], "OBS.DAT");
}

TEST(ExportHomeRange, ConvexPerimetersOfAnAppendedFileWithTheirRuns) {
  ExportFile file = read_ok("home_square_append/expected/files/square.res");
  EXPECT_EQ(file.kind, FileKind::home_range);
  ASSERT_EQ(file.features.size(), 2u);
  const std::vector<std::pair<double, double>> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  for (const Feature& f : file.features) {
    EXPECT_EQ(f.geometry, Geometry::polygon);
    EXPECT_EQ(f.points, square);
    EXPECT_EQ(f.attributes["ESTIMATOR"], "CONVEX");
    EXPECT_EQ(f.attributes["CENTER_METHOD"], "AVERAGE");
    EXPECT_EQ(f.attributes["CENTER_X"], 5.0);
    EXPECT_EQ(f.attributes["PERCENT"], 100.0);
    double meters = f.attributes["METERS_PER_UNIT"];
    // The hectares of the file are the polygon's area at the run's scale.
    EXPECT_NEAR(f.attributes["AREA_HA"].get<double>(), ring_area(f) * meters * meters / 1e4, 0.005);
  }
  EXPECT_EQ(file.features[0].attributes["AREA_HA"], 0.01);
  EXPECT_EQ(file.features[1].attributes["AREA_HA"], 1.0);
  EXPECT_EQ(file.features[1].attributes["CIRCUMFERENCE_M"], 400.0);
  EXPECT_EQ(file.features[1].attributes["DIVERSITY_INDEX"], 1.13);
}

TEST(ExportHomeRange, ConcaveSubAreasClosedWithTheirHectares) {
  ExportFile file = read_ok("concave_square_with_centre/expected/files/square.res");
  ASSERT_EQ(file.features.size(), 2u);
  const Feature& first = file.features[0];
  EXPECT_EQ(first.geometry, Geometry::polygon);
  EXPECT_EQ(first.points, (std::vector<std::pair<double, double>>{{0, 0}, {5, 5}, {0, 10}, {0, 0}}));
  EXPECT_EQ(first.attributes["SUBAREA"], 1);
  EXPECT_EQ(first.attributes["AREA_HA"], 0.2);
  EXPECT_EQ(first.attributes["AREA_UNITS"], 20.0);
  EXPECT_NEAR(ring_area(first) * 100 / 1e4, 0.25, 0.05);  // 0.25 ha, written F.1 as 0.2
  // The second sub-area encloses nothing: a line there and back, not a ring.
  EXPECT_EQ(file.features[1].geometry, Geometry::line);
  EXPECT_EQ(file.features[1].attributes["SUBAREA"], 2);
  for (const Feature& f : file.features) {
    expect_closed(f);
    EXPECT_EQ(f.attributes["ESTIMATOR"], "CONCAVE");
    EXPECT_EQ(f.attributes["TOTAL_AREA_HA"], 0.25);
  }
}

TEST(ExportHomeRange, HarmonicContoursWithPercentagesAndAreas) {
  ExportFile file = read_ok("harmonic_default_divisions/expected/files/fox.res");
  ASSERT_GE(file.features.size(), 4u);
  const Feature& first = file.features[0];
  EXPECT_EQ(first.points.front(), std::make_pair(29.36, 30.64));
  EXPECT_EQ(first.points[1], std::make_pair(28.653, 30.0));
  EXPECT_EQ(first.attributes["CONTOUR_PERCENT"], 50.0);
  EXPECT_EQ(first.attributes["SUBCONTOUR"], 1.0);
  EXPECT_EQ(first.attributes["AREA_UNITS"], 2.986706);
  EXPECT_EQ(first.attributes["AREA_HA"], 0.000299);
  EXPECT_EQ(first.attributes["CONTOUR_TOTAL_HA"], 0.004785);
  EXPECT_EQ(file.features[1].attributes["SUBCONTOUR"], 2.0);
  EXPECT_EQ(file.features[1].attributes["CONTOUR_PERCENT"], 50.0);
  EXPECT_EQ(file.features[2].attributes["CONTOUR_PERCENT"], 80.0);
  for (const Feature& f : file.features) {
    EXPECT_EQ(f.geometry, Geometry::polygon);
    expect_closed(f);
    EXPECT_EQ(f.attributes["ESTIMATOR"], "HARMONIC");
    // The written area is the contour's own, to the three decimals of its points.
    EXPECT_NEAR(f.attributes["AREA_UNITS"].get<double>(), ring_area(f), 0.01);
  }
}

TEST(ExportSegments, AnyOtherSegmentFileGivesOneLinePerSegment) {
  support::ScratchFolder folder;
  folder.write("lines.dat", "RIVER\nNORTH BANK\n     3\n 1 2\n 3,4\n 5 6 7\nROAD\n\n 2\n0 0\n1 1\n");
  ExportFile file;
  std::string error;
  ASSERT_EQ(read_export_file(folder.path("lines.dat"), file, error), 0) << error;
  ASSERT_EQ(file.features.size(), 2u);
  EXPECT_EQ(file.features[0].geometry, Geometry::line);
  EXPECT_EQ(file.features[0].points,
            (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(file.features[0].attributes["TITLE1"], "RIVER");
  EXPECT_EQ(file.features[0].attributes["TITLE2"], "NORTH BANK");
  EXPECT_EQ(file.features[1].attributes["TITLE1"], "ROAD");
}

TEST(ExportRefusals, BadFilesNameTheFileAndTheRecord) {
  support::ScratchFolder folder;
  std::string location = text_of(SCENARIOS + "tri_consecutive_cases/expected/files/loc.dat");
  std::string result = text_of(SCENARIOS + "home_square_append/expected/files/square.res");
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty.loc", "", "empty.loc: the file is empty"},
      {"obs.dat", text_of(SCENARIOS + "tri_consecutive_cases/input/obs.dat"), "obs.dat: record"},
      // Cut in the middle of its last location record.
      {"torn.loc", location.substr(0, location.size() - 30), "torn.loc: record 18: the last"},
      // Cut after a whole record, inside the perimeter's points.
      {"short.res", result.substr(0, result.rfind("      10.000")),
       "short.res: record 48: the file ends inside a segment (3 of 5 points)"},
      // A location record that lost its last columns, with its line end.
      {"narrow.loc", location.substr(0, location.size() - 20) + "\n",
       "narrow.loc: record 18: not a location record"},
      // A count record without its count, which GETSEG reads on past (found by the fuzzer: the
      // export then took the wrong records for comments and stopped with an exception).
      {"nocount.lin", "\n\n\n\n/\n@\n", "nocount.lin: record 3: not a count record"},
      {"blankcount.lin", "FIRST\nSECOND\n\n2\n1 2\n3 4\n", "blankcount.lin: record 3: not a count"},
  };
  for (const Case& c : cases) {
    folder.write(c.name, c.bytes);
    ExportFile file;
    std::string error;
    EXPECT_EQ(read_export_file(folder.path(c.name), file, error), 1) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  ExportFile file;
  std::string error;
  EXPECT_EQ(read_export_file(folder.path("missing.loc"), file, error), 1);
  EXPECT_NE(error.find("missing.loc: no such file"), std::string::npos) << error;
}

// Values fixed by the definition of the UTM zones (EPSG:32633 and EPSG:32733: central meridian
// 15 degrees east, false easting 500000 m, false northing 0 in the north and 10000000 m in the
// south), not by PROJ: the central meridian meets the equator at easting 500000 in both.
TEST(ExportTransformation, UtmZone33OnTheEquatorIsFifteenDegreesEast) {
  struct Case {
    const char* crs;
    double x, y, lon, lat;
  } cases[] = {
      {"EPSG:32633", 500000, 0, 15, 0},
      {"EPSG:32733", 500000, 10000000, 15, 0},
  };
  for (const Case& c : cases) {
    ToLonLat to_lonlat;
    std::string error;
    ASSERT_EQ(to_lonlat.open(c.crs, error), 0) << error;
    double lon = 0, lat = 0;
    ASSERT_TRUE(to_lonlat.transform(c.x, c.y, lon, lat));
    EXPECT_NEAR(lon, c.lon, 1e-9) << c.crs;
    EXPECT_NEAR(lat, c.lat, 1e-9) << c.crs;
  }
  // Easting grows to the east, northing to the north, in the northern zone.
  ToLonLat to_lonlat;
  std::string error;
  ASSERT_EQ(to_lonlat.open("EPSG:32633", error), 0);
  double lon = 0, lat = 0;
  ASSERT_TRUE(to_lonlat.transform(600000, 5000000, lon, lat));
  EXPECT_GT(lon, 15);
  EXPECT_GT(lat, 45);
  EXPECT_LT(lat, 46);
}

TEST(ExportTransformation, UnknownCodesAndGeoJsonWithoutOneAreRefused) {
  ToLonLat to_lonlat;
  std::string error;
  EXPECT_EQ(to_lonlat.open("EPSG:999999", error), 1);
  EXPECT_NE(error.find("EPSG:999999"), std::string::npos);
  EXPECT_FALSE(to_lonlat.ready());
  std::string text;
  EXPECT_EQ(write_geojson({}, to_lonlat, text, error), 1);
  EXPECT_NE(error.find("--crs"), std::string::npos);
}

TEST(ExportCsv, GridCoordinatesKeptAndLonLatAddedWithASystem) {
  std::vector<ExportFile> files{read_ok("tri_consecutive_cases/expected/files/loc.dat")};
  ToLonLat none;
  std::string text, error;
  ASSERT_EQ(write_csv(files, none, text, error), 0);
  std::istringstream lines(text);
  std::string head, row;
  std::getline(lines, head);
  EXPECT_EQ(head, "FILE,KIND,FEATURE,GEOMETRY,VERTEX,X,Y,DIST,TIME,DATE,ANGLE,JULIAN,ANIMAL,TYPE");
  std::getline(lines, row);
  std::getline(lines, row);
  std::getline(lines, row);
  EXPECT_NE(row.find(",locations,3,Point,1,1900.0,1000.0,640.313,1202.0,880512.0,0.0,88.133,2.0,A"),
            std::string::npos) << row;
  ToLonLat utm;
  ASSERT_EQ(utm.open("EPSG:32633", error), 0);
  ASSERT_EQ(write_csv(files, utm, text, error), 0);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "FILE,KIND,FEATURE,GEOMETRY,VERTEX,X,Y,LON,LAT,DIST,TIME,DATE,ANGLE,JULIAN,ANIMAL,TYPE");
}

// A comment record that ends with its label (found by the fuzzer: the export stopped with an
// exception on "@CENTER POINT BY" alone).
TEST(ExportHomeRange, ACommentEndingWithItsLabelIsRead) {
  support::ScratchFolder folder;
  folder.write("cut.res", "@METERS PER UNIT\n@CENTER POINT BY\n");
  ExportFile file;
  std::string error;
  EXPECT_EQ(read_export_file(folder.path("cut.res"), file, error), 0) << error;
  EXPECT_EQ(file.kind, FileKind::home_range);
  EXPECT_TRUE(file.features.empty());
}

// Titles from editors of any code page reach JSON and CSV as UTF-8: a UTF-8 title as it stands, a
// Latin-1 one character for character (the export used to stop with an exception on it).
TEST(ExportText, TitlesInLatin1OrUtf8BecomeUtf8) {
  ExportFile file;
  file.name = "fox.loc";
  Feature point;
  point.points = {{1, 2}};
  point.attributes["TITLE1"] = "LOCATI\xd3NS ANIMAL 1";      // Latin-1 O with an acute accent
  point.attributes["TITLE2"] = "\xc3\x89T\xc3\x89 1988";         // UTF-8 "ÉTÉ 1988"
  point.attributes["NOTES"] = Attributes::array({"D\xe9N", 2});  // Latin-1 inside a list
  file.features.push_back(point);
  ToLonLat utm;
  std::string text, error;
  ASSERT_EQ(utm.open("EPSG:32633", error), 0);
  ASSERT_EQ(write_geojson({file}, utm, text, error), 0) << error;
  const Attributes parsed = Attributes::parse(text);
  const Attributes& properties = parsed["features"][0]["properties"];
  EXPECT_EQ(properties["TITLE1"], "LOCATI\xc3\x93NS ANIMAL 1");
  EXPECT_EQ(properties["TITLE2"], "\xc3\x89T\xc3\x89 1988");
  EXPECT_EQ(properties["NOTES"], Attributes::parse("[\"D\xc3\xa9N\", 2]"));
  ASSERT_EQ(write_csv({file}, ToLonLat(), text, error), 0);
  EXPECT_NE(text.find(",LOCATI\xc3\x93NS ANIMAL 1,\xc3\x89T\xc3\x89 1988,D\xc3\xa9N 2"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace quorvex::exporter
