// The line plot at its heaviest: 20,000 locations of a wandering animal drawn as one dashed line
// through the clipper (PLTCLP), the dash pattern (PLTDSH) and the HP 7475A plotter layer into a
// plot file, from the plotter selection to the end of the plot (the file replaced on the disk).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "plot/clipped_line.hpp"
#include "plot/dashed_line.hpp"
#include "plot/parameter_block.hpp"
#include "plotter/plotter.hpp"

namespace {

using namespace quorvex;

constexpr int32_t PLOT_UNIT = 50;
constexpr int POINTS = 20000;

class Discard : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

void BM_DashedLinePlotOf20000Points(benchmark::State& state) {
  char pattern[] = "/tmp/quorvex-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string plot_file = folder + "/track.hgl";
  // Locations in metres around a den, a correlated random walk that leaves the 800 x 600 m
  // window now and then, so the clipper has lines that leave and enter it.
  std::mt19937 random(2024);
  std::normal_distribution<float> turn(0.0f, 0.6f);
  std::uniform_real_distribution<float> step(2.0f, 25.0f);
  std::vector<float> X(POINTS), Y(POINTS);
  float x = 400.0f, y = 300.0f, heading = 0.0f;
  for (int i = 0; i < POINTS; ++i) {
    heading += turn(random);
    const float length = step(random);
    x += length * std::cos(heading);
    y += length * std::sin(heading);
    // Pulled back toward the den when far out.
    if (std::abs(x - 400.0f) > 500.0f || std::abs(y - 300.0f) > 400.0f) {
      heading = std::atan2(300.0f - y, 400.0f - x);
    }
    X[std::size_t(i)] = x;
    Y[std::size_t(i)] = y;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    io::ScriptedInput keyboard("1\n");
    Discard screen;
    io::Console console(keyboard, screen);
    io::Units units(console);
    plotter::Plotter plotter(units);
    plot::ParameterBlock block(units, plotter);
    plot::DashedLine dashes(block, plotter);
    plot::ClippedLine clip(units, block, dashes);
    if (units.open(PLOT_UNIT, plot_file, io::OpenMode::replace) != 0) {
      state.SkipWithError("cannot open the plot file");
      break;
    }
    plotter.PLOTS(0, 0, 0, PLOT_UNIT);
    block.SETPRM("SCALE 100 XMAX 8 YMAX 6 NP 2 P1 10 P2 5 NSYSCL 10", 0);
    plotter.PLTBEG();
    plotter.PLTPEN(1);
    plotter.PLTMOV(0.25f, 0.25f, -3);
    plotter.PLTFLS();
    clip.PLTCLP(X.data(), Y.data(), POINTS, 0.0f, 0.0f);
    plotter.PLTDLY(0);
    plotter.PLTFLS();
    plotter.PLTMOV(0.0f, 0.0f, plotter::END_OF_PLOT);
    bytes = std::size_t(std::filesystem::file_size(plot_file));
  }
  state.counters["plot_file_bytes"] = double(bytes);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DashedLinePlotOf20000Points)->Unit(benchmark::kMillisecond);

}  // namespace
