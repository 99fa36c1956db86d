// What the line plot and the symbol plot share: the buffers a segment file is read into, batch
// by batch, and the counts a plot gives back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace quorvex::plot {

// The X and Y buffers of one batch of points; a batch holds at most as many points as the
// smaller of the two.
struct PointBuffers {
  std::span<float> X;
  std::span<float> Y;

  int32_t capacity() const { return int32_t(std::min(X.size(), Y.size())); }
};

// The end of a plot: IERR is GETSEG's last status (negative: the end of the file; positive: a
// read error), NPTS the number of points read.
struct PlotCounts {
  int32_t IERR = 0;
  int32_t NPTS = 0;
};

}  // namespace quorvex::plot
