// run_kernel: one run of quorvex-kernel, from its options to its output, on a file system that
// tests can make fail.
#pragma once

#include <ostream>

#include "io/file_system.hpp"
#include "kernel/options.hpp"
#include "kernel/result_file.hpp"

namespace quorvex::kernel {

// What isopleths_of works out: the bandwidth, the grid's lay-out (as lay_out_grid takes it),
// the isopleth levels and whether each level's rings are traced.
struct IsoplethRequest {
  double h = 0;                 // the bandwidth, in coordinate units
  double extent = 1;            // the bounding box widened by this times its longer side
  double cell = 0;              // the cell width; 0: the widened box's longer side / 200
  std::vector<int32_t> levels;  // percents, ascending
  bool rings = false;
  int32_t threads = 0;  // 0: every core
};

// The grid of `points` at the request's bandwidth (lay_out_grid, evaluate_density) and its
// isopleths at the request's levels, each with its rings when asked for. Returns 0, or 1 with
// the reason in `why`.
int isopleths_of(const Locations& points, const IsoplethRequest& request, Grid& grid,
                 std::vector<Level>& found, std::string& why);

// Works out the estimate of `options.input`: reads the points, selects --start to --end,
// finds the bandwidth, fills the grid and traces the isopleths. `grid` keeps the densities.
// Returns 0; 1 with "NAME: why" in `error` for a bad file or data that give no home range;
// 2 with a reason for usage the data refuse. Notes (LSCV failing, a region at the grid's edge)
// go to `notes`, one line each.
int estimate_home_range(const KernelOptions& options, io::FileSystem& system, Estimate& estimate,
                        std::vector<std::string>& notes, std::string& error);

// The whole run: the estimate, then the result file or the CSV to --output (whole or not at
// all; never onto the location file) or to `out`. Messages go to `err` as
// "quorvex-kernel: ..." lines. Returns the exit status: 0 done, 1 bad data, 2 bad usage.
int run_kernel(const KernelOptions& options, io::FileSystem& system, std::ostream& out,
               std::ostream& err);

}  // namespace quorvex::kernel
