/*
 * Computes three kinds of mean center, each axis on its own, and sorts locations by distance from
 * a given point. The center functions only read the table, while DSTSRT overwrites value 3 and
 * reorders the rows.
 */
#include "homerange/center.hpp"

#include <cmath>
#include <utility>

#include "records/point_table.hpp"

namespace quorvex::homerange {

void CENAVG(const records::PointTable& points, int32_t N, float& XC, float& YC) {
  double sx = 0.0, sy = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    sx += points.at(i, 1);
    sy += points.at(i, 2);
  }
  XC = float(sx / N);
  YC = float(sy / N);
}

bool CENGEO(const records::PointTable& points, int32_t N, float& XC, float& YC) {
  double sx = 0.0, sy = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    double x = points.at(i, 1), y = points.at(i, 2);
    // Written as negated comparisons so that a coordinate that is not a number is refused too.
    if (!(x > 0.0) || !(y > 0.0)) return false;
    sx += std::log(x);
    sy += std::log(y);
  }
  XC = float(std::exp(sx / N));
  YC = float(std::exp(sy / N));
  return true;
}

bool CENHAR(const records::PointTable& points, int32_t N, float& XC, float& YC) {
  double sx = 0.0, sy = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    double x = points.at(i, 1), y = points.at(i, 2);
    if (x == 0.0 || y == 0.0) return false;
    sx += 1.0 / x;
    sy += 1.0 / y;
  }
  // Coordinates of both signs can cancel: the mean of the inverses is then zero and has no
  // inverse either.
  if (sx == 0.0 || sy == 0.0) return false;
  // For X values 2 and 6 the inverses add up to 2/3, which gives 2 * 1.5 = 3.
  XC = float(N * (1.0 / sx));
  YC = float(N * (1.0 / sy));
  return true;
}

void DSTSRT(records::PointTable& points, int32_t N, float XC, float YC) {
  if (N < 2) return;
  for (int32_t i = 1; i <= N; ++i) {
    double dx = double(XC) - points.at(i, 1);
    double dy = double(YC) - points.at(i, 2);
    points.at(i, 3) = float(std::sqrt(dx * dx + dy * dy));
  }
  auto exchange = [&points](int32_t a, int32_t b) {
    for (int32_t v = 1; v <= 3; ++v) std::swap(points.at(a, v), points.at(b, v));
  };
  // Finds the first power of two above N. For N = 10 that is 16, and the increments run 7, 3, 1.
  int32_t m = 1;
  while (m <= N) m *= 2;
  for (m = (m - 1) / 2; m > 0; m = (m - 1) / 2) {
    for (int32_t j = 1; j <= N - m; ++j) {
      for (int32_t i = j; i >= 1; i -= m) {
        int32_t l = i + m;
        // The rows below at this increment are already in order, so the first pair that needs no
        // exchange ends the walk.
        if (!(points.at(l, 3) < points.at(i, 3))) break;
        exchange(i, l);
      }
    }
  }
}

}  // namespace quorvex::homerange
