// quorvex-kernel's sums: the utilization distribution of 2,000, 20,000 and 100,000 locations on
// the default grid (200 cells along the longer side) at href, and the whole LSCV search at
// 2,000 and 20,000 locations. The locations are the ones bench/peers/kernel_numpy.py makes, so
// its numpy evaluation of the same sum can be set beside these (bench/peers/kernel_side_by_side).
#include <benchmark/benchmark.h>

#include <cmath>

#include "kernel/bandwidth.hpp"
#include "kernel/density_grid.hpp"
#include "kernel/work_threads.hpp"

namespace {

using namespace quorvex::kernel;

// Two centres of activity and a spread between them, from a formula both sides share.
Locations study(int64_t n) {
  Locations p;
  for (int64_t i = 0; i < n; ++i) {
    const double a = std::fmod(double(i) * 0.7548776662466927, 1.0);
    const double b = std::fmod(double(i) * 0.5698402909980532, 1.0);
    const double den = i % 3 == 0 ? 400.0 : 0.0;
    p.x.push_back(5000 + den + 600 * a * b + 150 * std::sin(double(i)));
    p.y.push_back(3000 + den + 500 * b * b + 150 * std::cos(double(i) * 1.3));
  }
  return p;
}

void BM_KernelGrid(benchmark::State& state) {
  const Locations p = study(state.range(0));
  const double h = href(reference_sigma(p, SigmaRule::root_mean_variance), p.size());
  Grid grid;
  std::string why;
  lay_out_grid(p, 1.0, 0, grid, why);
  for (auto _ : state) {
    evaluate_density(p, h, default_threads(), grid);
    benchmark::DoNotOptimize(grid.density.data());
  }
  state.counters["cells"] = double(grid.cells());
  state.counters["threads"] = default_threads();
}
BENCHMARK(BM_KernelGrid)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_KernelLscvScore(benchmark::State& state) {
  const Locations p = study(state.range(0));
  const double h = href(reference_sigma(p, SigmaRule::root_mean_variance), p.size());
  for (auto _ : state) benchmark::DoNotOptimize(lscv_score(p, h, default_threads()));
}
BENCHMARK(BM_KernelLscvScore)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_KernelLscvSearch(benchmark::State& state) {
  const Locations p = study(state.range(0));
  const double reference = href(reference_sigma(p, SigmaRule::root_mean_variance), p.size());
  int32_t scores = 0;
  for (auto _ : state) scores = lscv_search(p, reference, default_threads()).scores;
  state.counters["scores"] = scores;
}
BENCHMARK(BM_KernelLscvSearch)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
