// The minimum concave polygons over a full point table: 2000 clustered locations, connected at
// a quarter of the range length (the usual advice) and at a fortieth (many small polygons).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "command/context.hpp"
#include "command/diagnostics.hpp"
#include "homerange/concave.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"

namespace {

using namespace quorvex;

class Discard : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

// Five activity centres in a 2 by 2 km study area, 400 locations scattered round each.
records::PointTable clustered_locations(int32_t count) {
  std::mt19937 random(2000);
  std::uniform_real_distribution<float> centre(0.0f, 2000.0f);
  std::normal_distribution<float> scatter(0.0f, 120.0f);
  records::PointTable table;
  float cx = 0, cy = 0;
  for (int32_t i = 1; i <= count; ++i) {
    if ((i - 1) % 400 == 0) cx = centre(random), cy = centre(random);
    table.at(i, 1) = cx + scatter(random);
    table.at(i, 2) = cy + scatter(random);
  }
  return table;
}

double range_length(const records::PointTable& table, int32_t count) {
  double longest = 0.0;
  for (int32_t i = 1; i <= count; ++i)
    for (int32_t j = i + 1; j <= count; ++j)
      longest = std::max(longest, std::hypot(double(table.at(i, 1)) - table.at(j, 1),
                                             double(table.at(i, 2)) - table.at(j, 2)));
  return longest;
}

void BM_ConcavePolygons(benchmark::State& state) {
  const int32_t count = 2000;
  records::WorkTables tables;
  tables.points = clustered_locations(count);
  screen::Screen picture;
  std::string answer =
      std::to_string(range_length(tables.points, count) / double(state.range(0))) + "\n";
  for (auto _ : state) {
    io::ScriptedInput keyboard(answer);
    Discard screen;
    io::Console console(keyboard, screen);
    io::Units units(console);
    command::NoCommandInterpreter no_shell;
    command::Context context{units, no_shell, {}};
    // The result unit is left unconnected: the records are dropped, the tracing is timed.
    homerange::CONCAV({.points = tables.points,
                       .count = count,
                       .meters_per_unit = 1.0f,
                       .result_unit = 10,
                       .diagnostics = command::diagnostics_of(context),
                       .context = context,
                       .tables = tables,
                       .screen = picture});
    benchmark::DoNotOptimize(tables.coordinates.x());
  }
}
BENCHMARK(BM_ConcavePolygons)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
