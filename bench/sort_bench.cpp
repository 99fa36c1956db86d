// SORT and STATXY at full capacity: the quickersort of 1000 observation records, and the
// matching of 1000 records against 499 stations, files included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "io/console.hpp"
#include "io/edit.hpp"
#include "io/units.hpp"
#include "sorting/record_sort.hpp"
#include "stations/station_match.hpp"

namespace {

using namespace quorvex;

class Discard : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

// A field season of bearings: four animal types, 40 animals, three years, random order.
std::string observation(std::mt19937& random, int station) {
  const char* types = "ABCa";
  std::string line =
      std::string(1, types[random() % 4]) + io::format_integer(1 + random() % 40, 3) + " T" +
      io::format_integer(10000 + station, 5) + io::format_integer(random() % 2400, 5) +
      io::format_integer(random() % 360, 4) + io::format_integer(1 + random() % 12, 3) + " " +
      io::format_integer(1 + random() % 28, 2) + " " + io::format_integer(87 + random() % 3, 2);
  return io::fit(line, 80);
}

void BM_QuickersortOf1000Records(benchmark::State& state) {
  std::mt19937 random(1989);
  sorting::RecordStore field;
  for (int i = 0; i < sorting::SORT_CAPACITY; ++i)
    field.push_back(observation(random, 1 + i % 499));
  std::vector<int16_t> stack(std::size_t(sorting::range_stack_size(sorting::SORT_CAPACITY)));
  for (auto _ : state) {
    sorting::RecordStore store = field;
    benchmark::DoNotOptimize(sorting::QSORT(store, sorting::SORT_CAPACITY, stack));
  }
}
BENCHMARK(BM_QuickersortOf1000Records)->Unit(benchmark::kMillisecond);

void BM_Match1000RecordsWith499Stations(benchmark::State& state) {
  char pattern[] = "/tmp/quorvex-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  std::mt19937 random(1485);
  {
    std::ofstream stations(folder + "/stations.dat");
    for (int i = 1; i <= 499; ++i) {
      stations << io::fit("T" + io::format_integer(10000 + i, 5), 9)
               << io::format_fixed(1000 + 10.25 * i, 10, 2)
               << io::format_fixed(5000 - 3.5 * i, 10, 2) << "\n";
    }
    std::ofstream observations(folder + "/obs.dat");
    // The records name the last 100 stations of the table, so each search runs through most of it.
    for (int i = 0; i < 1000; ++i)
      observations << observation(random, 499 - int(random() % 100)) << "\n";
  }
  io::ScriptedInput keyboard{""};
  Discard screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  for (auto _ : state) {
    units.open(8, folder + "/stations.dat");
    units.open(9, folder + "/obs.dat");
    units.open(10, folder + "/edited.dat");
    stations::STAMAT(units, io::SCREEN, 8, 9, 10, 500);
    units.endfile(10);
    for (int32_t unit : {8, 9, 10}) units.close(unit);
  }
  // Records in the edited file: every one of the 1000 must have found its station.
  std::ifstream edited(folder + "/edited.dat");
  state.counters["written"] = double(
      std::count(std::istreambuf_iterator<char>(edited), std::istreambuf_iterator<char>(), '\n'));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Match1000RecordsWith499Stations)->Unit(benchmark::kMillisecond);

}  // namespace
