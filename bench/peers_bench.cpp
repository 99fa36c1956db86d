// The program's work beside the same work done by others, timed side by side in one run:
//
//   the HP-GL of 20,000 locations (a line plot and a symbol plot) beside a plain Python script
//   writing the same commands (bench/peers/hpgl_plot.py);
//   the convex polygon of 2000 locations beside shapely's hull (GEOS) of the same prebuilt
//   points (bench/peers/convex_hull.py);
//   the 95% ellipse of 2000 locations beside numpy's cov and det (bench/peers/ellipse.py).
//
// Each benchmark works in rounds: it times a batch of our runs, then runs the peer (which times
// itself, the median of its runs, without the start of the interpreter), and takes the ratio of
// the two, the peer's time / ours. A machine shared with other work changes speed from minute to
// minute, so both sides of a ratio are taken a moment apart and the median of the rounds'
// ratios is reported, with the medians of both sides, as counters (the Time column is ours).
// Where shapely or numpy is not installed the benchmark says so and is skipped. The peers run
// under QUORVEX_PYTHON, else /usr/bin/python3 (where the system's packages are), else python3.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "command/context.hpp"
#include "command/diagnostics.hpp"
#include "homerange/convex.hpp"
#include "homerange/ellipse.hpp"
#include "homerange/estimator.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "program/main_menu.hpp"
#include "program/run.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"
#include "support/memory_file_system.hpp"

namespace {

using namespace quorvex;
using Clock = std::chrono::steady_clock;

class Discard : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

std::string python() {
  if (const char* chosen = std::getenv("QUORVEX_PYTHON"); chosen != nullptr) return chosen;
  if (std::filesystem::exists("/usr/bin/python3")) return "/usr/bin/python3";
  return "python3";
}

// A folder of its own for the peer's files, removed when the benchmark ends.
struct PeerFolder {
  PeerFolder() {
    char pattern[] = "/tmp/quorvex-peer-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~PeerFolder() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// Runs a peer script of bench/peers with its arguments and returns the first line it printed
// ("" when it could not be run).
std::string run_peer(const std::string& script, const std::string& arguments) {
  const std::string command =
      python() + " " + QUORVEX_BENCH_PEERS + "/" + script + " " + arguments + " 2>&1";
  FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) return "";
  char line[512] = {};
  const bool got = std::fgets(line, sizeof line, output) != nullptr;
  pclose(output);
  std::string text = got ? line : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The peer's seconds of one run from the first word of its line; 0 when it printed none.
double peer_seconds(const std::string& peer_line) {
  std::istringstream words(peer_line);
  double peer = 0;
  return words >> peer && peer > 0 ? peer : 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

constexpr int ROUNDS = 7;

// The rounds: `ours(batch)` runs our side `batch` times and returns the seconds that took;
// `peer()` runs the peer and returns its line. Reports the medians of our time, the peer's time
// and their ratio, or skips with the peer's word.
template <typename Ours, typename Peer>
void side_by_side(benchmark::State& state, int batch, Ours ours, Peer peer,
                  const char* peer_unit_name) {
  std::vector<double> our_times, peer_times, ratios;
  for (auto _ : state) {
    for (int round = 0; round < ROUNDS; ++round) {
      const double our_seconds = ours(batch) / double(batch);
      const std::string line = peer();
      if (line.rfind("skip:", 0) == 0) {
        state.SkipWithError(line.c_str());
        return;
      }
      const double peer_time = peer_seconds(line);
      if (peer_time == 0) {
        state.SkipWithError(("the peer did not run: " + line).c_str());
        return;
      }
      our_times.push_back(our_seconds);
      peer_times.push_back(peer_time);
      ratios.push_back(peer_time / our_seconds);
    }
    state.SetIterationTime(median(our_times));
  }
  state.counters["ours_us"] = median(our_times) * 1e6;
  state.counters[std::string(peer_unit_name) + "_us"] = median(peer_times) * 1e6;
  state.counters["ratio"] = median(ratios);
}

// Seconds that `work` takes `batch` times.
template <typename Work>
double timed(int batch, Work work) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < batch; ++i) work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// 2000 locations round one activity centre, as the home range benchmarks use.
records::PointTable scattered_locations(int32_t count) {
  std::mt19937 random(4711);
  std::normal_distribution<float> scatter(0.0f, 250.0f);
  records::PointTable table;
  for (int32_t i = 1; i <= count; ++i) {
    table.at(i, 1) = 5000.0f + scatter(random);
    table.at(i, 2) = 3000.0f + scatter(random);
  }
  return table;
}

void write_points(const std::string& path, const records::PointTable& points, int32_t count) {
  std::ofstream out(path);
  out.precision(9);
  for (int32_t i = 1; i <= count; ++i) out << points.at(i, 1) << " " << points.at(i, 2) << "\n";
}

struct Console {
  io::ScriptedInput keyboard{""};
  Discard screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
};

constexpr int32_t HOME_LOCATIONS = 2000;

void BM_ConvexBesideGEOS(benchmark::State& state) {
  Console c;
  records::PointTable points = scattered_locations(HOME_LOCATIONS);
  records::CoordinateTable coordinates;
  int16_t NPER = 0;
  const PeerFolder folder;
  write_points(folder.file("points.txt"), points, HOME_LOCATIONS);
  side_by_side(
      state, 2000,
      [&](int batch) {
        return timed(batch, [&] {
          homerange::CONVEX(c.units, 0, io::SCREEN, points, HOME_LOCATIONS, coordinates, NPER);
          benchmark::DoNotOptimize(coordinates.x());
        });
      },
      [&] { return run_peer("convex_hull.py", folder.file("points.txt") + " 2000"); }, "geos");
  state.counters["corners"] = NPER;
}
BENCHMARK(BM_ConvexBesideGEOS)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

void BM_EllipseBesideNumpy(benchmark::State& state) {
  Console c;
  command::NoCommandInterpreter no_shell;
  command::Context context{c.units, no_shell, {}};
  screen::Screen picture;
  records::WorkTables tables;
  tables.points = scattered_locations(HOME_LOCATIONS);
  const records::PointTable& points = tables.points;
  const homerange::EstimatorInput input{.points = tables.points,
                                        .count = HOME_LOCATIONS,
                                        .meters_per_unit = 1.0f,
                                        .result_unit = 0,
                                        .diagnostics = command::diagnostics_of(context),
                                        .context = context,
                                        .tables = tables,
                                        .screen = picture};
  const PeerFolder folder;
  write_points(folder.file("points.txt"), points, HOME_LOCATIONS);
  side_by_side(
      state, 4000,
      [&](int batch) {
        return timed(batch, [&] {
          homerange::ELLIPS(input);
          benchmark::ClobberMemory();
        });
      },
      [&] { return run_peer("ellipse.py", folder.file("points.txt") + " 2000"); }, "numpy");
}
BENCHMARK(BM_EllipseBesideNumpy)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

// A wandering animal's 20,000 locations in metres (a correlated random walk about a den), as a
// location file of one segment.
std::string track_file() {
  constexpr int POINTS = 20000;
  std::mt19937 random(2024);
  std::normal_distribution<double> turn(0.0, 0.6);
  std::uniform_real_distribution<double> step(2.0, 25.0);
  std::string text =
      "@ TWENTY THOUSAND FIXES OF A COLLARED BADGER                                  .\n"
      " LOCATIONS ANIMAL   1\n TYPE     A\n" +
      std::to_string(POINTS) + "\n";
  double x = 400.0, y = 300.0, heading = 0.0;
  for (int i = 0; i < POINTS; ++i) {
    heading += turn(random);
    const double length = step(random);
    x += length * std::cos(heading);
    y += length * std::sin(heading);
    if (std::abs(x - 400.0) > 500.0 || std::abs(y - 300.0) > 400.0) {
      heading = std::atan2(300.0 - y, 400.0 - x);
    }
    char line[40];
    std::snprintf(line, sizeof line, "%12.3f%12.3f\n", x + 512000.0, y + 5234000.0);
    text += line;
  }
  return text;
}

// The plot menu as a user drives it: no plotter for the screen at the first entry, then the
// plot file with any HP-GL plotter, the scale from the data, a line plot and a symbol plot.
constexpr const char* PLOT_SESSION =
    "\nplot\n4\noutput track.plt\n3\ninput track.loc; autoscale; plotline\nplotsymbol\n"
    "return\nreturn\n";

void BM_HpglOf20000LocationsBesideScript(benchmark::State& state) {
  const std::string track = track_file();
  std::string plot;
  const PeerFolder folder;
  std::ofstream(folder.file("track.loc")) << track;
  double script_bytes = 0;
  side_by_side(
      state, 5,
      [&](int batch) {
        double seconds = 0;
        for (int i = 0; i < batch; ++i) {
          io::MemoryFileSystem disk;
          disk.put("TRACK.LOC", track);
          io::ScriptedInput keyboard(PLOT_SESSION);
          Discard screen;
          command::NoCommandInterpreter interpreter;
          seconds += timed(1, [&] {
            program::Run run(keyboard, screen, interpreter, {}, disk);
            program::main_program(run);
          });
          disk.get("track.plt", plot);
        }
        return seconds;
      },
      [&] {
        const std::string line = run_peer(
            "hpgl_plot.py", folder.file("track.loc") + " " + folder.file("track.plt") + " 3");
        std::istringstream words(line);
        double seconds = 0;
        words >> seconds >> script_bytes;
        return line;
      },
      "script");
  state.counters["plot_bytes"] = double(plot.size());
  state.counters["script_bytes"] = script_bytes;
}
BENCHMARK(BM_HpglOf20000LocationsBesideScript)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
