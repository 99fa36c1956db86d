// The harmonic-mean grid pass at its largest: 2000 locations under 30 divisions, 961
// intersections, nearly two million distances. The in-order loop, one intersection after the
// other, is timed beside the grid pass that HARMON runs, which must give the same bits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <string_view>

#include "command/context.hpp"
#include "command/workers.hpp"
#include "harmonic/grid.hpp"
#include "harmonic/grid_pass.hpp"
#include "harmonic/harmonic_mean.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"
#include "support/memory_file_system.hpp"

namespace {

using namespace quorvex;

constexpr int32_t LOCATIONS = 2000;
constexpr int16_t DIVISIONS = 30;

// Two activity centres in UTM metres, and the grid HARMON lays over them: the side twice the
// larger range, a quarter of it outside the extent, MD a 25th of the side.
struct Study {
  records::PointTable points;
  harmonic::Grid grid;

  Study() {
    std::mt19937 random(4711);
    std::normal_distribution<float> scatter(0.0f, 250.0f);
    float XMIN = 1e8f, YMIN = 1e8f, XMAX = 0, YMAX = 0;
    for (int32_t k = 1; k <= LOCATIONS; ++k) {
      const float east = k % 3 == 0 ? 1500.0f : 0.0f;
      points.at(k, 1) = 512000.0f + east + scatter(random);
      points.at(k, 2) = 5234000.0f + scatter(random);
      XMIN = std::min(XMIN, points.at(k, 1)), XMAX = std::max(XMAX, points.at(k, 1));
      YMIN = std::min(YMIN, points.at(k, 2)), YMAX = std::max(YMAX, points.at(k, 2));
    }
    grid.NDIV = DIVISIONS;
    grid.L = 2 * std::max(XMAX - XMIN, YMAX - YMIN);
    grid.XLO = XMIN - grid.L / 4;
    grid.YLO = YMIN - grid.L / 4;
    grid.DX = grid.DY = grid.L / float(DIVISIONS);
    grid.MD = grid.L / 25;
  }
};

// The sum as HARMON states it, one intersection after the other.
void in_order_grid_pass(harmonic::Grid& grid, const records::PointTable& points, int32_t N) {
  for (int32_t i = 0; i <= grid.NDIV; ++i) {
    grid.GX[std::size_t(i)] = float(double(grid.XLO) + double(i) * double(grid.DX));
    grid.GY[std::size_t(i)] = float(double(grid.YLO) + double(i) * double(grid.DY));
  }
  const double MD = grid.MD;
  for (int32_t i = 0; i <= grid.NDIV; ++i) {
    for (int32_t j = 0; j <= grid.NDIV; ++j) {
      const double gx = grid.GX[std::size_t(i)], gy = grid.GY[std::size_t(j)];
      double S = 0.0;
      for (int32_t k = 1; k <= N; ++k) {
        const double dx = double(points.at(k, 1)) - gx, dy = double(points.at(k, 2)) - gy;
        S += 1.0 / std::max(std::sqrt(dx * dx + dy * dy), MD);
      }
      grid.H[std::size_t(i)][std::size_t(j)] = float(double(N) / S);
    }
  }
}

void BM_GridPassInOrder(benchmark::State& state) {
  Study study;
  for (auto _ : state) {
    in_order_grid_pass(study.grid, study.points, LOCATIONS);
    benchmark::DoNotOptimize(study.grid.H);
  }
}
BENCHMARK(BM_GridPassInOrder)->Unit(benchmark::kMillisecond);

// The pass as a run makes it: on the run's waiting threads.
void BM_GridPass(benchmark::State& state) {
  Study study;
  command::Workers workers;
  for (auto _ : state) {
    harmonic::grid_pass(study.grid, study.points, LOCATIONS, &workers);
    benchmark::DoNotOptimize(study.grid.H);
  }
  // Said once more here, where the time is: the fast pass gives the in-order bits.
  harmonic::Grid in_order = study.grid;
  in_order_grid_pass(in_order, study.points, LOCATIONS);
  if (in_order.H != study.grid.H) state.SkipWithError("the grid differs from the in-order sum");
}
BENCHMARK(BM_GridPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pass starting threads of its own, as a pass without the run's threads does.
void BM_GridPassOwnThreads(benchmark::State& state) {
  Study study;
  for (auto _ : state) {
    harmonic::grid_pass(study.grid, study.points, LOCATIONS);
    benchmark::DoNotOptimize(study.grid.H);
  }
}
BENCHMARK(BM_GridPassOwnThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

class Discard : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

// HARMONIC's whole run as the home range menu makes it, on the run's threads: the questions (30
// divisions, the default distance, the 50, 80 and 95 % contours), the grid, the location values
// and their order, the contours drawn on the screen and their areas written to the result file.
void BM_HarmonicRun(benchmark::State& state) {
  const Study study;
  command::Workers workers;
  screen::Screen screen;
  for (auto _ : state) {
    state.PauseTiming();
    records::PointTable points = study.points;
    io::MemoryFileSystem disk;
    io::ScriptedInput keyboard("n\n30\nd\n50\n80\n95\n\n\n\n\n");
    Discard shown;
    io::Console console(keyboard, shown);
    io::Units units(console, disk);
    command::NoCommandInterpreter no_shell;
    command::Context context{units, no_shell, {}};
    context.workers = &workers;
    units.open(10, "HARMONIC.RES", io::OpenMode::replace);
    state.ResumeTiming();
    harmonic::HARMON(context, screen, points, LOCATIONS, 1.0f, 10);
    units.close(10);
    state.PauseTiming();
    std::string result;
    disk.get("HARMONIC.RES", result);
    state.counters["result_records"] = double(std::count(result.begin(), result.end(), '\n'));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HarmonicRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
