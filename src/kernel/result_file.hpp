// The kernel's outputs: result_records, a home range result file in the house's record
// conventions ("@" comment records with the run's settings and figures, then each isopleth's
// rings as plottable segments); grid_csv, the utilization distribution as CSV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/bandwidth.hpp"
#include "kernel/contour_rings.hpp"
#include "kernel/isopleths.hpp"
#include "kernel/options.hpp"

namespace quorvex::kernel {

// A segment's count record holds at most this many points.
constexpr std::size_t MOST_RING_POINTS = 32767;

struct Level {
  Isopleth isopleth;
  std::vector<Ring> rings;
  double polygon_area = 0;  // the outer rings' areas less the holes', square units
};

struct Estimate {
  std::string input, output;  // output "" for standard output
  double meters = 1;
  int64_t first = 0, last = 0;        // the points used, by position in the file
  std::vector<std::string> comments;  // of the location file
  int64_t n = 0;
  BandwidthMethod method = BandwidthMethod::href;
  SigmaRule sigma_rule = SigmaRule::root_mean_variance;
  double sigma = 0, reference = 0, h = 0;
  LscvResult lscv;  // with BandwidthMethod::lscv
  double extent = 1;
  Grid grid;  // its layout; the densities are not written
  std::vector<Level> levels;
};

// The comment records and segments of the estimate. Returns 0, or 1 with the reason in `why`
// when a ring has more corners than a segment can hold.
int result_records(const Estimate& estimate, std::string& text, std::string& why);

// One row per cell, from the top row down and left to right in a row (as a raster is read):
// X, Y (the cell centre), DENSITY and VOLUME_RANK_PERCENT.
std::string grid_csv(const Grid& grid, const std::vector<double>& ranks);

// The comment record of an isopleth's figure, shared with the readers of the file: "@ KERNEL
// LEVEL", the percent (I4) and the label ("DENSITY =", ...).
std::string level_label(int32_t percent, const char* label);

}  // namespace quorvex::kernel
