// The export's reading of the files QUORVEX writes (the scenarios' own result files), its layer
// tables, its GeoJSON and CSV, its coordinate systems and its refusals.
#include <gtest/gtest.h>
#include <proj.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "export/coordinate_system.hpp"
#include "export/gdal_writer.hpp"
#include "export/layer_table.hpp"
#include "export/reader.hpp"
#include "export/writer.hpp"
#include "io/posix_file_system.hpp"
#include "support/failing_file_system.hpp"
#include "support/memory_file_system.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::exporter {
namespace {

const std::string SCENARIOS = QUORVEX_TEST_DATA "/../scenarios/";

int read_from_disk(const std::string& name, ExportFile& file, std::string& error) {
  io::PosixFileSystem system;
  return read_export_file(system, name, file, error);
}

std::string text_of(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

ExportFile read_ok(const std::string& scenario_file) {
  ExportFile file;
  std::string error;
  EXPECT_EQ(read_from_disk(SCENARIOS + scenario_file, file, error), 0) << error;
  return file;
}

// The shoelace area of a closed ring in square grid units, positive counter-clockwise.
double signed_area(const std::vector<std::pair<double, double>>& ring) {
  double twice = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i)
    twice += ring[i].first * ring[i + 1].second - ring[i + 1].first * ring[i].second;
  return twice / 2;
}

void expect_closed(const Feature& feature) {
  ASSERT_GE(feature.points.size(), 2u);
  EXPECT_EQ(feature.points.front(), feature.points.back());
}

TEST(ExportLocations, EveryLocationRecordIsAPointWithTypedValues) {
  ExportFile file = read_ok("tri_consecutive_cases/expected/files/loc.dat");
  EXPECT_EQ(file.kind, FileKind::locations);
  EXPECT_TRUE(file.warnings.empty());
  ASSERT_EQ(file.features.size(), 4u);
  // "  1900.000    1000.000     640.313 1202. 880512.    0.0   88.133       2.    65."
  const Feature& third = file.features[2];
  EXPECT_EQ(third.geometry, Geometry::point);
  EXPECT_EQ(third.layer, Layer::locations);
  EXPECT_EQ(third.points.front(), std::make_pair(1900.0, 1000.0));
  const Attributes& a = third.attributes;
  EXPECT_EQ(a["X"], 1900.0);
  EXPECT_EQ(a["Y"], 1000.0);
  EXPECT_EQ(a["DIST"], 640.313);
  EXPECT_EQ(a["DATETIME"], "1988-05-12T12:02");
  EXPECT_EQ(a["DATE"], "1988-05-12");
  EXPECT_EQ(a["ANGLE"], 0.0);
  EXPECT_EQ(a["JULIAN"], 88.133);
  EXPECT_TRUE(a["ANIMAL"].is_number_integer());
  EXPECT_EQ(a["ANIMAL"], 2);
  EXPECT_EQ(a["TYPE"], "A");
  EXPECT_FALSE(a.contains("TIME"));
  EXPECT_EQ(file.features[0].attributes["ANGLE"], 270.0);
  // The selection of records 2 and 5 to 10 belongs to the file, each list one text.
  EXPECT_EQ(file.attributes["METHOD"], "CONSECUTIVE");
  EXPECT_EQ(file.attributes["DATES"], "0,123199");
  EXPECT_EQ(file.attributes["TIMES"], "0,2400,0,2400");
  EXPECT_EQ(file.attributes["MIN_ANGLE"], 30.0);
  EXPECT_EQ(file.attributes["MAX_MINUTE"], 15);
  EXPECT_EQ(file.attributes["ANIMALS"], "1,2,3,4,5,6,0,0,0,0");
  EXPECT_EQ(file.attributes["TYPES"], "A");
  EXPECT_EQ(file.attributes["INPUT"], "OBS.DAT");
}

TEST(ExportLocations, DatesAndTimesAsIso8601) {
  struct Case {
    double value;
    const char* date;  // nullptr: no calendar date
  } dates[] = {
      {881220, "1988-12-20"}, {500101, "1950-01-01"}, {491231, "2049-12-31"}, {229, "2000-02-29"},
      {960229, "1996-02-29"}, {990229, nullptr},      {881399, nullptr},      {880100, nullptr},
      {880431, nullptr},      {0, nullptr},           {880512.5, nullptr},    {-880512, nullptr},
      {1881220, nullptr},
  };
  for (const Case& c : dates) {
    std::string date;
    EXPECT_EQ(iso_date(c.value, date), c.date != nullptr) << c.value;
    if (c.date) {
      EXPECT_EQ(date, c.date);
    }
  }
  struct Time {
    double value;
    const char* time;
  } times[] = {{912, "09:12"},  {0, "00:00"},    {2359, "23:59"}, {1200, "12:00"},
               {2400, nullptr}, {1260, nullptr}, {-5, nullptr},   {912.5, nullptr}};
  for (const Time& c : times) {
    std::string time;
    EXPECT_EQ(iso_time(c.value, time), c.time != nullptr) << c.value;
    if (c.time) {
      EXPECT_EQ(time, c.time);
    }
  }
}

// A location whose date or time is no date or time keeps its other values and is told about.
TEST(ExportLocations, ABadDateLeavesItsFieldsEmptyWithAWarning) {
  support::ScratchFolder folder;
  std::string location = text_of(SCENARIOS + "tri_consecutive_cases/expected/files/loc.dat");
  // The second location record (record 16) gets the date 881399, the last the time 2400.
  std::size_t second = location.find(" 880512.", location.find(" 880512.") + 1);
  location.replace(second, 8, " 881399.");
  std::size_t last = location.rfind(" 1208.");
  location.replace(last, 6, " 2400.");
  folder.write("bad.loc", location);
  ExportFile file;
  std::string error;
  ASSERT_EQ(read_from_disk(folder.path("bad.loc"), file, error), 0) << error;
  ASSERT_EQ(file.features.size(), 4u);
  EXPECT_FALSE(file.features[1].attributes.contains("DATE"));
  EXPECT_FALSE(file.features[1].attributes.contains("DATETIME"));
  EXPECT_EQ(file.features[1].attributes["ANIMAL"], 1);
  EXPECT_EQ(file.features[3].attributes["DATE"], "1988-05-12");
  EXPECT_FALSE(file.features[3].attributes.contains("DATETIME"));
  ASSERT_EQ(file.warnings.size(), 1u);
  EXPECT_NE(file.warnings[0].find("bad.loc: record 16: the date 881399 is no calendar date "
                                  "(and 1 more records)"),
            std::string::npos)
      << file.warnings[0];
}

TEST(ExportHomeRange, ConvexPerimetersOfAnAppendedFileWithTheirRuns) {
  ExportFile file = read_ok("home_square_append/expected/files/square.res");
  EXPECT_EQ(file.kind, FileKind::home_range);
  ASSERT_EQ(file.features.size(), 2u);
  const std::vector<std::pair<double, double>> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  for (const Feature& f : file.features) {
    EXPECT_EQ(f.geometry, Geometry::polygon);
    EXPECT_EQ(f.layer, Layer::ranges);
    EXPECT_EQ(f.points, square);  // as the file holds it
    EXPECT_EQ(f.attributes["ESTIMATOR"], "CONVEX");
    EXPECT_EQ(f.attributes["CENTER_BY"], "AVERAGE");
    EXPECT_EQ(f.attributes["CENTER_X"], 5.0);
    EXPECT_EQ(f.attributes["PERCENT"], 100);
    EXPECT_EQ(f.attributes["LOCATIONS"], 5);
    EXPECT_EQ(f.attributes["RING_AREA"], 100.0);
  }
  EXPECT_EQ(file.features[0].attributes["REPORT_HA"], 0.01);
  EXPECT_EQ(file.features[0].attributes["RING_HA"], 0.01);
  EXPECT_EQ(file.features[1].attributes["M_PER_UNIT"], 10.0);
  EXPECT_EQ(file.features[1].attributes["REPORT_HA"], 1.0);
  EXPECT_EQ(file.features[1].attributes["RING_HA"], 1.0);
  EXPECT_EQ(file.features[1].attributes["CIRCUM_M"], 400.0);
  EXPECT_EQ(file.features[1].attributes["DIVERSITY"], 1.13);
}

// The ring's own area beside the rounded hectares of the file: 0.25 ha written F12.1 as 0.2.
TEST(ExportHomeRange, ConcaveSubAreasWithTheRingsOwnArea) {
  ExportFile file = read_ok("concave_square_with_centre/expected/files/square.res");
  ASSERT_EQ(file.features.size(), 2u);
  const Feature& first = file.features[0];
  EXPECT_EQ(first.geometry, Geometry::polygon);
  EXPECT_EQ(first.points,
            (std::vector<std::pair<double, double>>{{0, 0}, {5, 5}, {0, 10}, {0, 0}}));
  EXPECT_EQ(first.attributes["SUBAREA"], 1);
  EXPECT_EQ(first.attributes["REPORT_HA"], 0.2);
  EXPECT_EQ(first.attributes["RING_AREA"], 25.0);
  EXPECT_EQ(first.attributes["RING_HA"], 0.25);
  EXPECT_EQ(first.attributes["MAX_DIST"], 10.0);
  // The second sub-area encloses nothing: a line there and back, in the lines layer.
  EXPECT_EQ(file.features[1].geometry, Geometry::line);
  EXPECT_EQ(file.features[1].layer, Layer::lines);
  EXPECT_EQ(file.features[1].attributes["SUBAREA"], 2);
  EXPECT_FALSE(file.features[1].attributes.contains("RING_AREA"));
  for (const Feature& f : file.features) {
    expect_closed(f);
    EXPECT_EQ(f.attributes["ESTIMATOR"], "CONCAVE");
    EXPECT_EQ(f.attributes["TOTAL_HA"], 0.25);
  }
}

TEST(ExportHomeRange, HarmonicContoursWithPercentagesAndAreas) {
  ExportFile file = read_ok("harmonic_default_divisions/expected/files/fox.res");
  ASSERT_EQ(file.features.size(), 5u);
  const Feature& first = file.features[0];
  EXPECT_EQ(first.points.front(), std::make_pair(29.36, 30.64));
  EXPECT_EQ(first.points[1], std::make_pair(28.653, 30.0));
  EXPECT_EQ(first.attributes["CONTOUR"], 50);
  EXPECT_EQ(first.attributes["SUBCONTOUR"], 1);
  EXPECT_EQ(first.attributes["REPORT_HA"], 0.000299);
  EXPECT_EQ(first.attributes["TOTAL_HA"], 0.004785);
  EXPECT_EQ(first.attributes["LOCATIONS"], 10);
  EXPECT_EQ(first.attributes["DIVISIONS"], 10);
  EXPECT_EQ(file.features[1].attributes["SUBCONTOUR"], 2);
  EXPECT_EQ(file.features[2].attributes["CONTOUR"], 80);
  EXPECT_EQ(file.features[4].attributes["CONTOUR"], 95);
  // The file's unit areas, to set the ring's own against: 2.986706, ..., 810.118736.
  const double unit_areas[] = {2.986706, 44.859233, 26.530694, 126.961530, 810.118736};
  for (std::size_t i = 0; i < file.features.size(); ++i) {
    const Feature& f = file.features[i];
    EXPECT_EQ(f.geometry, Geometry::polygon);
    expect_closed(f);
    EXPECT_EQ(f.attributes["ESTIMATOR"], "HARMONIC");
    // The ring's area is that of its three-decimal points, exact to the sixth decimal.
    const double area = std::abs(signed_area(f.points));
    EXPECT_NEAR(f.attributes["RING_AREA"].get<double>(), area, 5e-7);
    EXPECT_NEAR(area, unit_areas[i], 0.01);
  }
}

// quorvex-kernel's result (tests/kernel/dens.res: at each level an annulus and an island): each
// outer ring a polygon of the ranges layer with its holes, the level's figures, the bandwidth and
// PART its number in the level; the polygons' own areas, holes taken off, add up to the polygon
// area the file reports; WKT, GeoJSON and a GeoPackage carry the hole.
TEST(ExportHomeRange, KernelIsoplethsArePolygonsWithHolesAndTheirAreas) {
  ExportFile file;
  std::string error;
  ASSERT_EQ(read_from_disk(QUORVEX_TEST_DATA "/../kernel/dens.res", file, error), 0) << error;
  EXPECT_EQ(file.kind, FileKind::home_range);
  EXPECT_TRUE(file.warnings.empty());
  ASSERT_EQ(file.features.size(), 4u);
  for (std::size_t f = 0; f < 4; ++f) {
    const Feature& part = file.features[f];
    expect_closed(part);
    EXPECT_EQ(part.geometry, Geometry::polygon);
    EXPECT_EQ(part.layer, Layer::ranges);
    const Attributes& a = part.attributes;
    EXPECT_EQ(a["ESTIMATOR"], "KERNEL");
    EXPECT_EQ(a["LEVEL"], f < 2 ? 50 : 95);
    EXPECT_EQ(a["PART"], int(f % 2) + 1);
    EXPECT_EQ(a["BANDWIDTH"], "TYPED");
    EXPECT_EQ(a["H"], 90.0);
    EXPECT_EQ(a["LOCATIONS"], 72);
    EXPECT_EQ(part.holes.size(), f % 2 == 0 ? 1u : 0u);  // the annulus first, then the den
    double area = std::abs(signed_area(part.points));
    for (const auto& hole : part.holes) area -= std::abs(signed_area(hole));
    EXPECT_NEAR(a["RING_AREA"].get<double>(), area, 1e-6);
    EXPECT_NEAR(a["RING_HA"].get<double>(), area * 4 / 10000, 1e-9);  // 2 meters a unit
  }
  for (std::size_t f = 0; f < 4; f += 2) {
    const Attributes& annulus = file.features[f].attributes;
    const Attributes& den = file.features[f + 1].attributes;
    EXPECT_NEAR(annulus["RING_AREA"].get<double>() + den["RING_AREA"].get<double>(),
                annulus["TOTAL_AREA"].get<double>(), 1e-5);
    EXPECT_EQ(annulus["TOTAL_HA"], den["TOTAL_HA"]);
    EXPECT_GT(annulus["CELL_AREA"].get<double>(), annulus["TOTAL_AREA"].get<double>() * 0.99);
  }

  const std::vector<ExportFile> files{file};
  const std::vector<LayerTable> tables = layer_tables(files);
  ASSERT_EQ(tables.size(), 1u);
  const Row& annulus = tables[0].rows[0];
  ASSERT_EQ(annulus.holes.size(), 1u);
  EXPECT_LT(signed_area(annulus.holes[0]), 0);  // holes run clockwise
  const std::string text = wkt(Geometry::polygon, annulus.points, annulus.holes);
  EXPECT_EQ(text.rfind("POLYGON ((", 0), 0u);
  EXPECT_NE(text.find("), ("), std::string::npos);
  ToLonLat utm;
  ASSERT_EQ(utm.open("EPSG:32633", error), 0);
  std::string geojson;
  ASSERT_EQ(write_geojson(tables[0], files, utm, geojson, error), 0) << error;
  const Attributes parsed = Attributes::parse(geojson);
  const Attributes& rings = parsed["features"][0]["geometry"]["coordinates"];
  ASSERT_EQ(rings.size(), 2u);
  auto turning = [](const Attributes& ring) {
    double twice = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
      twice += ring[i][0].get<double>() * ring[i + 1][1].get<double>() -
               ring[i + 1][0].get<double>() * ring[i][1].get<double>();
    return twice;
  };
  EXPECT_GT(turning(rings[0]), 0);
  EXPECT_LT(turning(rings[1]), 0);
  EXPECT_EQ(parsed["features"][1]["geometry"]["coordinates"].size(), 1u);
  WrittenFile package;
  EXPECT_EQ(write_geopackage(tables, "EPSG:32633", "dens.gpkg", package, error), 0) << error;
}

// The ellipse run writes no outline: its feature is the arithmetic mean center with the three
// figures; its second run, refused for two locations, gives no feature and a warning.
TEST(ExportHomeRange, EllipseRunsAreCenterPointsOrWarnings) {
  ExportFile file = read_ok("home_ellipse/expected/files/ellipse.res");
  ASSERT_EQ(file.features.size(), 1u);
  const Feature& center = file.features[0];
  EXPECT_EQ(center.geometry, Geometry::point);
  EXPECT_EQ(center.layer, Layer::centers);
  EXPECT_EQ(center.points.front(), std::make_pair(5.0, 5.0));
  EXPECT_EQ(center.attributes["ESTIMATOR"], "ELLIPSE");
  EXPECT_EQ(center.attributes["LOCATIONS"], 4);
  EXPECT_EQ(center.attributes["ELLIPSE_HA"], 0.09);
  EXPECT_EQ(center.attributes["CAPTURE_HA"], 0.06);
  EXPECT_EQ(center.attributes["RADIUS_M"], 7.07);
  ASSERT_EQ(file.warnings.size(), 1u);
  EXPECT_NE(file.warnings[0].find("ellipse.res: record 16: the ELLIPSE run gives no result "
                                  "(NO ELLIPSE: AT LEAST 3 LOCATIONS ARE NEEDED, THERE ARE 2)"),
            std::string::npos)
      << file.warnings[0];
}

TEST(ExportHomeRange, RunsWithoutAResultAreToldAbout) {
  struct Case {
    const char* file;
    const char* warning;
  } cases[] = {
      {"home_count_zero/expected/files/zero.res",
       "zero.res: record 1: the CONVEX run gives no polygon"},
      {"concave_two_locations/expected/files/pair.res",
       "pair.res: record 1: the CONCAVE run gives no polygon (HOME RANGE CALCULATION ABORTED.)"},
  };
  for (const Case& c : cases) {
    ExportFile file = read_ok(c.file);
    EXPECT_TRUE(file.features.empty()) << c.file;
    ASSERT_EQ(file.warnings.size(), 1u) << c.file;
    EXPECT_NE(file.warnings[0].find(c.warning), std::string::npos) << file.warnings[0];
  }
}

TEST(ExportSegments, AnyOtherSegmentFileGivesLinesAndPoints) {
  support::ScratchFolder folder;
  folder.write(
      "lines.dat",
      "RIVER\nNORTH BANK\n     3\n 1 2\n 3,4\n 5 6 7\nROAD\n\n 2\n0 0\n1 1\nTOWER\n\n1\n7 8\n");
  ExportFile file;
  std::string error;
  ASSERT_EQ(read_from_disk(folder.path("lines.dat"), file, error), 0) << error;
  ASSERT_EQ(file.features.size(), 3u);
  EXPECT_EQ(file.features[0].geometry, Geometry::line);
  EXPECT_EQ(file.features[0].layer, Layer::lines);
  EXPECT_EQ(file.features[0].points,
            (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(file.features[0].attributes["TITLE1"], "RIVER");
  EXPECT_EQ(file.features[0].attributes["TITLE2"], "NORTH BANK");
  EXPECT_EQ(file.features[1].attributes["TITLE1"], "ROAD");
  EXPECT_EQ(file.features[2].geometry, Geometry::point);
  EXPECT_EQ(file.features[2].layer, Layer::locations);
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
    EXPECT_EQ(read_from_disk(folder.path(c.name), file, error), 1) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  ExportFile file;
  std::string error;
  EXPECT_EQ(read_from_disk(folder.path("missing.loc"), file, error), 1);
  EXPECT_NE(error.find("missing.loc: no such file"), std::string::npos) << error;
}

// The file is read through the file seam: a file of the in-memory disk reads as the same file
// on the real one, and a failing read or a name that is no file is refused with its reason.
TEST(ExportRead, GoesThroughTheFileSeam) {
  const std::string name = "tri_consecutive_cases/expected/files/loc.dat";
  const ExportFile on_disk = read_ok(name);
  io::MemoryFileSystem disk;
  disk.put("loc.dat", text_of(SCENARIOS + name));
  disk.make_folder("folder");
  ExportFile file;
  std::string error;
  ASSERT_EQ(read_export_file(disk, "loc.dat", file, error), 0) << error;
  ASSERT_EQ(file.features.size(), on_disk.features.size());
  EXPECT_EQ(file.features.back().attributes, on_disk.features.back().attributes);
  EXPECT_EQ(file.attributes, on_disk.attributes);

  EXPECT_EQ(read_export_file(disk, "folder", file, error), 1);
  EXPECT_EQ(error, "folder: no such file");
  for (io::Operation operation : {io::Operation::open, io::Operation::read}) {
    io::FailingFileSystem failing(disk);
    failing.fail(operation, 1, EIO);
    EXPECT_EQ(read_export_file(failing, "loc.dat", file, error), 1);
    EXPECT_EQ(error, "loc.dat: cannot be read");
  }
}

// A comment record that ends with its label (found by the fuzzer: the export stopped with an
// exception on "@CENTER POINT BY" alone).
TEST(ExportHomeRange, ACommentEndingWithItsLabelIsRead) {
  support::ScratchFolder folder;
  folder.write("cut.res", "@METERS PER UNIT\n@CENTER POINT BY\n@ARITHMETIC MEAN CENTER\n");
  ExportFile file;
  std::string error;
  EXPECT_EQ(read_from_disk(folder.path("cut.res"), file, error), 0) << error;
  EXPECT_EQ(file.kind, FileKind::home_range);
  EXPECT_TRUE(file.features.empty());
}

std::vector<ExportFile> every_result() {
  return {read_ok("tri_consecutive_cases/expected/files/loc.dat"),
          read_ok("home_square_append/expected/files/square.res"),
          read_ok("concave_square_with_centre/expected/files/square.res"),
          read_ok("harmonic_default_divisions/expected/files/fox.res"),
          read_ok("home_ellipse/expected/files/ellipse.res")};
}

// One geometry type a table, one type a field, rings counter-clockwise, and field names that a
// Shapefile takes as they stand.
// quorvex-locate's ellipses of two fixes: each a closed polygon of the ellipses layer with the
// figures of its fix, in field names a Shapefile keeps.
TEST(ExportEllipses, EachEllipseIsAPolygonWithItsFix) {
  ExportFile file;
  std::string error;
  ASSERT_EQ(read_from_disk(QUORVEX_TEST_DATA "/ellipses.seg", file, error), 0) << error;
  EXPECT_EQ(file.kind, FileKind::ellipses);
  EXPECT_TRUE(file.warnings.empty());
  ASSERT_EQ(file.features.size(), 2u);
  for (const Feature& f : file.features) {
    EXPECT_EQ(f.geometry, Geometry::polygon);
    EXPECT_EQ(f.layer, Layer::ellipses);
    EXPECT_EQ(f.points.size(), 73u);
    expect_closed(f);
    // The 72-gon just inside its ellipse.
    EXPECT_NEAR(std::abs(signed_area(f.points)) / f.attributes["AREA"].get<double>(), 0.9987, 2e-3);
    for (auto& [key, value] : f.attributes.items()) EXPECT_LE(key.size(), FIELD_NAME_LIMIT) << key;
  }
  const Attributes& a = file.features[1].attributes;
  EXPECT_EQ(a["FIX_X"], 553458.129);
  EXPECT_EQ(a["FIX_Y"], 2814145.731);
  EXPECT_EQ(a["N_BEARINGS"], 3);
  EXPECT_EQ(a["KAPPA"], 821.38);
  EXPECT_EQ(a["SEMI_MAJOR"], 28.745);
  EXPECT_EQ(a["SEMI_MINOR"], 18.64);
  EXPECT_EQ(a["BRG_MAJOR"], 65.7);
  EXPECT_EQ(a["AREA"], 1683.2);
  EXPECT_EQ(a["ITERATIONS"], 8);
  EXPECT_EQ(a["ANIMAL"], 2);
  EXPECT_EQ(a["TYPE"], "B");
  EXPECT_EQ(a["DATETIME"], "1988-12-21T10:30");
  EXPECT_EQ(a["DATE"], "1988-12-21");
  EXPECT_EQ(a["INPUT"], "fox.dat");
  EXPECT_EQ(a["KAPPA_FROM"], "FROM A BEARING SD OF   2.00 DEGREES");
  EXPECT_EQ(a["CONFIDENCE"], 0.95);
  const std::vector<LayerTable> tables = layer_tables({file});
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].layer, Layer::ellipses);
  EXPECT_EQ(tables[0].rows.size(), 2u);
}

TEST(ExportLayers, OneGeometryTypeATableAndOneTypeAField) {
  const std::vector<ExportFile> files = every_result();
  const std::vector<LayerTable> tables = layer_tables(files);
  ASSERT_EQ(tables.size(), 4u);
  const std::pair<Layer, std::size_t> expected[] = {
      {Layer::locations, 4}, {Layer::ranges, 8}, {Layer::lines, 1}, {Layer::centers, 1}};
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const LayerTable& table = tables[t];
    EXPECT_EQ(table.layer, expected[t].first);
    EXPECT_EQ(table.rows.size(), expected[t].second) << layer_name(table.layer);
    EXPECT_EQ(table.fields.front().name, "FILE");
    std::set<std::string> names;
    for (const Field& field : table.fields) {
      EXPECT_LE(field.name.size(), FIELD_NAME_LIMIT) << field.name;
      EXPECT_TRUE(names.insert(field.name).second) << field.name;
    }
    for (const Row& row : table.rows) {
      EXPECT_EQ(row.file->features[row.feature].geometry, table.geometry);
      if (table.geometry == Geometry::polygon) {
        EXPECT_GT(signed_area(row.points), 0);
      }
    }
  }
  auto type = [](const LayerTable& table, const std::string& name) {
    for (const Field& field : table.fields)
      if (field.name == name) return field.type;
    ADD_FAILURE() << name;
    return FieldType::text;
  };
  EXPECT_EQ(type(tables[0], "ANIMAL"), FieldType::integer);
  EXPECT_EQ(type(tables[0], "DATETIME"), FieldType::text);
  EXPECT_EQ(type(tables[0], "DIST"), FieldType::real);
  EXPECT_EQ(type(tables[1], "SUBCONTOUR"), FieldType::integer);
  EXPECT_EQ(type(tables[1], "RING_AREA"), FieldType::real);
  EXPECT_EQ(type(tables[3], "ELLIPSE_HA"), FieldType::real);
  // Only what is asked for; nothing when the files hold none of it.
  EXPECT_EQ(layer_tables(files, Layer::centers).size(), 1u);
  EXPECT_TRUE(layer_tables({files[0]}, Layer::ranges).empty());
}

TEST(ExportLayers, AFieldMetWithTwoTypesTakesTheWider) {
  ExportFile file;
  file.name = "mixed";
  for (Attributes value : {Attributes(1), Attributes(2.5), Attributes("x")}) {
    Feature f;
    f.points = {{0, 0}};
    f.attributes["A"] = value;  // integer, then real, then text
    f.attributes["B"] = value.is_string() ? Attributes(3) : value;
    file.features.push_back(f);
  }
  const LayerTable table = layer_tables({file}).front();
  ASSERT_EQ(table.fields.size(), 3u);
  EXPECT_EQ(table.fields[1].type, FieldType::text);
  EXPECT_EQ(table.fields[2].type, FieldType::real);
}

TEST(ExportCsv, OneRowAFeatureWithItsWktOrOneRowAVertex) {
  const std::vector<ExportFile> files{read_ok("home_square_append/expected/files/square.res")};
  const LayerTable ranges = layer_tables(files).front();
  std::string text, error;
  ASSERT_EQ(write_csv(ranges, ToLonLat(), CsvGeometry::wkt, text, error), 0);
  std::istringstream lines(text);
  std::string head, row;
  std::getline(lines, head);
  EXPECT_EQ(head.substr(0, 35), "WKT,FILE,FEATURE,ESTIMATOR,M_PER_UN");
  std::getline(lines, row);
  // The file's clockwise square, counter-clockwise as an outer ring.
  EXPECT_EQ(row.rfind("\"POLYGON ((0.0 0.0, 10.0 0.0, 10.0 10.0, 0.0 10.0, 0.0 0.0))\",", 0), 0u)
      << row;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

  ASSERT_EQ(write_csv(ranges, ToLonLat(), CsvGeometry::vertices, text, error), 0);
  EXPECT_EQ(text.substr(0, text.find('\n')).substr(0, 48),
            "FILE,KIND,FEATURE,GEOMETRY,VERTEX,X,Y,ESTIMATOR,");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);  // 2 rings of 5 points

  // Points get LON and LAT with a system.
  const std::vector<ExportFile> locations{read_ok("tri_consecutive_cases/expected/files/loc.dat")};
  ToLonLat utm;
  ASSERT_EQ(utm.open("EPSG:32633", error), 0) << error;
  ASSERT_EQ(write_csv(layer_tables(locations).front(), utm, CsvGeometry::wkt, text, error), 0);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "WKT,FILE,FEATURE,LON,LAT,X,Y,DIST,DATETIME,DATE,ANGLE,JULIAN,ANIMAL,TYPE");
  EXPECT_NE(text.find("\"POINT (1900.0 1000.0)\","), std::string::npos);
  EXPECT_NE(text.find(",640.313,1988-05-12T12:02,1988-05-12,0.0,88.133,2,A\n"), std::string::npos)
      << text;
}

// Control characters of a title stay in the file, in a quoted field; on a terminal they are
// shown, not obeyed.
TEST(ExportCsv, ControlCharactersAreQuotedAndShownOnATerminal) {
  ExportFile file;
  file.name = "t.lin";
  Feature line;
  line.geometry = Geometry::line;
  line.layer = Layer::lines;
  line.points = {{0, 0}, {1, 1}};
  line.attributes["TITLE1"] = "RIVER\x1b]0;pwned\x07";
  line.attributes["TITLE2"] = "A \"B\", C";
  file.features.push_back(line);
  std::string text, error;
  ASSERT_EQ(write_csv(layer_tables({file}).front(), ToLonLat(), CsvGeometry::wkt, text, error), 0);
  EXPECT_NE(text.find(",\"RIVER\x1b]0;pwned\x07\",\"A \"\"B\"\", C\"\n"), std::string::npos)
      << text;
  const std::string shown = for_terminal(text);
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
  EXPECT_EQ(shown.find('\x07'), std::string::npos);
  EXPECT_NE(shown.find("RIVER^[]0;pwned^G"), std::string::npos) << shown;
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2);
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
}

// Grid coordinates are plane X and Y: geographic and geocentric systems are refused with the
// reason; a system in feet is taken.
TEST(ExportTransformation, OnlyProjectedSystemsInMetresOrFeet) {
  struct Case {
    const char* crs;
    const char* reason;  // nullptr: taken
  } cases[] = {
      {"EPSG:4326", "EPSG:4326 (WGS 84) is a geographic system, latitude and longitude in degrees"},
      {"EPSG:4978", "EPSG:4978 (WGS 84) is a geocentric system"},
      {"EPSG:999999", "PROJ does not know the coordinate system EPSG:999999"},
      {"EPSG:2272", nullptr},  // Pennsylvania south, US survey feet
      {"EPSG:3857", nullptr},
  };
  for (const Case& c : cases) {
    ToLonLat to_lonlat;
    std::string error;
    EXPECT_EQ(to_lonlat.open(c.crs, error), c.reason ? 1 : 0) << c.crs << ": " << error;
    EXPECT_EQ(to_lonlat.ready(), c.reason == nullptr);
    if (c.reason) {
      EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
  }
  ToLonLat none;
  std::string text, error;
  EXPECT_EQ(write_geojson(LayerTable{}, {}, none, text, error), 1);
  EXPECT_NE(error.find("--crs"), std::string::npos);
}

TEST(ExportTransformation, TheAreaOfUseOfAUtmZone) {
  ToLonLat utm;
  std::string error;
  ASSERT_EQ(utm.open("EPSG:32633", error), 0);
  const AreaOfUse& area = utm.area_of_use();
  ASSERT_TRUE(area.known);
  EXPECT_EQ(area.bounds(), "12.000\u00b0E to 18.000\u00b0E, 0.000\u00b0N to 84.000\u00b0N");
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{500000, 5300000, true}, {1500, 1500, false}, {500000, -10, false}};
  for (const Case& c : cases) {
    double lon = 0, lat = 0;
    ASSERT_TRUE(utm.transform(c.x, c.y, lon, lat));
    EXPECT_EQ(area.contains(lon, lat), c.inside) << c.x << " " << c.y;
  }
  // An area across the 180th meridian.
  AreaOfUse fiji{true, 176, -20, -178, -12};
  EXPECT_TRUE(fiji.contains(179, -15));
  EXPECT_TRUE(fiji.contains(-179, -15));
  EXPECT_FALSE(fiji.contains(0, -15));
}

TEST(ExportGeoJson, ALayerAsAFeatureCollectionInUtf8) {
  ExportFile file;
  file.name = "fox.loc";
  Feature point;
  point.points = {{500000, 0}};
  point.attributes["TITLE1"] = "LOCATI\xd3NS ANIMAL 1";   // Latin-1 O with an acute accent
  point.attributes["TITLE2"] = "\xc3\x89T\xc3\x89 1988";  // UTF-8 "ÉTÉ 1988"
  point.attributes["ANIMAL"] = 3;
  file.features.push_back(point);
  ToLonLat utm;
  std::string text, error;
  ASSERT_EQ(utm.open("EPSG:32633", error), 0);
  const std::vector<ExportFile> files{file};
  ASSERT_EQ(write_geojson(layer_tables(files).front(), files, utm, text, error), 0) << error;
  const Attributes parsed = Attributes::parse(text);
  EXPECT_EQ(parsed["name"], "locations");
  EXPECT_EQ(parsed["features"][0]["geometry"]["type"], "Point");
  EXPECT_NEAR(parsed["features"][0]["geometry"]["coordinates"][0].get<double>(), 15, 1e-9);
  const Attributes& properties = parsed["features"][0]["properties"];
  EXPECT_EQ(properties["FILE"], "fox.loc");
  EXPECT_EQ(properties["TITLE1"], "LOCATI\xc3\x93NS ANIMAL 1");
  EXPECT_EQ(properties["TITLE2"], "\xc3\x89T\xc3\x89 1988");
  EXPECT_EQ(properties["ANIMAL"], 3);
}

// GDAL's drivers write into memory; what comes back is a whole GeoPackage, and a Shapefile's
// parts under the names asked for.
TEST(ExportGdal, AGeoPackageAndTheFilesOfAShapefile) {
  const std::vector<ExportFile> files = every_result();
  const std::vector<LayerTable> tables = layer_tables(files);
  WrittenFile package;
  std::string error;
  ASSERT_EQ(write_geopackage(tables, "EPSG:32633", "fox.gpkg", package, error), 0) << error;
  EXPECT_EQ(package.name, "fox.gpkg");
  EXPECT_EQ(package.bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
  std::vector<WrittenFile> parts;
  ASSERT_EQ(write_shapefile(tables[1], "EPSG:32633", "out/ranges", parts, error), 0) << error;
  std::set<std::string> names;
  for (const WrittenFile& part : parts) names.insert(part.name);
  EXPECT_EQ(names, (std::set<std::string>{"out/ranges.cpg", "out/ranges.dbf", "out/ranges.prj",
                                          "out/ranges.shp", "out/ranges.shx"}));
  EXPECT_EQ(write_geopackage(tables, "EPSG:999999", "x.gpkg", package, error), 1);
  EXPECT_NE(error.find("EPSG:999999"), std::string::npos) << error;
}

// GPS fixes imported with a false origin ("@ ORIGIN E 532000 N 5212000 EPSG:32633") go back to
// the longitude and latitude they were taken at; so does a home range result file, which carries
// the location file's comments.
TEST(ExportOrigin, ImportedFixesLandWhereTheyWereTaken) {
  const double lon = 15.4395127, lat = 47.0706851;
  PJ_CONTEXT* context = proj_context_create();
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:32633", nullptr);
  PJ* forward = proj_normalize_for_visualization(context, raw);
  const PJ_COORD utm = proj_trans(forward, PJ_FWD, proj_coord(lon, lat, 0, 0));
  proj_destroy(forward);
  proj_destroy(raw);
  proj_context_destroy(context);
  auto comment = [](const std::string& text) {
    return text + std::string(79 - text.size(), ' ') + ".\n";
  };
  char record[96];
  std::snprintf(record, sizeof record, "%10.3f%12.3f%12.3f%5.0f.%7.0f.%7.1f%9.3f%8.0f.%6.0f.\n",
                utm.xy.x - 532000, utm.xy.y - 5212000, 0.0, 1435.0, 240331.0, 0.0, 24.091, 1.0,
                65.0);
  const std::string origin = comment("@ ORIGIN E 532000 N 5212000 EPSG:32633");
  support::ScratchFolder folder;
  folder.write("fenja.loc", comment("@ GPS FIXES") + origin + comment("@ ANIMAL 1 = Fenja, vixen") +
                                comment(" LOCATIONS ANIMAL     1") + comment(" TYPE     A") +
                                "     1\n" + record);
  folder.write("fenja.res",
               comment("@ MINIMUM CONVEX POLYGON HOME RANGE") +
                   comment("@ METERS PER UNIT    1.0000") + origin + comment("CONVEX HOME RANGE") +
                   comment("PERIMETER") + "     4\n" + std::string(record).substr(0, 22) + "\n" +
                   std::string(record).substr(0, 22) + "\n" + std::string(record).substr(0, 22) +
                   "\n" + std::string(record).substr(0, 22) + "\n");
  ToLonLat to_lonlat;
  std::string error;
  ASSERT_EQ(to_lonlat.open("EPSG:32633", error), 0) << error;
  for (const char* name : {"fenja.loc", "fenja.res"}) {
    SCOPED_TRACE(name);
    std::vector<ExportFile> files(1);
    ASSERT_EQ(read_from_disk(folder.path(name), files[0], error), 0) << error;
    std::string text;
    ASSERT_EQ(write_geojson(layer_tables(files).front(), files, to_lonlat, text, error), 0)
        << error;
    const Attributes json = Attributes::parse(text);
    Attributes position = json["features"][0]["geometry"]["coordinates"];
    while (position[0].is_array()) position = position[0];
    EXPECT_NEAR(position[0].get<double>(), lon, 1e-7);
    EXPECT_NEAR(position[1].get<double>(), lat, 1e-7);
    EXPECT_EQ(json["quorvex_files"][0]["ORIGIN_E"], 532000.0);
    EXPECT_EQ(json["quorvex_files"][0]["ORIGIN_N"], 5212000.0);
    EXPECT_EQ(json["quorvex_files"][0]["ORIGIN_CRS"], "EPSG:32633");
  }
  ExportFile locations;
  ASSERT_EQ(read_from_disk(folder.path("fenja.loc"), locations, error), 0);
  EXPECT_EQ(locations.kind, FileKind::locations);
  EXPECT_EQ(locations.attributes["ANIMAL_ID"], "Fenja, vixen");
  // The record's own X stays as the file holds it; the point has the origin back.
  EXPECT_NEAR(locations.features[0].attributes["X"].get<double>(), utm.xy.x - 532000, 0.0005);
  EXPECT_NEAR(locations.features[0].points[0].first, utm.xy.x, 0.0005);
}

}  // namespace
}  // namespace quorvex::exporter
