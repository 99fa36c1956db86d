// Both triangulation methods over 20,000 observation records: one pair of bearings on the
// animal every nine records, the rest from an animal not selected, so that the point table fills
// to its 2001 locations near the end of the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "records/observation.hpp"
#include "triangulation/averaged_groups.hpp"
#include "triangulation/consecutive_pairs.hpp"

namespace {

using namespace quorvex;

class Discard : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

std::string observation(int animal, int minute, double x, double y, int bearing) {
  const int day = 1 + minute / 1440 % 28, month = 1 + minute / (1440 * 28) % 12;
  const int time = (minute % 1440) / 60 * 100 + minute % 60;
  char line[96];
  std::snprintf(line, sizeof line, "A%3d ST1   %5d%4d%3d %2d %2d%9s %c   %5s%11s%10.1f%10.1f",
                animal, time, bearing, month, day, 88, "", ' ', "", "", x, y);
  return line;
}

// The observation file in a folder of its own, removed when the benchmark ends.
struct ObservationFile {
  ObservationFile() {
    char pattern[] = "/tmp/quorvex-bench-XXXXXX";
    folder = mkdtemp(pattern);
    path = folder + "/obs.dat";
    std::ofstream out(path);
    for (int record = 0; record < 20000; ++record) {
      const int block = record / 9, within = record % 9;
      const int minute = block * 40 + within;
      if (within == 0)
        out << observation(1, minute, 1000, 1000, 44 + block % 3) << "\n";
      else if (within == 1)
        out << observation(1, minute, 2000, 1000, 314 + block % 3) << "\n";
      else
        out << observation(2, minute, 1500, 500, 10 * within) << "\n";
    }
  }
  ~ObservationFile() { std::filesystem::remove_all(folder); }
  std::string folder, path;
};

template <bool averaged>
void triangulate(benchmark::State& state) {
  io::ScriptedInput keyboard{""};
  Discard screen;
  io::Console console(keyboard, screen);
  io::Units units(console);
  const std::string format = records::observation_format();
  triangulation::Selection selection;  // animal 1, type A
  records::PointTable points;
  int16_t NLOC = 0;
  const ObservationFile file;
  triangulation::ObservationRun run{.obs_unit = 8,
                                    .format = format,
                                    .selection = selection,
                                    .minimum_angle = 30,
                                    .maximum_minutes = 15};
  for (auto _ : state) {
    units.open(8, file.path);
    if constexpr (averaged) {
      run.grouping = triangulation::Grouping::previous;
      triangulation::TRIAN2({.units = units}, run, points, NLOC);
    } else {
      triangulation::TRIAN1({.units = units}, run, points, NLOC);
    }
    units.close(8);
    benchmark::DoNotOptimize(points.at(1, 1));
  }
  // The averaged method stops one short: the last group has no row left for its second bearing.
  if (NLOC < 2000) state.SkipWithError("the point table did not fill");
  state.counters["locations"] = NLOC;
}

void BM_TRIAN1(benchmark::State& state) {
  triangulate<false>(state);
}
void BM_TRIAN2(benchmark::State& state) {
  triangulate<true>(state);
}
BENCHMARK(BM_TRIAN1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TRIAN2)->Unit(benchmark::kMillisecond);

}  // namespace
