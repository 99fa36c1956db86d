// The convex polygon and the 95% ellipse over a full point table (2000 locations scattered
// round one activity centre), and the ordering by distance that a percentage below 100 needs.
#include <benchmark/benchmark.h>

#include <random>
#include <string_view>
#include <vector>

#include "homerange/center.hpp"
#include "homerange/convex.hpp"
#include "homerange/ellipse.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"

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

struct Console {
  io::ScriptedInput keyboard{""};
  DiscardScreen screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
};

void BM_ConvexPolygon(benchmark::State& state) {
  Console c;
  records::PointTable points = scattered_locations();
  records::CoordinateTable coordinates(ROWS);
  for (auto _ : state) {
    homerange::HOME(c.units, 0, io::SCREEN, points, LOCATIONS, 1.0f, coordinates, 0);
    benchmark::DoNotOptimize(coordinates.x());
  }
}
BENCHMARK(BM_ConvexPolygon)->Unit(benchmark::kMicrosecond);

void BM_Ellipse(benchmark::State& state) {
  Console c;
  records::PointTable points = scattered_locations();
  for (auto _ : state) {
    homerange::ELLIPS(c.units, 0, io::SCREEN, points, LOCATIONS, 1.0f, 0);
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
