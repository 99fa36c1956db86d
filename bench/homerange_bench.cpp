// The convex polygon and the 95% ellipse over a full point table (2000 locations scattered
// round one activity centre), and the ordering by distance that a percentage below 100 needs.
#include <benchmark/benchmark.h>

#include <random>
#include <string_view>
#include <vector>

#include "records/point_table.hpp"
#include "homerange/center.hpp"
#include "homerange/convex.hpp"
#include "homerange/ellipse.hpp"
#include "io/console.hpp"
#include "io/units.hpp"

namespace {

using namespace quorvex;

constexpr int32_t ROWS = 2001;
constexpr int32_t LOCATIONS = 2000;

class DiscardScreen : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

std::vector<float> scattered_locations() {
  std::mt19937 random(4711);
  std::normal_distribution<float> scatter(0.0f, 250.0f);
  std::vector<float> table(8 * ROWS);
  for (int32_t i = 1; i <= LOCATIONS; ++i) {
    records::point_value(table.data(), i, 1) = 5000.0f + scatter(random);
    records::point_value(table.data(), i, 2) = 3000.0f + scatter(random);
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
  std::vector<float> points = scattered_locations();
  std::vector<float> coordinates(2 * ROWS);
  for (auto _ : state) {
    homerange::HOME(c.units, 0, io::SCREEN, points.data(), LOCATIONS, 1.0f, coordinates.data(), ROWS, 0);
    benchmark::DoNotOptimize(coordinates.data());
  }
}
BENCHMARK(BM_ConvexPolygon)->Unit(benchmark::kMicrosecond);

void BM_Ellipse(benchmark::State& state) {
  Console c;
  std::vector<float> points = scattered_locations();
  for (auto _ : state) {
    homerange::ELLIPS(c.units, 0, io::SCREEN, points.data(), LOCATIONS, 1.0f, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ellipse)->Unit(benchmark::kMicrosecond);

void BM_DistanceOrder(benchmark::State& state) {
  const std::vector<float> scattered = scattered_locations();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<float> points = scattered;
    state.ResumeTiming();
    homerange::DSTSRT(points.data(), LOCATIONS, 5000.0f, 3000.0f);
    benchmark::DoNotOptimize(points.data());
  }
}
BENCHMARK(BM_DistanceOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
