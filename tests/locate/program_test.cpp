// quorvex-locate as a user runs it, in-process on files of a scratch folder: the worked example
// through all three outputs, the averaged method's grouping, the groups that give no fix, the
// refusals and their exit statuses, and outputs written whole or not at all.
#include "locate/program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "io/console.hpp"
#include "io/posix_file_system.hpp"
#include "io/units.hpp"
#include "io/version.hpp"
#include "records/observation.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"
#include "support/failing_file_system.hpp"
#include "support/scratch_folder.hpp"
#include "triangulation/averaged_groups.hpp"

namespace quorvex::locate {
namespace {

// One observation record: type, animal, station, time, bearing (as typed, 4 columns), date,
// station X and Y, and for a direct location the distance.
struct Record {
  char type = 'A';
  int animal = 1;
  const char* station = "ST1";
  int time = 1200;
  const char* bearing = "0";
  int day = 12;
  double x = 1000, y = 1000;
  int distance = 0;
};

std::string text(const Record& r) {
  char line[120];
  std::snprintf(line, sizeof line, "%c%3d %-6s%5d%4s  5 %2d 88%9s %c   %5d%11s%10.1f%10.1f", r.type,
                r.animal, r.station, r.time, r.bearing, r.day, "", r.distance > 0 ? 'L' : ' ',
                r.distance, "", r.x, r.y);
  return line;
}

// The worked example: three stations on a UTM grid, three bearings two minutes apart.
const std::vector<Record> WORKED = {
    {.station = "EAST", .time = 912, .bearing = "300", .x = 554045, .y = 2813867},
    {.station = "SOUTH", .time = 914, .bearing = "20", .x = 553355, .y = 2813873},
    {.station = "WEST", .time = 916, .bearing = "90", .x = 553207, .y = 2814120}};

class Locate : public ::testing::Test {
 protected:
  void observations(const std::vector<Record>& records, const std::string& name = "obs.dat") {
    std::string all;
    for (const Record& r : records) all += text(r) + "\n";
    folder.write(name, all);
  }
  // Runs the program on the words, file names taken within the folder.
  int run(std::vector<std::string> words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      const bool named = words[i].find('.') != std::string::npos && words[i][0] != '-' &&
                         words[i].find_first_not_of("0123456789.") != std::string::npos;
      if (named) words[i] = folder.path(words[i]);
    }
    out.str("");
    err.str("");
    return locate_program(words, failing, out, err);
  }
  std::vector<std::string> lines(const std::string& name) {
    std::vector<std::string> result;
    std::istringstream in(folder.read(name));
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }

  support::ScratchFolder folder;
  io::PosixFileSystem disk;
  io::FailingFileSystem failing{disk};
  std::ostringstream out, err;
};

TEST_F(Locate, TheWorkedExampleInEveryOutput) {
  observations(WORKED);
  ASSERT_EQ(run({"--bearing-sd", "2", "--output", "loc.dat", "--ellipses", "ell.dat", "--table",
                 "fix.csv", "obs.dat"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "quorvex-locate: 3 records selected: 1 fix, 0 seen; 0 groups without a fix\n");

  const std::vector<std::string> loc = lines("loc.dat");
  ASSERT_EQ(loc.size(), 16u);
  EXPECT_EQ(loc[0].substr(0, 21), "@ TRIANGULATED POINTS");
  EXPECT_EQ(loc[1], "@ MAXIMUM LIKELIHOOD" + std::string(59, ' ') + ".");
  EXPECT_EQ(loc[3].substr(9, 40).find("loc.dat") != std::string::npos, true);
  EXPECT_EQ(loc[10].substr(0, 6), "@    X");
  EXPECT_EQ(loc[11], "@ KAPPA  FROM A BEARING SD OF   2.00 DEGREES" + std::string(35, ' ') + ".");
  EXPECT_EQ(loc[14], "     1");
  // The 64-bit fix, the first bearing's time and date, the smallest crossing angle.
  EXPECT_EQ(loc[15],
            "553455.137 2814130.725       0.000  912. 880512.   30.0   88.133       1.    65.");

  EXPECT_EQ(folder.read("fix.csv"),
            "X,Y,N_BEARINGS,KAPPA,SEMI_MAJOR,SEMI_MINOR,BEARING_MAJOR,AREA,ITERATIONS,ANIMAL,DATE,"
            "TIME,TYPE\n"
            "553455.137,2814130.725,3,821.38,27.017,18.337,66.9,1556.4,7,1,880512,912,A\n");

  const std::vector<std::string> ell = lines("ell.dat");
  ASSERT_EQ(ell.size(), 8u + 3 + 73);
  EXPECT_EQ(ell[0].substr(0, 21), "@ CONFIDENCE ELLIPSES");
  EXPECT_EQ(ell[8],
            " ELLIPSE ANIMAL   1 TYPE A DATE 880512 TIME  912 BEARINGS     3 ITERATIONS   7 .");
  EXPECT_EQ(ell[9].substr(0, 77),
            "   553455.137  2814130.725 8.2138E+02     27.017     18.337  66.9      1556.4");
  EXPECT_EQ(ell[10], "    73");
  EXPECT_EQ(ell[11], ell.back());
}

// The files read back as HOME and PLOT read them: the location file's one segment, and a
// segment of 73 points for each ellipse.
TEST_F(Locate, TheSegmentReaderReadsBothFiles) {
  std::vector<Record> records = WORKED;
  for (Record r : WORKED) {
    r.time += 100;
    records.push_back(r);
  }
  observations(records);
  ASSERT_EQ(run({"--bearing-sd", "2", "--output", "loc.dat", "--ellipses", "ell.dat", "obs.dat"}),
            0)
      << err.str();
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  struct Expected {
    const char* file;
    std::vector<int16_t> counts;
  };
  for (const Expected& e : {Expected{"loc.dat", {2}}, Expected{"ell.dat", {73, 73}}}) {
    ASSERT_EQ(units.open(9, folder.path(e.file)), 0);
    records::SegmentReader reader;
    std::vector<float> X(2001), Y(2001);
    std::vector<int16_t> counts;
    for (;;) {
      std::string head1, head2;
      int16_t N = 0;
      int32_t status = 0;
      reader.GETSEG(units, {.LUNIT = 9,
                            .HEAD1 = head1,
                            .HEAD2 = head2,
                            .N = N,
                            .X = std::span(X).first(2001),
                            .Y = std::span(Y).first(2001),
                            .IOSTAT = status});
      if (status != 0) {
        EXPECT_LT(status, 0) << e.file;
        break;
      }
      if (N > 0) {
        counts.push_back(N);
        EXPECT_NEAR(X[0], e.file[0] == 'l' ? 553455.137 : 553480.0, 1.0);
      }
    }
    EXPECT_EQ(counts, e.counts) << e.file;
    units.close(9);
  }
}

// The groups are those of the averaged method: bearings at 0, 10 and 20 minutes form one group
// with PREVIOUS; with FIRST the third starts a group of its own. Another animal, or a direct
// location, closes a group.
TEST_F(Locate, GroupsAsTheAveragedMethodGroups) {
  const std::vector<Record> records = {
      {.time = 1200, .bearing = "45", .x = 10, .y = 10},
      {.time = 1210, .bearing = "315", .x = 1010, .y = 10},
      {.time = 1220, .bearing = "0", .x = 500, .y = 100},
      {.time = 1221, .bearing = "270", .x = 1000, .y = 500},
      {.animal = 2, .time = 1222, .bearing = "90", .x = 1, .y = 500},
      {.animal = 2, .time = 1223, .bearing = "0", .x = 500, .y = 1},
      {.time = 1230, .bearing = "45", .x = 100, .y = 100, .distance = 50},
      {.time = 1231, .bearing = "90", .x = 2, .y = 500},
  };
  observations(records);
  struct Case {
    const char* group;
    std::string table;  // N_BEARINGS, ANIMAL and TIME of each fix
    std::string reports;
  };
  const std::vector<Case> cases = {
      {"previous", "4 1 1200|2 2 1222|",
       "quorvex-locate: animal A 1, 880512 1231, 1 bearing: no fix: a single bearing\n"},
      {"first", "2 1 1200|2 1 1220|2 2 1222|",
       "quorvex-locate: animal A 1, 880512 1231, 1 bearing: no fix: a single bearing\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    ASSERT_EQ(run({"--animal", "1,2", "--group", c.group, "--bearing-sd", "3", "--table", "fix.csv",
                   "obs.dat"}),
              0)
        << err.str();
    std::string got;
    std::vector<std::string> table = lines("fix.csv");
    for (std::size_t i = 1; i < table.size(); ++i) {
      std::vector<std::string> fields;
      std::stringstream row(table[i]);
      for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
      got += fields[2] + " " + fields[9] + " " + fields[11] + "|";
    }
    EXPECT_EQ(got, c.table);
    EXPECT_EQ(err.str().substr(0, err.str().find("quorvex-locate: 8 records")), c.reports);
    // The location file holds the direct location too, in file order.
    const std::string loc = out.str();
    EXPECT_NE(loc.find(" 1230. "), std::string::npos);
  }
}

// The grouping that TRIAN2 makes of the same file: each of its locations carries the time of
// its group's first bearing, and so do ours.
TEST_F(Locate, TheSameGroupsAsTrian2OnTheSampleStudy) {
  const std::string study = QUORVEX_TEST_DATA "/../../examples/study/observations.dat";
  std::ifstream in(study, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  folder.write("obs.dat", all.str());
  ASSERT_EQ(run({"--animal", "1,2,3", "--type", "A,B", "--group", "first", "--bearing-sd", "3",
                 "--output", "loc.dat", "obs.dat"}),
            0)
      << err.str();
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  ASSERT_EQ(units.open(8, folder.path("obs.dat")), 0);
  triangulation::Selection selection;
  selection.animals = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
  selection.types = {'A', 'B', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  records::PointTable points;
  int16_t NLOC = 0;
  triangulation::TRIAN2({.units = units},
                        {.obs_unit = 8,
                         .format = records::observation_format(),
                         .selection = selection,
                         .minimum_angle = 30,
                         .maximum_minutes = 15,
                         .grouping = triangulation::Grouping::first},
                        points, NLOC);
  ASSERT_GT(NLOC, 100);
  // DATE and TIME of each of our groups: the locations of the file and the groups reported.
  std::set<std::pair<int, int>> ours;
  const std::vector<std::string> file = lines("loc.dat");
  for (std::size_t k = 15; k < file.size(); ++k)
    ours.insert({std::stoi(file[k].substr(40, 8)), std::stoi(file[k].substr(34, 6))});
  std::istringstream reports(err.str());
  std::size_t reported = 0;
  for (std::string line; std::getline(reports, line);) {
    const std::size_t at = line.find(", 8");
    if (at == std::string::npos) continue;
    ours.insert({std::stoi(line.substr(at + 2, 6)), std::stoi(line.substr(at + 9, 4))});
    ++reported;
  }
  EXPECT_EQ(ours.size(), file.size() - 15 + reported);
  for (int32_t k = 1; k <= NLOC; ++k) {
    const records::ConstRow row = points.row(k);
    EXPECT_EQ(ours.count({int(row[3]), int(row[2])}), 1u) << row[3] << " " << row[2];
  }
}

TEST_F(Locate, GroupsWithoutAFixAreReportedCountedAndLeftOut) {
  const std::vector<Record> records = {
      // Two parallel bearings.
      {.time = 800, .bearing = "45", .x = 10, .y = 10},
      {.time = 801, .bearing = "45", .x = 100, .y = 0},
      // Two bearings that diverge.
      {.time = 900, .bearing = "315", .x = 10, .y = 10},
      {.time = 901, .bearing = "45", .x = 100, .y = 0},
      // A station at the animal's position.
      {.time = 1000, .bearing = "45", .x = 10, .y = 10},
      {.station = "NW", .time = 1001, .bearing = "315", .x = 110, .y = 10},
      {.station = "MID", .time = 1002, .bearing = "123", .x = 60, .y = 60},
      // Every bearing from one station.
      {.time = 1100, .bearing = "10", .x = 10, .y = 10},
      {.time = 1101, .bearing = "80", .x = 10, .y = 10},
      // A good one, two bearings: a fix and, without --bearing-sd, no ellipse.
      {.time = 1200, .bearing = "45", .x = 1, .y = 1},
      {.time = 1201, .bearing = "315", .x = 101, .y = 1},
  };
  observations(records);
  ASSERT_EQ(run({"--output", "loc.dat", "--ellipses", "ell.dat", "--table", "fix.csv", "obs.dat"}),
            0);
  EXPECT_EQ(err.str(),
            "quorvex-locate: animal A 1, 880512 0800, 2 bearings: no fix: the bearings are "
            "parallel\n"
            "quorvex-locate: animal A 1, 880512 0900, 2 bearings: no fix: the fix lies behind a "
            "station (station ST1, bearing 315.0)\n"
            "quorvex-locate: animal A 1, 880512 1000, 3 bearings: no fix: the fix lies on a "
            "station (station MID, bearing 123.0)\n"
            "quorvex-locate: animal A 1, 880512 1100, 2 bearings: no fix: every bearing was "
            "taken at one station\n"
            "quorvex-locate: 11 records selected: 1 fix, 0 seen; 4 groups without a fix\n");
  EXPECT_EQ(lines("loc.dat")[14], "     1");
  EXPECT_EQ(lines("fix.csv")[1], "51.000,51.000,2,,,,,,1,1,880512,1200,A");
  EXPECT_EQ(lines("ell.dat").size(), 8u);
  for (const char* name : {"loc.dat", "ell.dat", "fix.csv"}) {
    const std::string all = folder.read(name);
    EXPECT_EQ(all.find("nan"), std::string::npos) << name;
    EXPECT_EQ(all.find("inf"), std::string::npos) << name;
  }
}

TEST_F(Locate, MaxAreaLeavesOutLargeEllipsesAndFixesWithout) {
  observations(WORKED);
  // 1556 square meters: 0.1556 ha, or 15.56 ha at 10 meters a unit.
  struct Case {
    std::vector<std::string> words;
    int fixes;
  };
  for (const Case& c : {Case{{"--max-area", "0.16"}, 1}, Case{{"--max-area", "0.15"}, 0},
                        Case{{"--max-area", "15", "--meters-per-unit", "10"}, 0},
                        Case{{"--max-area", "16", "--meters-per-unit", "10"}, 1}}) {
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--bearing-sd", "2", "--table", "fix.csv", "obs.dat"});
    ASSERT_EQ(run(words), 0) << err.str();
    EXPECT_EQ(int(lines("fix.csv").size()) - 1, c.fixes);
    EXPECT_NE(err.str().find(std::to_string(c.fixes) + (c.fixes == 1 ? " fix" : " fixes") +
                             ", 0 seen; 0 groups without a fix, " + std::to_string(1 - c.fixes) +
                             " left out by --max-area\n"),
              std::string::npos)
        << err.str();
  }
  // Two bearings without a bearing sd: a fix without an ellipse, which no area can pass.
  observations({{.time = 1200, .bearing = "45", .x = 1, .y = 1},
                {.time = 1201, .bearing = "315", .x = 101, .y = 1}});
  ASSERT_EQ(run({"--max-area", "100", "--table", "fix.csv", "obs.dat"}), 0);
  EXPECT_EQ(lines("fix.csv").size(), 1u);
  EXPECT_EQ(err.str(),
            "quorvex-locate: animal A 1, 880512 1200, 2 bearings: left out: no ellipse to compare "
            "with --max-area\n"
            "quorvex-locate: 2 records selected: 0 fixes, 0 seen; 0 groups without a fix, 1 left "
            "out by --max-area\n");
}

TEST_F(Locate, KappaFromTheResidualsNeedsThreeBearings) {
  observations(WORKED);
  ASSERT_EQ(run({"--table", "fix.csv", "obs.dat"}), 0);
  // The mean cosine of the residuals is 0.99784.
  const std::string row = lines("fix.csv")[1];
  EXPECT_EQ(row.substr(0, row.find(",", 30)), "553455.137,2814130.725,3,231.88");
  EXPECT_NE(out.str().find("@ KAPPA  FROM THE RESIDUALS OF EACH FIX"), std::string::npos);
}

TEST_F(Locate, TenThousandBearingsInOneGroup) {
  std::vector<Record> records;
  const char* bearings[] = {"45", "315", "0"};
  const double xs[] = {0, 1000, 500}, ys[] = {0, 0, 0};
  for (int i = 0; i < 10000; ++i)
    records.push_back(
        {.time = 1200, .bearing = bearings[i % 3], .x = xs[i % 3] + 1, .y = ys[i % 3] + 1});
  observations(records);
  ASSERT_EQ(run({"--table", "fix.csv", "obs.dat"}), 0) << err.str();
  // The bearings agree exactly: the residuals give no spread, and so no ellipse.
  EXPECT_EQ(lines("fix.csv")[1].substr(0, 27), "501.000,501.000,10000,,,,,,");
}

TEST_F(Locate, ARecordThatCannotBeReadEndsTheRunWithNothingWritten) {
  observations(WORKED);
  std::string all = folder.read("obs.dat");
  // A bearing of 1E30 in the record's four columns.
  all += text({.time = 918, .bearing = "1E30"}) + "\n";
  folder.write("obs.dat", all);
  folder.write("loc.dat", "earlier\n");
  EXPECT_EQ(run({"--output", "loc.dat", "obs.dat"}), 1);
  EXPECT_EQ(err.str().substr(0, err.str().find(": not")),
            "quorvex-locate: " + folder.path("obs.dat") + ": record 4");
  EXPECT_EQ(folder.read("loc.dat"), "earlier\n");
}

// Locations the house's files cannot hold end the run with nothing written: a fix beyond the
// ten columns of X, and more locations than HOME and PLOT read.
TEST_F(Locate, LocationsTheFilesCannotHold) {
  folder.write("loc.dat", "earlier\n");
  observations({{.time = 1200, .bearing = "45", .x = 9999990, .y = 10},
                {.time = 1201, .bearing = "315", .x = 10000010, .y = 10}});
  EXPECT_EQ(run({"--output", "loc.dat", "obs.dat"}), 1);
  EXPECT_NE(err.str().find("loc.dat: 1 location too large for the fields of the file"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(folder.read("loc.dat"), "earlier\n");
}

// More locations than the home range menu reads are all written, with a word on what to select.
TEST_F(Locate, MoreLocationsThanTheHomeRangeMenuReads) {
  observations(std::vector<Record>(2002, {.bearing = "90", .distance = 10}));
  EXPECT_EQ(run({"--output", "loc.dat", "obs.dat"}), 0);
  EXPECT_NE(err.str().find(": 2002 locations, more than the home range menu reads (2000)"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(lines("loc.dat")[14], "  2002");
  EXPECT_EQ(lines("loc.dat").size(), 15u + 2002u);
}

TEST_F(Locate, RefusalsAndTheirExitStatuses) {
  observations(WORKED);
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, 2, "no observation file"},
      {{"obs.dat", "other.dat"}, 2, "one observation file, not 2"},
      {{"--colour", "obs.dat"}, 2, "unknown option --colour"},
      {{"--animal", "1,2,3,4,5,6,7,8,9,10,11", "obs.dat"}, 2, "at most 10 animal numbers"},
      {{"--animal", "1,x", "obs.dat"}, 2, "not x"},
      {{"--type", "B,A", "obs.dat"}, 2, "ascending order"},
      {{"--dates", "122088", "obs.dat"}, 2, "--dates needs"},
      {{"--times", "600", "obs.dat"}, 2, "--times needs"},
      {{"--minutes", "-1", "obs.dat"}, 2, "--minutes needs"},
      {{"--group", "last", "obs.dat"}, 2, "not last"},
      {{"--bearing-sd", "0", "obs.dat"}, 2, "--bearing-sd needs"},
      {{"--bearing-sd", "nan", "obs.dat"}, 2, "--bearing-sd needs"},
      {{"--confidence", "95", "obs.dat"}, 2, "--confidence needs"},
      {{"--max-area", "-1", "obs.dat"}, 2, "--max-area needs"},
      {{"--output"}, 2, "--output needs a file name"},
      {{"--output", "obs.dat", "obs.dat"}, 2, "is the observation file"},
      {{"--table", "a.csv", "--ellipses", "a.csv", "obs.dat"}, 2, "name one file"},
      {{"missing.dat"}, 1, "missing.dat: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(run(c.words), c.status);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"obs.dat"});
  }
  EXPECT_EQ(run({"--version"}), 0);
  EXPECT_EQ(out.str(), "quorvex-locate " + std::string(io::VERSION) + "\n");
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_EQ(out.str().rfind("usage: quorvex-locate", 0), 0u);
}

// A disk that fails at any write, flush, sync, temporary or rename of the three outputs: each of
// them is then either as it was (or not there) or whole, and no temporary is left. Until the
// first output is put in place, none of them changes.
TEST_F(Locate, OutputsAreWrittenWholeOrNotAtAll) {
  observations(WORKED);
  const std::vector<std::string> words = {"--bearing-sd", "2",          "--output",
                                          "loc.dat",      "--ellipses", "ell.dat",
                                          "--table",      "fix.csv",    "obs.dat"};
  const std::string earlier = "earlier locations\n";
  ASSERT_EQ(run(words), 0);
  const std::vector<std::pair<std::string, std::string>> whole = {
      {"loc.dat", folder.read("loc.dat")},
      {"ell.dat", folder.read("ell.dat")},
      {"fix.csv", folder.read("fix.csv")}};
  for (io::Operation operation : {io::Operation::write, io::Operation::flush, io::Operation::sync,
                                  io::Operation::create, io::Operation::rename}) {
    // The calls a run makes, counted on a run that fails at none.
    folder.write("loc.dat", earlier);
    const int before = failing.calls(operation);
    ASSERT_EQ(run(words), 0);
    const int calls = failing.calls(operation) - before;
    ASSERT_GT(calls, 0);
    int unchanged = 0;
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(calls));
      for (const char* name : {"ell.dat", "fix.csv"}) std::remove(folder.path(name).c_str());
      folder.write("loc.dat", earlier);
      failing.fail(operation, n, ENOSPC);
      EXPECT_EQ(run(words), 1);
      EXPECT_NE(err.str().find(": cannot be written: No space left on device"), std::string::npos)
          << err.str();
      std::vector<std::string> names{"obs.dat"};
      for (const auto& [name, text] : whole) {
        if (folder.exists(name)) names.push_back(name);
        const std::string now = folder.read(name);
        EXPECT_TRUE(now == text || now == (name == "loc.dat" ? earlier : "")) << name;
      }
      std::sort(names.begin(), names.end());
      EXPECT_EQ(folder.names(), names);
      unchanged += folder.read("loc.dat") == earlier && names.size() == 2 ? 1 : 0;
    }
    // A failure at the first call, before any output is put in place, leaves all three.
    EXPECT_GE(unchanged, 1);
  }
}

}  // namespace
}  // namespace quorvex::locate
