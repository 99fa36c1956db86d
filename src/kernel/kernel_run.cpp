/*
 * Carries a run from the location file to the written output. run_kernel settles the output path,
 * has estimate_home_range fill an Estimate, then turns that into CSV or result text and writes it.
 * estimate_home_range selects the points and the bandwidth before it calls isopleths_of, which
 * needs both. Failures travel up as a status with a reason in a string, and only run_kernel
 * prints, putting the program's prefix before each message.
 */
#include "kernel/kernel_run.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "io/file_names.hpp"
#include "kernel/location_points.hpp"
#include "kernel/whole_file.hpp"
#include "kernel/work_threads.hpp"

namespace quorvex::kernel {

namespace {

constexpr int64_t FEWEST_POINTS = 5;

std::string percent_text(int32_t p) {
  return std::to_string(p) + " %";
}

std::string figure_text(double value) {
  std::array<char, 32> text{};
  auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

}  // namespace

int isopleths_of(const Locations& points, const IsoplethRequest& request, Grid& grid,
                 std::vector<Level>& found, std::string& why) {
  found.clear();
  if (lay_out_grid(points, request.extent, request.cell, grid, why) != 0) return 1;
  // The steps depend on each other: the densities need the cells laid out, and the order needs the
  // densities. One order serves every level.
  evaluate_density(points, request.h, request.threads, grid);
  const VolumeOrder order = order_by_density(grid);
  for (int32_t p : request.levels) {
    Level level;
    level.isopleth = find_isopleth(grid, order, p);
    if (request.rings) {
      level.rings = trace_rings(grid, level.isopleth.density);
      // Holes carry negative areas, so a plain sum takes them out: an outer ring of 100 with a
      // hole of -20 gives 80.
      for (const Ring& ring : level.rings) level.polygon_area += ring.area;
    }
    found.push_back(std::move(level));
  }
  return 0;
}

int estimate_home_range(const KernelOptions& options, io::FileSystem& system, Estimate& e,
                        std::vector<std::string>& notes, std::string& error) {
  e = Estimate{};
  const std::string& name = options.input;
  LocationFile file;
  if (read_locations(system, name, file, error) != 0) return 1;
  const int64_t count = file.points.size();
  if (count == 0) {
    error = name + ": no locations in the file";
    return 1;
  }
  // Points count from 1 and both ends are included; a start below 1 or an end past the file is
  // pulled back to the range that exists.
  const int64_t first = std::max<int64_t>(options.start, 1);
  const int64_t last = std::min<int64_t>(options.end, count);
  if (last < first) {
    error = name + ": --start " + std::to_string(options.start) + " is beyond the " +
            std::to_string(count) + " points of the file";
    return 1;
  }
  Locations& points = file.points;
  // The tail goes first, while last still counts from the file's first point. With start 3 and end
  // 8 of 10 points, indices 8 and 9 are dropped, then 0 and 1, which leaves 6. x and y must be cut
  // alike to stay paired.
  points.x.erase(points.x.begin() + last, points.x.end());
  points.y.erase(points.y.begin() + last, points.y.end());
  points.x.erase(points.x.begin(), points.x.begin() + (first - 1));
  points.y.erase(points.y.begin(), points.y.begin() + (first - 1));
  const int64_t n = points.size();
  if (n < FEWEST_POINTS) {
    error = name + ": " + std::to_string(n) + " points; a kernel home range needs at least " +
            std::to_string(FEWEST_POINTS);
    return 1;
  }
  const int32_t threads = options.threads > 0 ? options.threads : default_threads();

  e.input = name;
  e.output = options.output;
  e.meters = options.meters;
  e.first = first;
  e.last = last;
  e.comments = std::move(file.comments);
  e.n = n;
  e.method = options.method;
  e.sigma_rule = options.sigma;
  e.extent = options.extent;
  e.sigma = reference_sigma(points, options.sigma);
  // Written as a negation so that a NaN sigma is refused as well as 0.
  if (!(e.sigma > 0)) {
    error = name + ": all " + std::to_string(n) +
            " points are at one place (sigma 0): they spread over no area";
    return 1;
  }
  // Worked out for every method, since the LSCV search takes it as an input too.
  e.reference = href(e.sigma, n);
  switch (options.method) {
    case BandwidthMethod::href:
      e.h = e.reference;
      break;
    case BandwidthMethod::typed:
      e.h = options.typed_h;
      break;
    case BandwidthMethod::lscv:
      // Checked before the search starts, and returned as 2 because other options would let the
      // same data through.
      if (n > MOST_LSCV_LOCATIONS) {
        error = name + ": " + std::to_string(n) + " points; LSCV sums over every pair of points, " +
                "which takes too long above " + std::to_string(MOST_LSCV_LOCATIONS) +
                " (use --h href, or --start and --end)";
        return 2;
      }
      e.lscv = lscv_search(points, e.reference, threads);
      e.h = e.lscv.h;
      if (e.lscv.failed)
        notes.push_back(name + ": LSCV finds its lowest score at the lowest bandwidth tried (" +
                        figure_text(e.lscv.lowest) + "), as it does on repeated locations; href " +
                        figure_text(e.reference) + " is used");
      break;
  }

  std::string why;
  // Only the result format asks for rings; the CSV is made from the cells alone, so tracing is
  // skipped for it.
  const IsoplethRequest request{.h = e.h,
                                .extent = options.extent,
                                .cell = options.cell,
                                .levels = options.levels,
                                .rings = options.format == OutputFormat::result,
                                .threads = threads};
  if (isopleths_of(points, request, e.grid, e.levels, why) != 0) {
    error = name + ": " + why;
    return 1;
  }
  for (const Level& level : e.levels)
    if (level.isopleth.touches_edge)
      notes.push_back(name + ": the " + percent_text(level.isopleth.percent) +
                      " home range reaches the edge of the grid; give a larger --extent (now " +
                      figure_text(options.extent) + ")");
  return 0;
}

int run_kernel(const KernelOptions& options, io::FileSystem& system, std::ostream& out,
               std::ostream& err) {
  const std::string prefix = "quorvex-kernel: ";
  std::string output;
  if (!options.output.empty()) {
    // Both output checks come before the estimate, so a refused name costs no computation and the
    // location file is never overwritten.
    output = io::find_file(system, options.output);
    if (io::same_file(system, options.input, options.output)) {
      err << prefix << options.output << " is the location file being read; name another output\n";
      return 2;
    }
  }
  Estimate estimate;
  std::vector<std::string> notes;
  std::string error;
  if (int status = estimate_home_range(options, system, estimate, notes, error); status != 0) {
    err << prefix << error << "\n";
    return status;
  }
  for (const std::string& note : notes) err << prefix << note << "\n";

  std::string text;
  if (options.format == OutputFormat::csv) {
    // The cells are sorted again here because isopleths_of keeps its order to itself.
    text = grid_csv(estimate.grid, volume_ranks(estimate.grid, order_by_density(estimate.grid)));
  } else if (result_records(estimate, text, error) != 0) {
    err << prefix << options.input << ": " << error << "\n";
    return 1;
  }
  if (!output.empty()) {
    if (write_whole(system, output, text, error) != 0) {
      err << prefix << error << "\n";
      return 1;
    }
    return 0;
  }
  out << text;
  // Buffered text may fail only when it is pushed out, so the flush has to come before the
  // stream's state is tested.
  out.flush();
  if (!out) {
    err << prefix << "standard output cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace quorvex::kernel
