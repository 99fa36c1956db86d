/*
 * Runs CONCAV from typed answer to result file on small point sets and compares both outputs with
 * values worked out beforehand. Session fills the point table, opens the result file, calls CONCAV
 * and returns the file's text, while console() gives the screen side. perimeters() and
 * meter_areas() turn those two texts back into numbers, and meter_areas() finds its records when
 * the run had debugging on. After the hand-worked cases, random clusters are checked with an area
 * rule and an inside test that do not use CONCAV. The last test leaves Session aside and holds
 * range_length against a search through all pairs.
 */
#include "homerange/concave.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "command/context.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::homerange {
namespace {

using Points = std::vector<std::pair<float, float>>;

using NoShell = command::NoCommandInterpreter;

// Opening, writing and closing go through this one unit number, so all three must agree on it.
constexpr int32_t RESULT = 10;

// One CONCAVE run: the locations in the point table, the typed answer on the keyboard, the
// result file in a fresh folder.
struct Session {
  // The capacity is that of the coordinate table, which limits how many entries one perimeter can
  // store. A small value forces the overflow path.
  Session(const Points& locations, std::string typed, int32_t capacity = 2001)
      : keyboard(std::move(typed)), locations(locations), capacity(capacity) {}

  // Runs CONCAV and returns the result file.
  std::string run(float meters_per_unit, int32_t IDEBUG = 0) {
    // The tables are built anew for every run. CONCAV receives the point table twice, as points
    // and inside tables, and both are the same object.
    records::WorkTables tables{records::PointTable(), records::CoordinateTable(capacity)};
    for (std::size_t i = 0; i < locations.size(); ++i) {
      tables.points.at(int32_t(i + 1), 1) = locations[i].first;
      tables.points.at(int32_t(i + 1), 2) = locations[i].second;
    }
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a string.
    EXPECT_EQ(units.open(RESULT, folder.path("concave.res")), 0);
    CONCAV({.points = tables.points,
            .count = int32_t(locations.size()),
            .meters_per_unit = meters_per_unit,
            .result_unit = RESULT,
            .diagnostics = {units, IDEBUG, io::SCREEN},
            .context = context,
            .tables = tables,
            .screen = picture});
    // The unit is closed before the file is read back, so the text is complete.
    units.close(RESULT);
    return folder.read("concave.res");
  }

  const std::string& console() const { return screen.text(); }

  support::ScratchFolder folder;
  // Members are built in the order of declaration, and the later ones take the earlier ones: the
  // terminal needs keyboard and screen, units needs the terminal, and the context needs units and
  // no_shell. Keep this order when adding a member.
  io::ScriptedInput keyboard;
  io::CapturedOutput screen;
  io::Console terminal{keyboard, screen};
  io::Units units{terminal};
  NoShell no_shell;
  command::Context context{units, no_shell, {}};
  screen::Screen picture;
  Points locations;
  int32_t capacity;
};

// The perimeter segments of a result file, in order.
std::vector<Points> perimeters(const std::string& result) {
  std::vector<Points> found;
  std::istringstream lines(result);
  std::string line;
  while (std::getline(lines, line)) {
    // Only the start of the line is compared, since the record is padded with blanks. The record
    // "PERIMETER  MINIMUM CONCAVE" just before it does not match and is skipped.
    if (line.rfind("PERIMETER  HOME RANGE", 0) != 0) continue;
    int count = 0;
    lines >> count;
    Points perimeter(std::size_t(count), {0.0f, 0.0f});
    // Reading stops right after the last number, so the next getline returns the empty rest of
    // that line, which the prefix test skips.
    for (auto& [x, y] : perimeter) lines >> x >> y;
    found.push_back(perimeter);
  }
  return found;
}

// The subareas in square coordinate units, from the debugging records.
std::vector<double> meter_areas(const std::string& console) {
  std::vector<double> areas;
  std::istringstream lines(console);
  std::string line;
  // CONCAV writes this record when debugging is on. A run without it gives an empty list here, not
  // an error.
  const std::string key = "(CONCAV) METER-AREA =";
  while (std::getline(lines, line))
    if (line.rfind(key, 0) == 0) areas.push_back(std::stod(line.substr(key.size())));
  return areas;
}

// Builds a comment record as the result file holds it: text padded to 79 columns and a period in
// column 80. A text longer than 79 characters would be cut.
std::string comment(std::string text) {
  text.resize(79, ' ');
  return text + ".\n";
}

const Points CORNERS = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const Points CORNERS_AND_CENTRE = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}};

// The figures belong to CORNERS_AND_CENTRE at 10 meters per unit: the longest step in table order
// is 10 units, or 100 m, and the diagonal is 14.1421 units, or 141.421 m. There is no newline at
// the end because the echo of the typed answer follows on the same line.
const std::string QUESTION =
    "BEGINNING MINIMUM CONCAVE POLYGONS HOME RANGE\n"
    "THE MAX. DISTANCE BETWEEN ANY 2 CONSECUTIVE LOCATIONS:        100.000\n"
    "THE MAX. DISTANCE BETWEEN ANY LOCATIONS. ie. the range length:        141.421\n"
    "\n"
    "Harvey and Barbour (1965) suggest one-fourth of the range length\n"
    "as the maximum distance to connect perimeter points\n"
    "\n"
    "ENTER THE MAX. DISTANCE TO BE USED IN CONNECTING PERIMETER \n"
    " POINTS OF THE CONCAVE POLYGON HOME RANGE\n"
    "(or 'return' to stop calculating and exit routine)";

// The typed 100 m become 10 units. The first polygon (0,0), (5,5), (0,10) has base 10 and height
// 5, so 25 square units, which at 100 square meters each is 2500 square meters or 0.25 ha. The two
// points left over give a path there and back with no area, so the total stays 0.25.
TEST(CONCAV, SquareWithCentreAtTenMetersPerUnit) {
  Session session(CORNERS_AND_CENTRE, "100\n");
  std::string result = session.run(10.0f);
  EXPECT_EQ(session.console(),
            QUESTION +
                "100\n"
                "(AREACM) -- PERIMETER POINT     1       0.000       0.000\n"
                "(AREACM) -- PERIMETER POINT     2       5.000       5.000\n"
                "(AREACM) -- PERIMETER POINT     3       0.000      10.000\n"
                "(AREACM) -- PERIMETER POINT     4       0.000       0.000\n"
                "NUMBER OF PERIMETER POINTS =     4\n"
                "SUBAREA OF MINIMUM CONCAVE POLYGONS HOME RANGE =         0.25 HA\n"
                "(AREACM) -- PERIMETER POINT     1      10.000       0.000\n"
                "(AREACM) -- PERIMETER POINT     2      10.000      10.000\n"
                "(AREACM) -- PERIMETER POINT     3      10.000       0.000\n"
                "NUMBER OF PERIMETER POINTS =     3\n"
                "SUBAREA OF MINIMUM CONCAVE POLYGONS HOME RANGE =         0.00 HA\n"
                "TOTAL MINIMUM CONCAVE POLYGONS HOME RANGE =         0.25 HA");
  EXPECT_EQ(result,
            comment("@  MINIMUM CONCAVE POLYGONS HOME RANGE USING    5 LOCATIONS") +
                comment("@  MAXIMUM OUTER POINT DISTANCE     10.0000") +
                comment("@  SUBAREA (HA)         0.2") +  // 0.25 rounds to even
                comment("PERIMETER  MINIMUM CONCAVE") + comment("PERIMETER  HOME RANGE") +
                "       4\n"
                "       0.000       0.000\n"
                "       5.000       5.000\n"
                "       0.000      10.000\n"
                "       0.000       0.000\n" +
                comment("@  SUBAREA (HA)         0.0") + comment("PERIMETER  MINIMUM CONCAVE") +
                comment("PERIMETER  HOME RANGE") +
                "       3\n"
                "      10.000       0.000\n"
                "      10.000      10.000\n"
                "      10.000       0.000\n" +
                comment("@  TOTAL AREA (HA)        0.25"));
}

// X changes slowest, so the table runs up one column of points after another.
Points grid_4_by_4() {
  Points grid;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) grid.emplace_back(float(10 * i), float(10 * j));
  return grid;
}

// At 15 the triangle leaves (10,0) out, and a second pass traces it alone as two equal entries
// with area 0. In the grid the diagonal step of 14.14 exceeds 10.5, so the tracing closes four
// separate squares of 100, each beginning at the leftmost free point and, among equals, the
// lowest.
TEST(CONCAV, TracesPolygonsUntilEveryLocationIsEnclosed) {
  struct Case {
    const char* name;
    Points locations;
    const char* typed;
    std::vector<Points> perimeters;
    std::vector<double> areas;
  } cases[] = {
      {"corners at 10", CORNERS, "10\n", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, {100}},
      {"corners at 15",
       CORNERS,
       "15\n",
       {{{0, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 0}, {10, 0}}},
       {50, 0}},
      {"grid at 10.5",
       grid_4_by_4(),
       "10.5\n",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
        {{0, 20}, {10, 20}, {10, 30}, {0, 30}, {0, 20}},
        {{20, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 0}},
        {{20, 20}, {30, 20}, {30, 30}, {20, 30}, {20, 20}}},
       {100, 100, 100, 100}},
      {"lone point",
       {{0, 0}, {0, 5}, {5, 0}, {40, 40}},
       "8\n",
       {{{0, 0}, {5, 0}, {0, 5}, {0, 0}}, {{40, 40}, {40, 40}}},
       {12.5, 0}},
  };
  for (const Case& c : cases) {
    Session session(c.locations, c.typed);
    std::string result = session.run(1.0f, io::SCREEN);
    EXPECT_EQ(perimeters(result), c.perimeters) << c.name;
    // Exact comparison works because these areas are whole or half numbers, which the six decimals
    // of the record carry without loss.
    EXPECT_EQ(meter_areas(session.console()), c.areas) << c.name;
  }
}

// The triangle covers 50 square units, at 1 meter per unit 0.005 ha. One point remains after it
// and none after the second pass. The newline that opens each searched text ties it to the start
// of a line.
TEST(CONCAV, ReportsTheRemovalWhenDebugging) {
  Session session(CORNERS, "15\n");
  session.run(1.0f, io::SCREEN);
  const std::string& text = session.console();
  EXPECT_NE(text.find("\n(CONCAV) METER-AREA =       50.000000\n"
                      "(CONCAV) HA-AREA =        0.005000\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n(CONCAV) -- FIND POINTS NOT ENCLOSED BY POLYGON\n"
                      "(CONCAV) -- POINTS NOT ENCLOSED BY POLYGON   1\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n(CONCAV) -- POINTS NOT ENCLOSED BY POLYGON   0\n"), std::string::npos);
}

// Two locations are refused before the question is asked, so the typed 100 is never echoed. The
// abort record is not padded like the other records.
TEST(CONCAV, RefusesTooFewLocations) {
  Session session({{0, 0}, {10, 10}}, "100\n");
  EXPECT_EQ(session.run(1.0f), "@  HOME RANGE CALCULATION ABORTED.\n");
  EXPECT_EQ(session.console(),
            "BEGINNING MINIMUM CONCAVE POLYGONS HOME RANGE\n"
            "\n"
            "(CONCAV) -- NUMBER OF LOCATIONS = 2.  HOME RANGE CALCULATION NOT PERFORMED.");
}

// Zero counts as no distance. The file holds nothing but the abort record, as the heading records
// are written after a usable answer.
TEST(CONCAV, EndsWhenNoDistanceIsGiven) {
  struct Case {
    const char* typed;
    const char* echo;
  } cases[] = {
      {"\n", "\n"},
      {"return\n", "return\n"},
      {"'return'\n", "'return'\n"},  // a quoted word is text, not a distance
      {"0\n", "0\n"},
      {"", "\n"},  // end of file at the question: nothing typed ends the prompt's line
  };
  for (const Case& c : cases) {
    Session session(CORNERS_AND_CENTRE, c.typed);
    EXPECT_EQ(session.run(10.0f), "@  HOME RANGE CALCULATION ABORTED.\n") << c.typed;
    EXPECT_EQ(session.console(),
              QUESTION + c.echo + "\n(CONCAV) -- NO DISTANCE GIVEN.  ROUTINE ENDS.")
        << c.typed;
  }
}

// The sign survives in the heading, where -100 m shows as -10.0000 units, but perimeters and area
// equal those of +100.
TEST(CONCAV, TracesANegativeDistanceAsItsSize) {
  Session negative(CORNERS_AND_CENTRE, "-100\n"), positive(CORNERS_AND_CENTRE, "100\n");
  std::string traced = negative.run(10.0f);
  EXPECT_EQ(perimeters(traced), perimeters(positive.run(10.0f)));
  EXPECT_NE(traced.find(comment("@  MAXIMUM OUTER POINT DISTANCE    -10.0000")), std::string::npos);
  EXPECT_NE(traced.find(comment("@  TOTAL AREA (HA)        0.25")), std::string::npos);
}

// The closed square needs five entries and the table holds three. The two heading records are
// already in the file by then, so the abort record follows them and no subarea is written.
TEST(CONCAV, AbortsOnAPerimeterThatDoesNotClose) {
  Session session(CORNERS, "10\n", 3);
  std::string result = session.run(1.0f);
  EXPECT_EQ(result, comment("@  MINIMUM CONCAVE POLYGONS HOME RANGE USING    4 LOCATIONS") +
                        comment("@  MAXIMUM OUTER POINT DISTANCE     10.0000") +
                        "@  HOME RANGE CALCULATION ABORTED.\n");
  const std::string ending =
      "AREACM -- MAXIMUM PERIMETER POINTS EXCEEDED:     3\n"
      "\n"
      "(CONCAV) -- PERIMETER NOT CLOSED.  HOME RANGE CALCULATION ABORTED.";
  EXPECT_EQ(session.console().substr(session.console().size() - ending.size()), ending);
}

// Independent checks for random clustered locations: the area of a closed vertex list by the
// trapezoid rule, and whether a point lies inside (even-odd rule) or on a polygon.
double trapezoid_area(const Points& p) {
  // The list must be closed, its last entry repeating the first. Each edge adds twice its signed
  // area, so (0,0), (5,5), (0,10), (0,0) sums to 25 - 75 + 0 = -50 and gives 25; fabs drops the
  // sign that depends on the direction of the walk.
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i)
    sum += (double(p[i + 1].first) - p[i].first) * (double(p[i + 1].second) + p[i].second);
  return std::fabs(sum) / 2.0;
}

bool inside_or_on(const Points& p, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    double x1 = p[i].first, y1 = p[i].second, x2 = p[i + 1].first, y2 = p[i + 1].second;
    double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
    // along is the place of the foot of the perpendicular, 0 at the first end and 1 at the second.
    // An edge without length, as in the perimeter of a lone point, would divide by zero, so the
    // plain distance to its end is used instead.
    double along = length == 0 ? 0 : ((x - x1) * dx + (y - y1) * dy) / (length * length);
    double off = length == 0 ? std::hypot(x - x1, y - y1)
                             : std::fabs((x - x1) * dy - (y - y1) * dx) / length;
    // The tolerance grows with the edge: 0.001 unit up to length 1, and 0.01 unit for an edge of
    // length 10.
    if (along >= -1e-9 && along <= 1 + 1e-9 && off <= 1e-3 * std::max(length, 1.0)) return true;
    // Each crossing to the right of the point flips the answer. Comparing both ends with the same
    // strict test counts a shared vertex once and skips level edges, so dy is not zero in the
    // division.
    if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * dx / dy) inside = !inside;
  }
  return inside;
}

TEST(CONCAV, EnclosesEveryClusteredLocation) {
  // The fixed seed gives the same studies on every run with the same library.
  std::mt19937 random(1965);
  for (int study = 0; study < 12; ++study) {
    // A few activity centres with locations scattered round them, on a grid of 1/8 unit so that
    // the perimeter records carry the exact coordinates.
    Points locations;
    std::normal_distribution<float> scatter(0.0f, 40.0f);
    std::uniform_real_distribution<float> centre(0.0f, 1000.0f);
    int clusters = 1 + study % 4;
    for (int c = 0; c < clusters; ++c) {
      float cx = centre(random), cy = centre(random);
      for (int i = 0; i < 60; ++i)
        locations.emplace_back(std::round((cx + scatter(random)) * 8) / 8,
                               std::round((cy + scatter(random)) * 8) / 8);
    }
    // Cluster counts cycle through 1 to 4 and distances through three values, so the twelve
    // studies meet each pairing once.
    const char* distances[] = {"25\n", "60\n", "150\n"};
    Session session(locations, distances[study % 3]);
    std::string result = session.run(1.0f, io::SCREEN);
    std::vector<Points> traced = perimeters(result);
    std::vector<double> areas = meter_areas(session.console());
    ASSERT_FALSE(traced.empty()) << "study " << study;
    // Both lists are indexed by k below, so unequal lengths must end the test here.
    ASSERT_EQ(areas.size(), traced.size());
    for (std::size_t k = 0; k < traced.size(); ++k) {
      EXPECT_EQ(traced[k].front(), traced[k].back()) << "study " << study << " perimeter " << k;
      // The fixed part of the tolerance allows for the six decimals of the record, the relative
      // part for rounding in large sums.
      EXPECT_NEAR(areas[k], trapezoid_area(traced[k]), 1e-6 + 1e-9 * areas[k]);
    }
    for (const auto& [x, y] : locations) {
      bool enclosed = false;
      // One enclosing polygon is enough, since the clusters may be traced as several.
      for (const Points& p : traced) enclosed = enclosed || inside_or_on(p, x, y);
      EXPECT_TRUE(enclosed) << "study " << study << " location " << x << " " << y;
    }
  }
}

// The range length from the corners of the hull is the very value of the search through every
// pair, bit for bit: UTM metres, every point on a circle, one line, repeated points, a grid,
// coordinates of very different sizes, and a coordinate that is not a number (searched pair by
// pair).
TEST(RangeLength, EqualsTheLargestDistanceOfAllPairs) {
  auto search = [](const records::PointTable& points, int32_t N) {
    double range = 0.0;
    for (int32_t i = 1; i < N; ++i)
      for (int32_t j = i + 1; j <= N; ++j) {
        const double dx = double(points.at(i, 1)) - double(points.at(j, 1));
        const double dy = double(points.at(i, 2)) - double(points.at(j, 2));
        // A distance that is not a number compares false, and std::max then keeps range, so pairs
        // with such a point do not count.
        range = std::max(range, std::sqrt(dx * dx + dy * dy));
      }
    return range;
  };
  std::mt19937 random(1965);
  std::normal_distribution<float> scatter(0.0f, 300.0f);
  auto cloud = [&](int n, float x0, float y0) {
    Points p;
    for (int k = 0; k < n; ++k) p.emplace_back(x0 + scatter(random), y0 + scatter(random));
    return p;
  };
  Points circle, line, grid, repeated = {{5, 5}, {5, 5}, {5, 5}}, fine = cloud(300, 0, 0);
  for (int k = 0; k < 500; ++k) {
    // 499 steps of 0.01257 radian make 6.27, just short of a full turn, so the points go round
    // once without meeting.
    circle.emplace_back(5000.0f + 1000.0f * std::cos(0.01257f * float(k)),
                        5000.0f + 1000.0f * std::sin(0.01257f * float(k)));
    line.emplace_back(3.0f * float(k), 2.0f * float(k) - 7.0f);
  }
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) grid.emplace_back(10.0f * float(x), 10.0f * float(y));
  fine.emplace_back(1e-30f, 0.0f);
  Points not_a_number = cloud(50, 100, 100);
  // Index 7 is row 8 of the table, so the bad coordinate lies among good ones, not at an end.
  not_a_number[7].second = std::nanf("");
  const std::pair<const char*, Points> cases[] = {
      {"UTM metres", cloud(2000, 512000.0f, 5234000.0f)},
      {"local grid", cloud(2000, 5600.0f, 3500.0f)},
      {"circle", circle},
      {"line", line},
      {"grid", grid},
      {"repeated point", repeated},
      {"very different sizes", fine},
      {"not a number", not_a_number},
  };
  for (const auto& [name, locations] : cases) {
    SCOPED_TRACE(name);
    // A table of its own for each case keeps rows of a longer one from lingering.
    records::PointTable points;
    for (std::size_t i = 0; i < locations.size(); ++i) {
      points.at(int32_t(i + 1), 1) = locations[i].first;
      points.at(int32_t(i + 1), 2) = locations[i].second;
    }
    const int32_t N = int32_t(locations.size());
    const double expected = search(points, N);
    const double found = range_length(points, N);
    // Comparing the bytes demands the same bits; a plain comparison would also let 0.0 pass for
    // -0.0.
    EXPECT_EQ(std::memcmp(&expected, &found, sizeof found), 0) << expected << " " << found;
  }
}

}  // namespace
}  // namespace quorvex::homerange
