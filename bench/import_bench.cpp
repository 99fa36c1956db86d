// quorvex-import on one million fixes of 20 animals (a season of 10-minute fixes): reading the
// CSV, sorting by animal and time, projecting to UTM and writing the 20 location files, all on a
// disk held in memory.
#if __has_include(<proj.h>) && __has_include(<zlib.h>)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "import/import_run.hpp"
#include "import/timestamp.hpp"
#include "support/memory_file_system.hpp"

namespace {

std::string million_fixes() {
  std::string text =
      "event-id,visible,timestamp,location-long,location-lat,tag-local-identifier,"
      "individual-local-identifier\n";
  text.reserve(72u << 20);
  char row[160];
  uint32_t random = 12345;
  auto next = [&] {
    random = random * 1664525u + 1013904223u;
    return double(random >> 8) / double(1 << 24);
  };
  for (int i = 0; i < 1000000; ++i) {
    const int animal = i % 20;
    const int64_t seconds = 1714521600 + int64_t(i / 20) * 600;
    const quorvex::importer::LocalTime t = quorvex::importer::local_time(seconds, 0);
    std::snprintf(row, sizeof row,
                  "%d,true,%04lld-%02d-%02d %02d:%02d:%02d.000,%.7f,%.7f,T%d,animal-%02d\n", i,
                  (long long)t.year, t.month, t.day, t.hour, t.minute, t.second,
                  15.0 + animal * 0.01 + next() * 0.05, 47.0 + next() * 0.05, animal, animal);
    text += row;
  }
  return text;
}

void BM_ImportMillionFixes(benchmark::State& state) {
  const std::string csv = million_fixes();
  for (auto _ : state) {
    quorvex::io::MemoryFileSystem disk;
    disk.put("fixes.csv", csv);
    std::ostringstream out, err;
    const int status = quorvex::importer::run_import({"fixes.csv"}, disk, out, err);
    if (status != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(status);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ImportMillionFixes)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
