/*
 * Runs the whole importer in process on small CSV files and checks the exit status, the messages
 * and the location files it writes. A test puts its input in a scratch folder, passes command-line
 * words and a file system to the importer, then reads the output back, in places cut into fixed
 * columns. The fixture tests share the data of two animals; the tests after them build their own.
 * Expected UTM positions come from direct calls to PROJ, and a file system that fails on request
 * stands in for a full or broken disk.
 */
#include "import/import_run.hpp"

#include <gtest/gtest.h>
#include <proj.h>

#include <cerrno>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "io/posix_file_system.hpp"
#include "support/failing_file_system.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::importer {
namespace {

// Two animals, one of which wore two collars; a quoted identifier with a comma and one with
// quotes; ".000" fractions and a "T...Z" time; one row not visible, one marked outlier, one
// without a position, one at a time that the animal already has; CRLF line ends. The last
// animal's fixes lie on either side of the autumn change to winter time in Berlin.
const std::string MOVEBANK =
    "event-id,visible,timestamp,location-long,location-lat,manually-marked-outlier,"
    "sensor-type,tag-local-identifier,individual-local-identifier\r\n"
    "1,true,2024-03-30 23:30:00.000,15.10,47.20,,gps,1001,\"Luna, the fox\"\r\n"
    "2,true,2024-03-31T00:59:00Z,15.11,47.21,,gps,1001,\"Luna, the fox\"\r\n"
    "3,true,2024-03-31 01:00:00.000,15.12,47.22,,gps,1002,\"Luna, the fox\"\r\n"
    "4,false,2024-03-31 01:10:00.000,15.50,47.50,,gps,1002,\"Luna, the fox\"\r\n"
    "5,true,2024-03-31 01:20:00.000,15.60,47.60,true,gps,1002,\"Luna, the fox\"\r\n"
    "6,true,2024-03-31 01:30:00.000,,,,gps,1002,\"Luna, the fox\"\r\n"
    "7,true,2024-03-31 01:00:00.000,15.13,47.23,,gps,1001,\"Luna, the fox\"\r\n"
    "8,true,2024-03-31 02:00:00.000,14.90,46.90,,gps,2001,\"Sol \"\"the\"\" badger\"\r\n"
    "9,true,2024-10-27 00:30:00.000,14.91,46.91,,gps,2001,\"Sol \"\"the\"\" badger\"\r\n"
    "10,true,2024-10-27 01:30:00.000,14.92,46.92,,gps,2001,\"Sol \"\"the\"\" badger\"\r\n";

// The tests expect status 0 when files are written or help is asked for, 1 when the data or the
// disk is at fault, and 2 when the words on the command line are.
struct Outcome {
  int status = 0;
  std::string out, err;
};

// The words hold options and files without a program name in front. The two streams are caught
// apart, so a test can demand that standard output stays empty.
Outcome import(io::FileSystem& system, const std::vector<std::string>& words) {
  std::ostringstream out, err;
  Outcome run;
  run.status = run_import(words, system, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A newline at the very end adds no empty entry, so the size of the result is the number of
// records. The counts of the form 14 plus fixes depend on that.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) found.push_back(line);
  return found;
}

// The values of a location record's columns.
struct Location {
  // TIME, DATE and JULIAN are clock and calendar digits read as plain numbers: 23:30 on 30 March
  // 2024 is 2330, 240330 and 24.090, the last being the year and the day of the year. Leading
  // zeros vanish, so 00:59 is 59.
  double X, Y, DIST, TIME, DATE, ANGLE, JULIAN, ANIMAL, TYPE;
};
// Values are cut by position, not split at blanks, because a wide X can fill its field. The nine
// widths add up to the 80 columns checked here; stod skips the blanks in front of a number.
Location location(const std::string& record) {
  auto at = [&](std::size_t from, std::size_t width) {
    return std::stod(record.substr(from, width));
  };
  EXPECT_EQ(record.size(), 80u) << record;
  return {at(0, 10), at(10, 12), at(22, 12), at(34, 6), at(40, 8),
          at(48, 7), at(55, 9),  at(64, 9),  at(73, 7)};
}

// PROJ's own projection of a longitude and latitude.
void utm33(double lon, double lat, double& x, double& y) {
  PJ_CONTEXT* context = proj_context_create();
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:32633", nullptr);
  // EPSG:4326 lists latitude first. Normalizing gives a transformation that takes longitude first
  // and returns easting first; without it the arguments below would be in the wrong order.
  PJ* forward = proj_normalize_for_visualization(context, raw);
  PJ_COORD out = proj_trans(forward, PJ_FWD, proj_coord(lon, lat, 0, 0));
  x = out.xy.x;
  y = out.xy.y;
  // The normalized object is separate from the raw one, so both are destroyed, and before the
  // context they were created in.
  proj_destroy(forward);
  proj_destroy(raw);
  proj_context_destroy(context);
}

struct Expected {
  double lon, lat;
  double utc_time, utc_date, utc_julian;
  double berlin_time, berlin_date, berlin_julian;
};

class MovebankImport : public ::testing::Test {
 protected:
  void SetUp() override { folder.write("fixes.csv", MOVEBANK); }
  // The input path goes last, after the caller's options, so an option that takes a value must
  // already have it.
  Outcome run(std::vector<std::string> words) {
    words.push_back(folder.path("fixes.csv"));
    return import(disk, words);
  }
  support::ScratchFolder folder;
  io::PosixFileSystem disk;
};

TEST_F(MovebankImport, EveryRecordOfBothAnimalsInUtcAndInBerlinTime) {
  // Rows 4 to 7 are absent: hidden, outlier, no position, and a repeat of the time of row 3. In
  // Berlin the first fix moves from 23:30 to 00:30 of the next day. One minute apart in UTC, 00:59
  // and 01:00 become 01:59 and 03:00 at the spring change. In autumn 00:30 and 01:30 UTC both read
  // 02:30, so equal local times are not duplicates.
  const std::vector<std::vector<Expected>> animals = {
      {{15.10, 47.20, 2330, 240330, 24.090, 30, 240331, 24.091},
       {15.11, 47.21, 59, 240331, 24.091, 159, 240331, 24.091},
       {15.12, 47.22, 100, 240331, 24.091, 300, 240331, 24.091}},
      {{14.90, 46.90, 200, 240331, 24.091, 400, 240331, 24.091},
       {14.91, 46.91, 30, 241027, 24.301, 230, 241027, 24.301},
       {14.92, 46.92, 130, 241027, 24.301, 230, 241027, 24.301}},
  };
  // The origin: the south-west corner of all fixes, in whole kilometres.
  double east = 1e300, north = 1e300;
  // One origin serves both animals, so positions in the two files share a frame. Rounding down
  // keeps X and Y from going negative.
  for (const auto& fixes : animals)
    for (const Expected& e : fixes) {
      double x, y;
      utm33(e.lon, e.lat, x, y);
      east = std::min(east, std::floor(x / 1000) * 1000);
      north = std::min(north, std::floor(y / 1000) * 1000);
    }
  // Commas, quotes and blanks of the identifier each become one underscore, hence the doubled
  // ones.
  const std::vector<std::string> names = {"Luna__the_fox.loc", "Sol__the__badger.loc"};
  for (const char* zone : {"UTC", "Europe/Berlin"}) {
    SCOPED_TRACE(zone);
    const bool berlin = std::string(zone) != "UTC";
    Outcome r = run({"--timezone", zone, "--output", folder.path("{id}.loc")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    for (std::size_t a = 0; a < animals.size(); ++a) {
      SCOPED_TRACE(names[a]);
      const std::vector<std::string> records = lines(folder.read(names[a]));
      // Fourteen records come before the fixes: eleven that describe the file, then three that
      // open the segment, the last of which holds the count.
      ASSERT_EQ(records.size(), 14 + animals[a].size());
      char origin[80];
      std::snprintf(origin, sizeof origin, "@ ORIGIN E %.0f N %.0f EPSG:32633", east, north);
      EXPECT_EQ(records[4].substr(0, std::string(origin).size()), origin);
      EXPECT_EQ(records[4].size(), 80u);
      EXPECT_EQ(records[0].substr(0, 12), "@ GPS FIXES ");
      EXPECT_EQ(records[3].substr(0, 34), "@ CRS    EPSG:32633 UTM ZONE 33N  ");
      EXPECT_EQ(records[5].substr(0, 9 + std::string(zone).size()),
                std::string("@ ZONE   ") + zone);
      // The tags are listed for the animal with two collars and left off for the one with a single
      // tag.
      EXPECT_EQ(records[7].substr(0, 50),
                a == 0 ? std::string("@ ANIMAL 1 = Luna, the fox (TAGS 1001 1002)       ")
                       : std::string("@ ANIMAL 2 = Sol \"the\" badger                     "));
      EXPECT_EQ(records[10].substr(0, 20), "@    X          Y   ");
      EXPECT_EQ(records[11].substr(0, 23), " LOCATIONS ANIMAL     " + std::to_string(a + 1));
      EXPECT_EQ(records[13], "     " + std::to_string(animals[a].size()));
      // DIST is the step from the previous fix, and 0 for the first. It is expected from unrounded
      // positions, so rounding errors do not add up along the track.
      double x_before = 0, y_before = 0;
      for (std::size_t i = 0; i < animals[a].size(); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = animals[a][i];
        const Location got = location(records[14 + i]);
        double x, y;
        utm33(e.lon, e.lat, x, y);
        // Three decimals are printed, so rounding alone can shift a value by up to half a
        // thousandth.
        EXPECT_NEAR(got.X, x - east, 0.0005);
        EXPECT_NEAR(got.Y, y - north, 0.0005);
        EXPECT_NEAR(got.DIST, i == 0 ? 0.0 : std::hypot(x - east - x_before, y - north - y_before),
                    0.0005);
        x_before = x - east;
        y_before = y - north;
        EXPECT_EQ(got.TIME, berlin ? e.berlin_time : e.utc_time);
        EXPECT_EQ(got.DATE, berlin ? e.berlin_date : e.utc_date);
        EXPECT_DOUBLE_EQ(got.JULIAN, berlin ? e.berlin_julian : e.utc_julian);
        EXPECT_EQ(got.ANGLE, 0.0);
        EXPECT_EQ(got.ANIMAL, double(a + 1));
        EXPECT_EQ(got.TYPE, 65.0);
      }
    }
    // The rows must balance: 6 used and 4 left out make the 10 read. The first and last times stay
    // in UTC even in the Berlin run, since the same text is expected for both zones.
    EXPECT_NE(r.err.find("quorvex-import: 10 rows read, 6 fixes used\n"
                         "quorvex-import: left out: 1 not visible, 1 marked outliers, 1 without a "
                         "position, 1 duplicate times\n"
                         "quorvex-import: 2 animals: 1 = Luna, the fox (3 fixes); 2 = Sol \"the\" "
                         "badger (3 fixes)\n"
                         "quorvex-import: first fix 2024-03-30 23:30:00 UTC, last 2024-10-27 "
                         "01:30:00 UTC"),
              std::string::npos)
        << r.err;
  }
}

// Animals are numbered before any selection, so Sol alone is still animal 2. Selection comes
// before the search for duplicates: rows 1, 2, 3 and 7 make the 4 of animals not selected.
// Thinning counts afresh for each animal: with --every 2 both keep two of three fixes, where one
// count over all six would leave Sol a single fix.
TEST_F(MovebankImport, SelectionThinningSplittingAndNames) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::size_t>> files;  // name and its number of fixes
    const char* said;
  };
  // A part name goes in front of the extension when the pattern has no {part}. Parts follow the
  // chosen zone: in Berlin all of Luna's fixes fall on 31 March, in UTC the first is on the 30th.
  // 2024 began on a Monday, so 31 March, day 91 = 13 x 7, is the Sunday that closes week 13.
  // Splitting by 2 cuts three fixes into 2 and 1 and restarts at 001 for each animal.
  for (const Case& c : std::vector<Case>{
           {"one animal by its identifier, named by its number",
            {"--animal", "Sol \"the\" badger", "--output", "animal{animal}.loc"},
            {{"animal2.loc", 3}},
            "left out: 1 not visible, 1 marked outliers, 1 without a position, 4 of animals not "
            "selected"},
           {"every second fix",
            {"--every", "2", "--output", "{id}.loc"},
            {{"Luna__the_fox.loc", 2}, {"Sol__the__badger.loc", 2}},
            "2 left out by --every"},
           {"a file per month",
            {"--split", "month", "--output", "{animal}.loc"},
            {{"1_2024-03.loc", 3}, {"2_2024-03.loc", 1}, {"2_2024-10.loc", 2}},
            "wrote "},
           {"a file per local day in Berlin",
            {"--split", "day", "--timezone", "Europe/Berlin", "--output", "{animal}-{part}"},
            {{"1-2024-03-31", 3}, {"2-2024-03-31", 1}, {"2-2024-10-27", 2}},
            "wrote "},
           {"a file per ISO week",
            {"--split", "week", "--output", "{animal}.loc"},
            {{"1_2024-W13.loc", 3}, {"2_2024-W13.loc", 1}, {"2_2024-W43.loc", 2}},
            "wrote "},
           {"two fixes a file",
            {"--split", "2", "--output", "{animal}.loc"},
            {{"1_001.loc", 2}, {"1_002.loc", 1}, {"2_001.loc", 2}, {"2_002.loc", 1}},
            "wrote "},
       }) {
    SCOPED_TRACE(c.name);
    support::ScratchFolder out;
    std::vector<std::string> words = c.words;
    // Turns the pattern after --output into a path in this case's own folder. Stopping one word
    // early keeps i + 1 inside the list.
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i] == "--output") words[i + 1] = out.path(words[i + 1]);
    Outcome r = run(words);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    std::vector<std::string> names;
    for (const auto& [name, fixes] : c.files) {
      names.push_back(name);
      const std::vector<std::string> records = lines(out.read(name));
      EXPECT_EQ(records.size(), 14 + fixes) << name;
    }
    std::sort(names.begin(), names.end());
    // Comparing the full listing also catches files that should not be there, such as a temporary.
    EXPECT_EQ(out.names(), names);
  }
}

TEST_F(MovebankImport, NamesThatCollideAndOutputsThatAreInputsWriteNothing) {
  Outcome one_name = run({"--output", folder.path("all.loc")});
  EXPECT_EQ(one_name.status, 1);
  EXPECT_NE(one_name.err.find("would both be written to " + folder.path("all.loc") +
                              "; put {animal} in --output"),
            std::string::npos)
      << one_name.err;
  // Selecting one animal rules out the name clash above, so the refusal can come only from the
  // output being the input.
  Outcome over_input =
      run({"--animal", "Sol \"the\" badger", "--output", folder.path("fixes.csv")});
  EXPECT_EQ(over_input.status, 1);
  EXPECT_NE(over_input.err.find("fixes.csv: is an input; it is not written over"),
            std::string::npos)
      << over_input.err;
  Outcome unknown = run({"--animal", "Rex"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("no animal Rex in the data (Luna, the fox, Sol \"the\" badger)"),
            std::string::npos);
  // The refusals must come before any writing: the input is unchanged to the byte and no other
  // file has appeared.
  EXPECT_EQ(folder.read("fixes.csv"), MOVEBANK);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"fixes.csv"});
}

// A disk that fails at any step of writing leaves no file and no temporary behind.
TEST_F(MovebankImport, AFailingDiskLeavesNothingHalfWritten) {
  for (io::Operation operation :
       {io::Operation::create, io::Operation::write, io::Operation::sync, io::Operation::close}) {
    // Two animals mean two output files, so a step can fail after it has already succeeded once.
    // The folder must still show no output, which requires both files to be finished under
    // temporary names before the first rename.
    for (int nth : {1, 2}) {
      SCOPED_TRACE(int(operation) * 10 + nth);
      io::FailingFileSystem failing(disk);
      // The first close is that of the CSV file, which was read.
      failing.fail(operation, operation == io::Operation::close ? nth + 1 : nth, ENOSPC);
      Outcome r =
          import(failing, {"--output", folder.path("{animal}.loc"), folder.path("fixes.csv")});
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("cannot be written (No space left on device)"), std::string::npos)
          << r.err;
      EXPECT_EQ(folder.names(), std::vector<std::string>{"fixes.csv"});
    }
  }
  // A rename that fails after the first: that file is written whole, the second not at all, and
  // no temporary stays.
  io::FailingFileSystem failing(disk);
  // Each file has its own rename, so a failure at the second leaves the first file in place, and
  // the message has to say so.
  failing.fail(io::Operation::rename, 2, EIO);
  Outcome r = import(failing, {"--output", folder.path("{animal}.loc"), folder.path("fixes.csv")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("2.loc: cannot be written (Input/output error); the file before it is "
                       "written"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"1.loc", "fixes.csv"}));
  EXPECT_EQ(lines(folder.read("1.loc")).size(), 17u);
}

// Files that are no collar data, and rows that cannot be read: each named with its file and
// line; beyond 1 % of the rows nothing is written.
TEST(ImportBadInput, FilesAndRowsThatCannotBeRead) {
  auto rows = [](int good, const std::string& bad, int bad_rows) {
    std::string text = "timestamp,location-long,location-lat,individual-local-identifier\n";
    for (int i = 0; i < good; ++i) {
      char row[96];
      std::snprintf(row, sizeof row, "2024-05-01 %02d:%02d:00,15.%04d,47.%04d,fox\n", i / 60 % 24,
                    i % 60, i, i);
      text += row;
    }
    for (int i = 0; i < bad_rows; ++i) text += bad;
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    int status;
    std::string said;
  };
  // One bad row beside 200 good ones is about 0.5 %, under the limit, so it is skipped with status
  // 0; 20 of 200 are 10 % and 1 of 6 nearly 17 %, so those runs stop. A position with one half
  // empty counts as unreadable, whereas a row with both halves empty is merely without a position.
  // The length 17 of the binary text keeps its zero bytes.
  for (const Case& c : std::vector<Case>{
           {"an empty file", "", 1, "fixes.csv: the file is empty"},
           {"only blank lines", "\n\r\n\n", 1, "fixes.csv: the file is empty"},
           {"a header without the needed columns", "time,lon,lat,id\n2024-05-01 00:00:00,15,47,a\n",
            1,
            "fixes.csv: the header lacks the columns needed: timestamp (the time), location-long "
            "(the longitude), location-lat (the latitude); name others with --columns "
            "time=NAME,lon=NAME,lat=NAME"},
           {"a binary file", std::string("PK\x03\x04\x14\0\x06\0timestamp", 17), 1,
            "fixes.csv: not a CSV file (it holds binary data)"},
           {"a torn last line", rows(200, "2024-05-02 00:00:00,15.1", 1), 0,
            "fixes.csv: line 202: 2 fields where the header has 4 (the last line is cut short); "
            "the row is skipped"},
           {"a quote left open at the end", rows(200, "2024-05-02 00:00:00,15.1,47.1,\"fo", 1), 0,
            "fixes.csv: line 202: a quoted field is not closed (the file is cut short); the row is "
            "skipped"},
           {"a latitude of 91", rows(200, "2024-05-02 00:00:00,15.1,91,fox\n", 1), 0,
            "fixes.csv: line 202: the latitude \"91\" is outside -90 to 90; the row is skipped"},
           {"a longitude that is no number", rows(200, "2024-05-02 00:00:00,15.1x,47,fox\n", 1), 0,
            "fixes.csv: line 202: the longitude \"15.1x\" is not a number; the row is skipped"},
           {"a time of 25:00", rows(200, "2024-05-02 25:00:00,15.1,47.1,fox\n", 1), 0,
            "fixes.csv: line 202: the time \"2024-05-02 25:00:00\" cannot be read; the row is "
            "skipped"},
           {"a row without its animal", rows(200, "2024-05-02 01:00:00,15.1,47.1,\n", 1), 0,
            "fixes.csv: line 202: the row names no animal; the row is skipped"},
           {"10 % bad rows", rows(180, "2024-05-02 25:00:00,15.1,47.1,fox\n", 20), 1,
            "quorvex-import: 20 of 200 rows (10.0 %) cannot be read"},
           {"a position on one side only", rows(5, "2024-05-02 01:00:00,,47.1,fox\n", 1), 1,
            "fixes.csv: line 7: the longitude \"\" is not a number"},
       }) {
    SCOPED_TRACE(c.name);
    support::ScratchFolder folder;
    folder.write("fixes.csv", c.text);
    io::PosixFileSystem disk;
    Outcome r = import(disk, {"--output", folder.path("{id}.loc"), folder.path("fixes.csv")});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // A skipped row must cost nothing but itself: the 200 good fixes are there, and the report
    // counts the one left out.
    if (c.status == 0) {
      EXPECT_EQ(lines(folder.read("fox.loc")).size(), 14u + 200u);
      EXPECT_NE(r.err.find("left out: 1 unreadable"), std::string::npos) << r.err;
    } else {
      EXPECT_NE(r.err.find("nothing is written"), std::string::npos) << r.err;
      EXPECT_EQ(folder.names(), std::vector<std::string>{"fixes.csv"});
    }
  }
}

// Other CSV layouts: columns named by the user, x and y in a projected source system, and a
// file without an animal column (its fixes are one animal, named by the file).
TEST(ImportColumns, NamedColumnsAndProjectedSources) {
  support::ScratchFolder folder;
  folder.write("collar7.csv",
               "when;x\n"  // a header that is one field: the columns named do not exist
  );
  folder.write("lotek.csv",
               "Date Time,Easting,Northing\n"
               "2024-05-01 00:00:00,500100.25,5300200.75\n"
               "2024-05-01 01:00:00,500400.25,5300600.75\n");
  folder.write("plain.csv", "t,lo,la\n2024-05-01 00:00:00,15,47\n");
  io::PosixFileSystem disk;
  // Source and target are the same system, so the numbers change by the origin alone: 500100.25 -
  // 500000 = 100.250 and 5300200.75 - 5300000 = 200.750. The second fix lies 300 m east and 400 m
  // north of the first, which gives a DIST of 500.
  Outcome projected = import(
      disk, {"--columns", "time=Date Time,x=Easting,y=Northing", "--source-crs", "EPSG:32633",
             "--crs", "EPSG:32633", "--output", folder.path("{id}.loc"), folder.path("lotek.csv")});
  ASSERT_EQ(projected.status, 0) << projected.err;
  std::vector<std::string> records = lines(folder.read("lotek.loc"));
  ASSERT_EQ(records.size(), 16u);
  EXPECT_EQ(records[4].substr(0, 40), "@ ORIGIN E 500000 N 5300000 EPSG:32633  ");
  EXPECT_EQ(records[14].substr(0, 34), "   100.250     200.750       0.000");
  EXPECT_EQ(records[15].substr(0, 34), "   400.250     600.750     500.000");

  // Without --crs the zone is picked from the data, even though the source is in metres. Origin 0
  // leaves full coordinates: 500100.250 takes up all ten columns of X. The u in the pattern keeps
  // this file apart from lotek.loc.
  Outcome utm = import(
      disk, {"--columns", "time=Date Time,x=Easting,y=Northing", "--source-crs", "EPSG:32633",
             "--origin", "0", "--output", folder.path("u{id}.loc"), folder.path("lotek.csv")});
  ASSERT_EQ(utm.status, 0) << utm.err;
  EXPECT_NE(utm.err.find("the median position lies in UTM ZONE 33N: EPSG:32633"),
            std::string::npos);
  records = lines(folder.read("ulotek.loc"));
  EXPECT_EQ(records[4].substr(0, 30), "@ ORIGIN E 0 N 0 EPSG:32633   ");
  EXPECT_EQ(records[14].substr(0, 22), "500100.250 5300200.750");

  Outcome named = import(disk, {"--columns", "time=t,lon=lo,lat=la", "--crs", "EPSG:3035",
                                "--output", folder.path("{id}.loc"), folder.path("plain.csv")});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(lines(folder.read("plain.loc")).size(), 15u);

  // The header holds no comma, so it is the single name when;x and none of the three columns is
  // found. The message lists them together instead of stopping at the first.
  Outcome missing =
      import(disk, {"--columns", "time=when,lon=lo,lat=la", folder.path("collar7.csv")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("collar7.csv: the header has no column when (the time), lo (the "
                             "longitude), la (the latitude)"),
            std::string::npos)
      << missing.err;
}

TEST(ImportCapacity, AFileLargerThanTheHomeRangeMenuReadsIsNamedWithTheWayOut) {
  support::ScratchFolder folder;
  std::string text = "timestamp,location-long,location-lat\n";
  // One fix a minute: i = 2000 falls on 2 May at 09:20. The 2001 fixes are one more than the limit
  // in the message, which is a warning, as the run still ends with status 0. By day they split
  // into 1440 and 561, both below it.
  for (int i = 0; i < 2001; ++i) {
    char row[80];
    std::snprintf(row, sizeof row, "2024-05-%02d %02d:%02d:00,15.%04d,47.1\n", 1 + i / 1440,
                  i / 60 % 24, i % 60, i);
    text += row;
  }
  folder.write("big.csv", text);
  io::PosixFileSystem disk;
  Outcome r = import(disk, {"--output", folder.path("{id}.loc"), folder.path("big.csv")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("big.loc holds more fixes than the home range menu reads (2000): make "
                       "smaller files with --split day|week|month|N or --every K"),
            std::string::npos)
      << r.err;
  Outcome split =
      import(disk, {"--split", "day", "--output", folder.path("{id}.loc"), folder.path("big.csv")});
  EXPECT_EQ(split.err.find("more fixes than"), std::string::npos) << split.err;
}

// A segment title holds the ANIMAL number in three columns.
TEST(ImportCapacity, AnAnimalNumberedPast999IsRefused) {
  support::ScratchFolder folder;
  std::string text = "timestamp,location-long,location-lat,individual-local-identifier\n";
  // Numbers follow the order in which animals first appear; sorted by name, fox1000 would be the
  // fourth. The shared time and place do no harm, since duplicates are sought within one animal.
  for (int i = 1; i <= 1000; ++i)
    text += "2024-05-01 00:00:00,15.1,47.1,fox" + std::to_string(i) + "\n";
  folder.write("many.csv", text);
  io::PosixFileSystem disk;
  Outcome r = import(disk, {"--output", folder.path("{animal}.loc"), folder.path("many.csv")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the animal fox1000 is number 1000; location files number animals up to "
                       "999"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(folder.names(), std::vector<std::string>{"many.csv"});
  // The limit applies to the animals written, not to those in the data: fox1000 is still there,
  // but fox999 alone passes.
  Outcome one = import(disk, {"--animal", "fox999", "--output", folder.path("{animal}.loc"),
                              folder.path("many.csv")});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(lines(folder.read("999.loc"))[11].substr(0, 23), " LOCATIONS ANIMAL   999");
}

// The segment reader's count is 16 bits: 40000 fixes of one animal are two segments of one file,
// DIST running on from the one to the other.
TEST(ImportCapacity, MoreFixesThanOneSegmentCountsMakeTwoSegments) {
  support::ScratchFolder folder;
  std::string text = "timestamp,utm-easting,utm-northing\n";
  // The easting grows by 1 m a fix, so X equals i and DIST is 1 after the first. Times differ by a
  // hundred-thousandth of a second; if the fraction were dropped, the fixes would share one time
  // and count as duplicates.
  for (int i = 0; i < 40000; ++i) {
    char row[80];
    std::snprintf(row, sizeof row, "2024-05-01 00:00:00.%05d,%d,5300000\n", i, 500000 + i);
    text += row;
  }
  folder.write("long.csv", text);
  io::PosixFileSystem disk;
  Outcome r = import(disk, {"--source-crs", "EPSG:32633", "--crs", "EPSG:32633", "--output",
                            folder.path("{id}.loc"), folder.path("long.csv")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> records = lines(folder.read("long.loc"));
  // 11 records for the file, then 3 and 32767, then 3 and 7233; the two counts make 40000. The
  // second title stands at index 14 + 32767, its count two further on and its first fix three.
  ASSERT_EQ(records.size(), 11u + 3 + 32767 + 3 + 7233);
  EXPECT_EQ(records[13], " 32767");
  EXPECT_EQ(records[14 + 32767].substr(0, 17), " LOCATIONS ANIMAL");
  EXPECT_EQ(records[14 + 32767 + 2], "  7233");
  const Location after = location(records[14 + 32767 + 3]);
  EXPECT_EQ(after.X, 32767.0);
  // Were the distance started again for the second segment, this would be 0.
  EXPECT_EQ(after.DIST, 1.0);
}

// The words are judged before the data is read: no a.csv is written here, yet the message is about
// the option. Zones and coordinate systems are tried out at this stage too, so a well-formed code
// that PROJ cannot use also ends with status 2.
TEST(ImportUsage, OptionsRefusedWithStatusTwo) {
  io::PosixFileSystem disk;
  struct Case {
    std::vector<std::string> words;
    const char* said;
  };
  for (const Case& c : std::vector<Case>{
           {{}, "no CSV file to import"},
           {{"--crs", "UTM33", "a.csv"}, "--crs takes EPSG:CODE (for example EPSG:32633) or utm"},
           {{"--crs", "EPSG:4326", "a.csv"}, "EPSG:4326 is not a projected coordinate system"},
           {{"--crs", "EPSG:999999", "a.csv"}, "PROJ cannot transform EPSG:4326 to EPSG:999999"},
           {{"--timezone", "Mars/Olympus", "a.csv"}, "unknown time zone Mars/Olympus"},
           {{"--split", "year", "a.csv"}, "--split takes day, week, month or a number of fixes"},
           {{"--every", "0", "a.csv"}, "--every takes a whole number of 1 or more"},
           {{"--type", "AB", "a.csv"}, "--type takes one letter"},
           {{"--origin", "5", "a.csv"}, "--origin takes auto or 0"},
           {{"--columns", "when=t", "a.csv"}, "--columns: unknown role when"},
           {{"--columns", "x=E,y=N", "a.csv"}, "x and y columns need --source-crs EPSG:CODE"},
           {{"--colour", "a.csv"}, "unknown option --colour"},
           {{"a.csv", "a.csv"}, "a.csv is named twice"},
       }) {
    SCOPED_TRACE(c.said);
    Outcome r = import(disk, c.words);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(std::string("quorvex-import: ") + c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: quorvex-import"), std::string::npos);
  }
  // Version and help go to standard output. QUORVEX_VERSION has to be a string literal, as it is
  // joined to its neighbours at compile time.
  Outcome version = import(disk, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quorvex-import " QUORVEX_VERSION "\n");
  Outcome help = import(disk, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--split day|week|month|N"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::importer
