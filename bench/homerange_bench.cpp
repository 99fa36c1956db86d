// The convex polygon and the 95% ellipse over a full point table (2000 locations scattered
// round one activity centre), and the ordering by distance that a percentage below 100 needs.
#include <benchmark/benchmark.h>

#include <random>
#include <string_view>
#include <vector>

#include "command/context.hpp"
#include "command/diagnostics.hpp"
#include "homerange/center.hpp"
#include "homerange/convex.hpp"
#include "homerange/ellipse.hpp"
#include "homerange/estimator.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"

namespace {

using namespace quorvex;

constexpr int32_t ROWS = 2001;
constexpr int32_t LOCATIONS = 2000;

class DiscardScreen : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

records::PointTable scattered_locations() {
  std::mt19937 random(4711);
  std::normal_distribution<float> scatter(0.0f, 250.0f);
  records::PointTable table(ROWS);
  for (int32_t i = 1; i <= LOCATIONS; ++i) {
    table.at(i, 1) = 5000.0f + scatter(random);
    table.at(i, 2) = 3000.0f + scatter(random);
  }
  return table;
}

// The console, the context and the work tables with the scattered locations; input() is what the
// menu hands an estimator over them, with no result file.
struct Estimate {
  io::ScriptedInput keyboard{""};
  DiscardScreen screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  command::NoCommandInterpreter no_shell;
  command::Context context{units, no_shell, {}};
  screen::Screen picture;
  records::WorkTables tables{scattered_locations(), records::CoordinateTable(ROWS)};

  homerange::EstimatorInput input() {
    return {.points = tables.points,
            .count = LOCATIONS,
            .meters_per_unit = 1.0f,
            .result_unit = 0,
            .diagnostics = command::diagnostics_of(context),
            .context = context,
            .tables = tables,
            .screen = picture};
  }
};

void BM_ConvexPolygon(benchmark::State& state) {
  Estimate e;
  const homerange::EstimatorInput input = e.input();
  for (auto _ : state) {
    homerange::HOME(input);
    benchmark::DoNotOptimize(e.tables.coordinates.x());
  }
}
BENCHMARK(BM_ConvexPolygon)->Unit(benchmark::kMicrosecond);

void BM_Ellipse(benchmark::State& state) {
  Estimate e;
  const homerange::EstimatorInput input = e.input();
  for (auto _ : state) {
    homerange::ELLIPS(input);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ellipse)->Unit(benchmark::kMicrosecond);

void BM_DistanceOrder(benchmark::State& state) {
  const records::PointTable scattered = scattered_locations();
  for (auto _ : state) {
    state.PauseTiming();
    records::PointTable points = scattered;
    state.ResumeTiming();
    homerange::DSTSRT(points, LOCATIONS, 5000.0f, 3000.0f);
    benchmark::DoNotOptimize(points.at(1, 3));
  }
}
BENCHMARK(BM_DistanceOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
