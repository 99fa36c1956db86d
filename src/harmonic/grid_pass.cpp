#include "harmonic/grid_pass.hpp"

#include <algorithm>
#include <cmath>

namespace quorvex::harmonic {

void grid_pass(Grid& grid, const records::PointTable& points, int32_t N) {
  for (int32_t i = 0; i <= grid.NDIV; ++i) {
    grid.GX[std::size_t(i)] = float(double(grid.XLO) + double(i) * double(grid.DX));
    grid.GY[std::size_t(i)] = float(double(grid.YLO) + double(i) * double(grid.DY));
  }
  const double MD = grid.MD;
  for (int32_t i = 0; i <= grid.NDIV; ++i) {
    const double gx = grid.GX[std::size_t(i)];
    for (int32_t j = 0; j <= grid.NDIV; ++j) {
      const double gy = grid.GY[std::size_t(j)];
      double S = 0.0;
      for (int32_t k = 1; k <= N; ++k) {
        const double dx = double(points.at(k, 1)) - gx, dy = double(points.at(k, 2)) - gy;
        S += 1.0 / std::max(std::sqrt(dx * dx + dy * dy), MD);
      }
      grid.H[std::size_t(i)][std::size_t(j)] = float(double(N) / S);
    }
  }
}

}  // namespace quorvex::harmonic
