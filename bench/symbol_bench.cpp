// The symbol plot at its heaviest: 20,000 locations of an animal that keeps coming back to a
// few favourite spots, read from a location file and drawn with ROTATE 45 (every symbol counted
// in its cell through the dictionary in the point table) into an HP 7475A plot file. Each
// symbol is drawn as a small square of pen moves, standing in for the stroke font.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "plot/clipped_line.hpp"
#include "plot/dashed_line.hpp"
#include "plot/parameter_block.hpp"
#include "plot/plot_devices.hpp"
#include "plot/symbol_plot.hpp"
#include "plot/text.hpp"
#include "plotter/plotter.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"
#include "screen/screen.hpp"

namespace {

using namespace quorvex;

constexpr int32_t PLOT_UNIT = 50;
constexpr int32_t DATUNIT = 9;
constexpr int POINTS = 20000;

class Discard : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

void BM_RotatedSymbolPlotOf20000Locations(benchmark::State& state) {
  char pattern[] = "/tmp/quorvex-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string plot_file = folder + "/symbols.hgl", data_file = folder + "/fixes.loc";
  // Half the fixes at one of 40 dens and resting sites (many in the same cell), half spread
  // over the 800 x 600 m window and a little beyond it.
  std::mt19937 random(2024);
  std::uniform_real_distribution<float> across(-50.0f, 850.0f), up(-50.0f, 650.0f);
  std::normal_distribution<float> near(0.0f, 3.0f);
  std::vector<std::pair<float, float>> sites(40);
  for (auto& site : sites) site = {across(random), up(random)};
  {
    std::ofstream out(data_file);
    out << "SYMBOL BENCH\nFIXES\n" << POINTS << "\n";
    for (int i = 0; i < POINTS; ++i) {
      if (i % 2 == 0) {
        const auto& site = sites[std::size_t(i / 2) % sites.size()];
        out << site.first + near(random) << " " << site.second + near(random) << "\n";
      } else {
        out << across(random) << " " << up(random) << "\n";
      }
    }
  }
  std::vector<float> X(2001), Y(2001);
  records::PointTable work;
  std::size_t bytes = 0;
  int32_t drawn_points = 0;
  for (auto _ : state) {
    io::ScriptedInput keyboard("1\n");
    Discard screen;
    io::Console console(keyboard, screen);
    io::Units units(console);
    plotter::Plotter plotter(units);
    plot::ParameterBlock block(units, plotter);
    plot::DashedLine dashes(block, plotter);
    plot::ClippedLine clip(units, block, dashes);
    screen::Screen picture;
    plot::Lettering lettering(units, block, plotter);
    plot::PlotDevices devices{plotter, block, dashes, clip, picture, lettering};
    records::SegmentReader reader;
    plot::Lettering& symbols = lettering;  // the stroke font's SYMBOL
    if (units.open(PLOT_UNIT, plot_file, io::OpenMode::replace) != 0 ||
        units.open(DATUNIT, data_file, io::OpenMode::in_place) != 0) {
      state.SkipWithError("cannot open the plot or location file");
      break;
    }
    plotter.PLOTS(0, 0, 0, PLOT_UNIT);
    block.SETPRM("SCALE 100 XMAX 8 YMAX 6 NSYSCL 100", 0);
    plot::PlotCounts counts;
    const int status = plot::PLTPTS({units, 0, 0}, devices, reader, symbols,
                                    {.DATUNIT = DATUNIT,
                                     .points = {X, Y},
                                     .WORK = work.storage(),
                                     .SYMTXT = "  3",
                                     .HEIGHT = 0.08f,
                                     .ROTATE = 45.0f,
                                     .MAXPTS = 8},
                                    counts);
    drawn_points = counts.NPTS;
    units.close(DATUNIT);
    plotter.PLTMOV(0.0f, 0.0f, plotter::END_OF_PLOT);
    if (status != 0) {
      state.SkipWithError("the cell dictionary failed");
      break;
    }
    bytes = std::size_t(std::filesystem::file_size(plot_file));
  }
  state.counters["points_read"] = double(drawn_points);
  state.counters["plot_file_bytes"] = double(bytes);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RotatedSymbolPlotOf20000Locations)->Unit(benchmark::kMillisecond);

}  // namespace
