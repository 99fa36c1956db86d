// quorvex-locate's estimator over 1,000 groups of 3 to 8 bearings, each taken from stations a
// few kilometres round an animal with errors of a few degrees: the maximum-likelihood fix, kappa
// from the residuals and the 95 % ellipse of every group.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "locate/locate_run.hpp"

namespace {

using namespace quorvex;

std::vector<std::vector<triangulation::SelectedObservation>> groups() {
  std::mt19937 random(1981);
  std::uniform_real_distribution<double> place(-3000, 3000), error(-4, 4);
  std::uniform_int_distribution<int> size(3, 8);
  std::vector<std::vector<triangulation::SelectedObservation>> all;
  while (all.size() < 1000) {
    const double ax = 550000 + place(random), ay = 2810000 + place(random);
    std::vector<triangulation::SelectedObservation> group;
    for (int n = size(random); n > 0; --n) {
      triangulation::SelectedObservation b;
      b.X = float(ax + place(random));
      b.Y = float(ay + place(random));
      double bearing = std::atan2(ax - b.X, ay - b.Y) * 180 / std::numbers::pi + error(random);
      b.BEARING = float(bearing < 0 ? bearing + 360 : bearing);
      group.push_back(b);
    }
    all.push_back(group);
  }
  return all;
}

void locate_groups(benchmark::State& state) {
  const auto all = groups();
  const locate::LocateSettings settings;
  int64_t fixed = 0;
  for (auto _ : state) {
    for (const auto& group : all) {
      locate::Location location;
      bool too_large = false;
      fixed += locate::locate_group(group, settings, location, too_large).empty() ? 1 : 0;
      benchmark::DoNotOptimize(location);
    }
  }
  state.counters["fixes"] = benchmark::Counter(double(fixed) / double(state.iterations()));
}
BENCHMARK(locate_groups)->Unit(benchmark::kMillisecond);

}  // namespace
