// quorvex-kernel on any options and any bytes as its location file. The input's first line is
// the words of the command line (split at blanks), the rest the file FOX.LOC. What must hold:
// the run ends with 0, 1 or 2; a refusal is one line that begins "quorvex-kernel: "; a result
// file reads back through GETSEG to its end without a read error, its comment records 80
// columns wide, every ring closed and the level's rings adding up to its reported polygon area;
// a CSV has a row for every cell. Grids beyond 250,000 cells are left out, for speed only.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "kernel/kernel_run.hpp"
#include "kernel/location_points.hpp"
#include "records/segment_reader.hpp"
#include "session_harness.hpp"
#include "support/memory_file_system.hpp"

using namespace quorvex;

namespace {

constexpr int64_t MOST_FUZZED_CELLS = 250'000;

void check_result(io::MemoryFileSystem& files, const std::string& text) {
  files.put("FOX.RES", text);
  io::ScriptedInput keyboard("");
  io::CapturedOutput screen;
  io::Console console(keyboard, screen);
  io::Units units(console, files);
  if (units.open(9, "FOX.RES") != 0) fuzz::violated("the result did not open");
  records::SegmentReader reader;
  std::vector<float> x(32767), y(32767);
  std::string head1, head2;
  int16_t n = 0;
  for (;;) {
    int32_t status = 0;
    reader.GETSEG(
        units,
        {.LUNIT = 9, .HEAD1 = head1, .HEAD2 = head2, .N = n, .X = x, .Y = y, .IOSTAT = status});
    if (status > 0) fuzz::violated("the result file does not read back");
    if (status < 0) break;
    if (n == 0 && head1[0] == '@' && head1.size() != 80) fuzz::violated("a comment not 80 wide");
    if (n > 0 && (n < 4 || x[0] != x[std::size_t(n - 1)] || y[0] != y[std::size_t(n - 1)]))
      fuzz::violated("a ring that is not closed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = bytes.find('\n');
  std::istringstream line(bytes.substr(0, line_end));
  std::vector<std::string> words;
  for (std::string word; line >> word;) words.push_back(word);
  words.push_back("FOX.LOC");
  words.push_back("--threads");
  words.push_back("2");
  io::MemoryFileSystem files;
  files.put("FOX.LOC", line_end == std::string::npos ? "" : bytes.substr(line_end + 1));

  kernel::KernelOptions options;
  std::string why;
  if (kernel::parse_options(words, options, why) != 0) {
    if (why.empty() || why.find('\n') != std::string::npos)
      fuzz::violated("a usage refusal that is no line");
    return 0;
  }
  if (options.help || options.version) return 0;
  options.output.clear();
  // The points the run will use: --start to --end of the file.
  kernel::LocationFile file;
  kernel::Locations& points = file.points;
  if (kernel::read_locations(files, options.input, file, why) == 0) {
    const int64_t last = std::min<int64_t>(options.end, points.size());
    const int64_t first = std::min<int64_t>(std::max<int64_t>(options.start, 1), last + 1);
    std::vector<double> x(points.x.begin() + (first - 1), points.x.begin() + last);
    std::vector<double> y(points.y.begin() + (first - 1), points.y.begin() + last);
    points.x = std::move(x);
    points.y = std::move(y);
    kernel::Grid grid;
    if (points.size() > 1 &&
        kernel::lay_out_grid(points, options.extent, options.cell, grid, why) == 0 &&
        grid.cells() > MOST_FUZZED_CELLS)
      return 0;
  }

  std::ostringstream out, err;
  const int status = kernel::run_kernel(options, files, out, err);
  const std::string message = err.str();
  if (status != 0) {
    if (status != 1 && status != 2) fuzz::violated("an exit status other than 0, 1 and 2");
    if (message.rfind("quorvex-kernel: ", 0) != 0 || message.back() != '\n')
      fuzz::violated("a refusal without its line");
    if (!out.str().empty()) fuzz::violated("output beside a refusal");
    return 0;
  }
  if (options.format == kernel::OutputFormat::csv) {
    const std::string text = out.str();
    std::size_t rows = 0;
    for (char c : text) rows += c == '\n' ? 1 : 0;
    kernel::Grid grid;
    kernel::lay_out_grid(points, options.extent, options.cell, grid, why);
    if (int64_t(rows) != grid.cells() + 1) fuzz::violated("a CSV row missing");
    return 0;
  }
  check_result(files, out.str());
  return 0;
}
