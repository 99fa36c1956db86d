#include "kernel/kernel_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "io/console.hpp"
#include "io/edit.hpp"
#include "io/posix_file_system.hpp"
#include "io/units.hpp"
#include "records/segment_reader.hpp"
#include "support/failing_file_system.hpp"
#include "support/memory_file_system.hpp"

namespace quorvex::kernel {
namespace {

// A location file of one segment per `per_segment` points, as TRIANGULATE lays it out.
std::string location_file(const std::vector<std::pair<double, double>>& points,
                          std::size_t per_segment = 32767) {
  std::string text = "@ TRIANGULATED POINTS" + std::string(58, ' ') + ".\n";
  for (std::size_t first = 0; first < points.size() || first == 0; first += per_segment) {
    const std::size_t count = std::min(per_segment, points.size() - first);
    text += " LOCATIONS ANIMAL     1\n TYPE     A\n" + io::format_integer(int64_t(count), 6) + "\n";
    for (std::size_t i = first; i < first + count; ++i)
      text += io::format_fixed(points[i].first, 10, 3) + io::format_fixed(points[i].second, 12, 3) +
              "       0.000 1435.  880512.   0.0   88.133       1.    65.\n";
    if (points.empty()) break;
  }
  return text;
}

std::vector<std::pair<double, double>> spread_points(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> spread(0, 150);
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < count; ++i)
    points.emplace_back(5000 + spread(random) * (i % 2 ? 1.0 : 0.5), 3000 + spread(random));
  return points;
}

struct Outcome {
  int status = 0;
  std::string out, err;
};

Outcome run(io::FileSystem& disk, const std::vector<std::string>& words) {
  KernelOptions options;
  std::string why;
  Outcome result;
  if ((result.status = parse_options(words, options, why)) != 0) {
    result.err = why;
    return result;
  }
  std::ostringstream out, err;
  result.status = run_kernel(options, disk, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// Data that give no home range: exit 1 and one line that names the file and why.
TEST(KernelRun, RefusesDataThatGiveNoHomeRange) {
  io::MemoryFileSystem disk;
  disk.put("NONE.LOC", location_file({}));
  disk.put("FOUR.LOC", location_file({{1, 1}, {2, 5}, {3, 1}, {9, 9}}));
  disk.put("SAME.LOC", location_file(std::vector<std::pair<double, double>>(8, {512.5, 1043.25})));
  disk.put("BAD.LOC", "@ X\nT1\nT2\n     3\n1 1\n2 2\nx y\n");
  disk.put("SHORT.LOC", "T1\nT2\n     3\n1 1\n");
  disk.put("SIX.LOC", location_file(spread_points(6, 1)));
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"NONE.LOC"}, 1, "quorvex-kernel: NONE.LOC: no locations in the file\n"},
      {{"FOUR.LOC"},
       1,
       "quorvex-kernel: FOUR.LOC: 4 points; a kernel home range needs at least 5\n"},
      {{"SIX.LOC", "--start", "3"},
       1,
       "quorvex-kernel: SIX.LOC: 4 points; a kernel home range needs at least 5\n"},
      {{"SIX.LOC", "--start", "7"},
       1,
       "quorvex-kernel: SIX.LOC: --start 7 is beyond the 6 points of the file\n"},
      {{"SAME.LOC", "--h", "20"},
       1,
       "quorvex-kernel: SAME.LOC: all 8 points are at one place (sigma 0): they spread over no "
       "area\n"},
      {{"BAD.LOC"},
       1,
       "quorvex-kernel: BAD.LOC: record 7: not a location file record (value is not a number)\n"},
      {{"SHORT.LOC"},
       1,
       "quorvex-kernel: SHORT.LOC: record 5: the file ends inside a segment (1 of 3 points)\n"},
      {{"GONE.LOC"}, 1, "quorvex-kernel: GONE.LOC: no such file\n"},
      {{"SIX.LOC", "--cell", "0.001"},
       1,
       "quorvex-kernel: SIX.LOC: a grid of 1743778 rows by 1380203 columns (cell 0.001) would need "
       "57762424 MB; at most 16000000 cells are taken: give a larger --cell or a smaller "
       "--extent\n"},
      {{"SIX.LOC", "--output", "six.loc"},
       2,
       "quorvex-kernel: six.loc is the location file being read; name another output\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(disk, c.words);
    EXPECT_EQ(r.status, c.status) << c.words[0];
    EXPECT_EQ(r.err, c.err) << c.words[0];
    EXPECT_EQ(r.out, "");
  }
}

// LSCV over more points than it can pair up in reasonable time is refused before it starts.
TEST(KernelRun, LscvRefusedAboveItsLimit) {
  io::MemoryFileSystem disk;
  disk.put("GPS.LOC", location_file(spread_points(20001, 2)));
  const Outcome r = run(disk, {"--h", "lscv", "GPS.LOC"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "quorvex-kernel: GPS.LOC: 20001 points; LSCV sums over every pair of points, which "
            "takes too long above 20000 (use --h href, or --start and --end)\n");
  EXPECT_EQ(run(disk, {"--h", "lscv", "--start", "19001", "--levels", "50", "GPS.LOC"}).status, 0);
}

// The result file: its header, the figures of each level, and rings that GETSEG reads back
// with the areas the comments report; --start and --end pick points by position.
TEST(KernelRun, ResultFileReadsBack) {
  io::MemoryFileSystem disk;
  auto points = spread_points(300, 4);
  disk.put("FOX.LOC", location_file(points));
  const Outcome r = run(
      disk, {"FOX.LOC", "--start", "11", "--end", "290", "--meters", "10", "--output", "FOX.RES"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  std::string text;
  ASSERT_TRUE(disk.get("FOX.RES", text));
  std::istringstream lines(text);
  std::vector<std::string> records;
  for (std::string line; std::getline(lines, line);) records.push_back(line);
  EXPECT_EQ(records[0], "@ KERNEL DENSITY HOME RANGE" + std::string(52, ' ') + ".");
  EXPECT_EQ(records[1].substr(0, 27), "@ METERS PER UNIT   10.0000");
  EXPECT_EQ(records[4].substr(0, 24), "@ STARTING POINT      11");
  EXPECT_EQ(records[5].substr(0, 24), "@ ENDING POINT       290");
  EXPECT_EQ(records[6].substr(0, 21), "@ TRIANGULATED POINTS");
  EXPECT_NE(text.find("@ KERNEL POINTS USED       280"), std::string::npos);

  // The reported polygon area of each level, and the rings' own.
  auto figure = [&](int percent, const std::string& label) {
    const std::string key = level_label(percent, label.c_str());
    for (const std::string& record : records)
      if (record.rfind(key, 0) == 0) return std::stod(record.substr(key.size()));
    return std::nan("");
  };
  io::ScriptedInput keyboard("");
  io::CapturedOutput screen;
  io::Console console(keyboard, screen);
  io::Units units(console, disk);
  ASSERT_EQ(units.open(9, "FOX.RES"), 0);
  records::SegmentReader reader;
  std::vector<float> x(32767), y(32767);
  std::string head1, head2;
  int16_t n = 0;
  std::map<int, double> areas;
  for (;;) {
    int32_t status = 0;
    reader.GETSEG(
        units,
        {.LUNIT = 9, .HEAD1 = head1, .HEAD2 = head2, .N = n, .X = x, .Y = y, .IOSTAT = status});
    ASSERT_LE(status, 0);
    if (status < 0) break;
    if (n == 0) continue;
    EXPECT_EQ(head1.substr(0, 7), " KERNEL");
    const int percent = std::stoi(head1.substr(7, 4));
    double sum = 0;
    for (int i = 0; i + 1 < n; ++i) sum += double(x[i]) * y[i + 1] - double(x[i + 1]) * y[i];
    areas[percent] += sum / 2;  // a hole runs clockwise and takes its area off
  }
  ASSERT_EQ(areas.size(), 2u);
  // The rings' own areas, a hole's negative, add up to the level's.
  for (auto [percent, area] : areas) {
    double sum = 0;
    const std::string key = level_label(percent, "RING ");  // not "RINGS ="
    for (const std::string& record : records)
      if (record.rfind(key, 0) == 0) sum += std::stod(record.substr(record.find('=') + 1));
    EXPECT_NEAR(sum, figure(percent, "POLYGON AREA (UNITS) ="), 1e-5);
  }
  for (auto [percent, area] : areas) {
    // GETSEG gives REALs: the area of the decimals the file holds to their precision.
    EXPECT_NEAR(area, figure(percent, "POLYGON AREA (UNITS) ="), 1e-7 * area);
    EXPECT_NEAR(area * 100 / 10000, figure(percent, "POLYGON AREA (HA) ="), 1e-7 * area);
    EXPECT_NEAR(area, figure(percent, "CELL AREA (UNITS) ="), 0.03 * area);
  }
  EXPECT_GT(areas[95], 2 * areas[50]);
}

// A study of 100,000 fixes in several segments: every point is used, and the output replaces
// the old file only when written whole.
TEST(KernelRun, LargeStudyAndWholeOutput) {
  io::MemoryFileSystem memory;
  io::FailingFileSystem disk(memory);
  memory.put("GPS.LOC", location_file(spread_points(100000, 9), 30000));
  memory.put("OLD.RES", "old records\n");
  disk.fail(io::Operation::write, 1, ENOSPC);
  Outcome r = run(disk, {"GPS.LOC", "--output", "OLD.RES"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quorvex-kernel: OLD.RES: No space left on device\n");
  std::string text;
  ASSERT_TRUE(memory.get("OLD.RES", text));
  EXPECT_EQ(text, "old records\n");
  std::vector<std::string> names;
  memory.list("", names);
  EXPECT_EQ(names.size(), 2u);  // no temporary left behind

  r = run(disk, {"GPS.LOC", "--output", "OLD.RES", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(memory.get("OLD.RES", text));
  EXPECT_EQ(text.substr(0, 32), "X,Y,DENSITY,VOLUME_RANK_PERCENT\n");
  // The longer side (X here) has 200 cells: one row of CSV per cell.
  const auto rows = std::count(text.begin(), text.end(), '\n') - 1;
  EXPECT_EQ(rows % 200, 0);
  EXPECT_GT(rows, 100 * 200);
  r = run(disk, {"GPS.LOC", "--levels", "95"});
  EXPECT_NE(r.out.find("@ KERNEL POINTS USED    100000"), std::string::npos);
}

// LSCV that fails on repeated locations says so on standard error and in the file.
TEST(KernelRun, LscvFailureIsReported) {
  io::MemoryFileSystem disk;
  auto points = spread_points(40, 5);
  points.insert(points.end(), 40, {5000, 3000});
  disk.put("DEN.LOC", location_file(points));
  const Outcome r = run(disk, {"--h", "lscv", "DEN.LOC"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err.rfind("quorvex-kernel: DEN.LOC: LSCV finds its lowest score at the lowest "
                        "bandwidth tried (",
                        0),
            0u);
  EXPECT_NE(r.out.find("@ KERNEL BANDWIDTH BY LSCV, WHICH FAILED: HREF IS USED"),
            std::string::npos);
  EXPECT_NE(r.out.find("@ KERNEL LSCV FAILED: THE LOWEST BANDWIDTH TRIED SCORES BEST"),
            std::string::npos);
}

// tests/kernel/dens.res, which the plot and export tests read as a kernel home range, is what
// this program makes of dens.loc (a ring of locations around an empty middle, and a den):
// `quorvex-kernel --h 90 --cell 20 --meters 2 --output dens.res dens.loc`.
TEST(KernelRun, TheSharedResultFileIsThisProgramsOutput) {
  io::PosixFileSystem disk;
  const std::string folder = QUORVEX_TEST_DATA;
  const Outcome r = run(disk, {"--h", "90", "--cell", "20", "--meters", "2", folder + "/dens.loc"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(folder + "/dens.res");
  const std::string expected((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // The two records that name the files.
  auto named = [](const std::string& text) {
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("@ INPUT FILE", 0) != 0 && line.rfind("@ OUTPUT FILE", 0) != 0)
        kept += line + "\n";
    return kept;
  };
  EXPECT_EQ(named(r.out), named(expected));
  EXPECT_NE(expected.find("HOLE IN RING"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::kernel
