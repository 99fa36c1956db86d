// The whole chain of a field study at full capacity, typed as a user types it: SORT of 1000 raw
// observation records, STATXY with the station file, TRIANGULATE of the animal's bearing pairs,
// HOME's convex polygon, concave polygons, 95% ellipse and harmonic mean (30 divisions) over
// 2000 locations, and a line plot and a symbol plot of those locations on an HP-GL file.
//
// The session runs in process on the in-memory file system (as the session fuzzers run it),
// in process on real files in a folder of its own, and as the quorvex program itself (started,
// fed the session on its standard input, waited for), each beside the same run of an empty
// session (the title screen and QUIT), so the figure to read is the ratio of the two.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "command/context.hpp"
#include "io/console.hpp"
#include "program/main_menu.hpp"
#include "program/run.hpp"
#include "support/memory_file_system.hpp"

extern char** environ;

namespace {

using namespace quorvex;

class Discard : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

constexpr double PI = 3.14159265358979323846;

struct Station {
  const char* name;
  double x, y;
};
constexpr Station STATIONS[] = {
    {"TOWER1", 5200.0, 4100.0}, {"RIDGE", 6900.0, 4600.0},  {"CREEK", 6100.0, 2600.0},
    {"MARSH", 4300.0, 2900.0},  {"KNOLL", 7600.0, 3100.0},  {"BLUFF", 5000.0, 5200.0},
    {"FORD", 7200.0, 5400.0},   {"SPRING", 4600.0, 2000.0}, {"GAP", 6400.0, 1700.0},
    {"PINE", 7900.0, 4200.0},
};

// The compass bearing from a station to a point, whole degrees (0 north, clockwise).
int bearing(const Station& from, double x, double y) {
  double degrees = std::atan2(x - from.x, y - from.y) * 180.0 / PI;
  if (degrees < 0) degrees += 360.0;
  return int(std::lround(degrees)) % 360;
}

// One raw field record: type, animal, station, time, bearing, month, day, year.
std::string raw_record(char type, int animal, const Station& station, int time, int degrees,
                       int month, int day) {
  char line[96];
  std::snprintf(line, sizeof line, "%c%3d %-6s%5d%4d%3d %2d %2d", type, animal, station.name, time,
                degrees, month, day, 88);
  return line;
}

// The files of the study: 500 pairs of bearings on animal A 1 from two stations a minute apart,
// written in no particular order; the station file; and a location file of 2000 locations of
// an animal about two activity centres (the home range input at its capacity).
std::vector<std::pair<std::string, std::string>> study_files() {
  std::mt19937 random(1988);
  std::normal_distribution<double> scatter(0.0, 160.0);
  std::vector<std::string> records;
  for (int pair = 0; pair < 500; ++pair) {
    const double cx = pair % 3 == 0 ? 6000.0 : 5600.0, cy = pair % 3 == 0 ? 3900.0 : 3500.0;
    const double x = cx + scatter(random), y = cy + scatter(random);
    const Station& first = STATIONS[std::size_t(pair) % 10];
    const Station& second = STATIONS[std::size_t(pair + 3) % 10];
    const int day = 1 + pair / 20, hour = 6 + pair % 20 / 2, minute = pair % 2 * 30;
    records.push_back(raw_record('A', 1, first, hour * 100 + minute, bearing(first, x, y), 1, day));
    records.push_back(
        raw_record('A', 1, second, hour * 100 + minute + 1, bearing(second, x, y), 1, day));
  }
  std::shuffle(records.begin(), records.end(), random);
  std::string raw;
  for (const std::string& record : records) raw += record + "\n";

  std::string stations;
  for (const Station& s : STATIONS) {
    char line[64];
    std::snprintf(line, sizeof line, "%-9s%10.1f%10.1f\n", s.name, s.x, s.y);
    stations += line;
  }

  std::string locations =
      "@ TWO THOUSAND FIXES OF A RED FOX, 1988                                       .\n"
      " LOCATIONS ANIMAL   1\n TYPE     A\n  2000\n";
  for (int k = 0; k < 2000; ++k) {
    const double cx = k % 3 == 0 ? 6000.0 : 5600.0, cy = k % 3 == 0 ? 3900.0 : 3500.0;
    char line[64];
    std::snprintf(line, sizeof line, "%12.3f%12.3f\n", cx + scatter(random), cy + scatter(random));
    locations += line;
  }
  return {{"RAW.DAT", raw}, {"STATIONS.DAT", stations}, {"RANGE.LOC", locations}};
}

// What the user types: each procedure in turn, each answer on its line.
constexpr const char* CHAIN_SESSION =
    "\n"
    "sort\nraw.dat\nsorted.dat\n\n"
    "statxy\nsorted.dat\nstations.dat\nstudy.dat\n\n"
    "triangulate\nanimal 1; type a; input study.dat; output located.dat; consecutive\n\n"
    "return\n"
    "home\ninput range.loc; output convex.res; convex\n\n"
    "output ellipse.res; 95\n\n"
    "output concave.res; concave\n250\n\n"
    "output harmonic.res; harmonic\nn\n30\nd\n50\n80\n95\n\n\n\n\n"
    "return\n"
    "plot\n4\noutput range.plt\n3\n"
    "input range.loc; autoscale; plotline\ninput range.loc; plotsymbol\n"
    "return\n"
    "return\n";

constexpr const char* EMPTY_SESSION = "\nreturn\n";

void run_in_memory(const std::vector<std::pair<std::string, std::string>>& files,
                   const char* typed) {
  io::MemoryFileSystem disk;
  for (const auto& [name, bytes] : files) disk.put(name, bytes);
  io::ScriptedInput keyboard(typed);
  Discard screen;
  command::NoCommandInterpreter interpreter;
  program::Run run(keyboard, screen, interpreter, {}, disk);
  program::main_program(run);
}

void BM_ChainInMemory(benchmark::State& state) {
  const auto files = study_files();
  for (auto _ : state) run_in_memory(files, CHAIN_SESSION);
}
BENCHMARK(BM_ChainInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptySessionInMemory(benchmark::State& state) {
  const auto files = study_files();
  for (auto _ : state) run_in_memory(files, EMPTY_SESSION);
}
BENCHMARK(BM_EmptySessionInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// A folder of its own with the study's files, the working folder while it lives.
struct StudyFolder {
  StudyFolder() : back(std::filesystem::current_path()) {
    char pattern[] = "/tmp/quorvex-bench-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::current_path(folder);
  }
  // QUORVEX_BENCH_KEEP set keeps the folder with the files of the last run, to look at.
  ~StudyFolder() {
    std::filesystem::current_path(back);
    if (std::getenv("QUORVEX_BENCH_KEEP") != nullptr) {
      std::fprintf(stderr, "kept %s\n", folder.c_str());
    } else {
      std::filesystem::remove_all(folder);
    }
  }
  void write_study(const std::vector<std::pair<std::string, std::string>>& files) const {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      std::filesystem::remove_all(entry);
    for (const auto& [name, bytes] : files) std::ofstream(name, std::ios::binary) << bytes;
  }
  std::filesystem::path back;
  std::string folder;
};

void chain_on_files(benchmark::State& state, const char* typed) {
  const auto files = study_files();
  const StudyFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder.write_study(files);
    state.ResumeTiming();
    io::ScriptedInput keyboard(typed);
    Discard screen;
    command::NoCommandInterpreter interpreter;
    program::Run run(keyboard, screen, interpreter, {});
    program::main_program(run);
  }
}

void BM_ChainOnFiles(benchmark::State& state) {
  chain_on_files(state, CHAIN_SESSION);
}
BENCHMARK(BM_ChainOnFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptySessionOnFiles(benchmark::State& state) {
  chain_on_files(state, EMPTY_SESSION);
}
BENCHMARK(BM_EmptySessionOnFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The quorvex program beside this benchmark program (build/quorvex).
std::string program_path() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "quorvex")
      .string();
}

// Starts the program in the study folder with `session` as its standard input and its output
// to /dev/null, and waits for it. False when it cannot be started or does not end well.
bool run_program(const std::string& program, const std::string& session) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, session.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t child = 0;
  const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status);
}

void chain_as_program(benchmark::State& state, const char* typed) {
  const std::string program = program_path();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError("build/quorvex is not built");
    return;
  }
  const auto files = study_files();
  const StudyFolder folder;
  const std::string session = folder.folder + "-session.txt";
  std::ofstream(session) << typed;
  for (auto _ : state) {
    state.PauseTiming();
    folder.write_study(files);
    state.ResumeTiming();
    if (!run_program(program, session)) {
      state.SkipWithError("quorvex did not run to its end");
      break;
    }
  }
  if (std::getenv("QUORVEX_BENCH_KEEP") == nullptr) std::filesystem::remove(session);
}

void BM_ChainAsProgram(benchmark::State& state) {
  chain_as_program(state, CHAIN_SESSION);
}
BENCHMARK(BM_ChainAsProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptySessionAsProgram(benchmark::State& state) {
  chain_as_program(state, EMPTY_SESSION);
}
BENCHMARK(BM_EmptySessionAsProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
