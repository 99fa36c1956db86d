// The LSCV pair sums. exp(-D^2 / 2h^2) is the square of exp(-D^2 / 4h^2), so a pair costs one
// exponential for both sums. The pairs i < j are taken by rows i in pieces of fixed size; each
// piece keeps its sums in eight lanes, and the pieces' sums are added in piece order, so a score
// has the same bits on any number of threads.
#include "kernel/bandwidth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/fast_exp.hpp"
#include "kernel/vector_loops.hpp"
#include "kernel/work_threads.hpp"

namespace quorvex::kernel {

namespace {

constexpr int64_t ROWS_A_PIECE = 16;
constexpr int LANES = 8;
constexpr int32_t SCAN_VALUES = 100;
constexpr double GOLDEN = 0.6180339887498949;  // (sqrt 5 - 1) / 2
constexpr double RELATIVE_WIDTH = 1e-6;

struct PairSums {
  double quarter = 0;  // sum over i < j of exp(-D^2 / 4h^2)
  double half = 0;     // sum over i < j of exp(-D^2 / 2h^2)
};

// The sums of the pairs (i, j), i in [first, last), j > i.
KERNEL_VECTOR_LOOPS
PairSums pair_sums(const double* X, const double* Y, int64_t n, int64_t first, int64_t last,
                   double scale) {
  double quarter[LANES] = {}, half[LANES] = {};
  for (int64_t i = first; i < last; ++i) {
    const double xi = X[i], yi = Y[i];
    int64_t j = i + 1;
    for (; j + LANES <= n; j += LANES) {
      for (int l = 0; l < LANES; ++l) {
        const double dx = X[j + l] - xi, dy = Y[j + l] - yi;
        const double e = exp_nonpositive(scale * (dx * dx + dy * dy));
        quarter[l] += e;
        half[l] += e * e;
      }
    }
    for (int l = 0; j < n; ++j, ++l) {
      const double dx = X[j] - xi, dy = Y[j] - yi;
      const double e = exp_nonpositive(scale * (dx * dx + dy * dy));
      quarter[l] += e;
      half[l] += e * e;
    }
  }
  PairSums sums;
  for (int l = 0; l < LANES; ++l) {
    sums.quarter += quarter[l];
    sums.half += half[l];
  }
  return sums;
}

}  // namespace

double reference_sigma(const Locations& locations, SigmaRule rule) {
  const int64_t n = locations.size();
  if (n < 2) return 0.0;
  auto variance = [n](const std::vector<double>& v) {
    double mean = 0;
    for (double value : v) mean += value;
    mean /= double(n);
    double sum = 0;
    for (double value : v) sum += (value - mean) * (value - mean);
    return sum / double(n - 1);
  };
  const double vx = variance(locations.x), vy = variance(locations.y);
  if (rule == SigmaRule::mean_sd) return (std::sqrt(vx) + std::sqrt(vy)) / 2.0;
  return std::sqrt((vx + vy) / 2.0);
}

double href(double sigma, int64_t n) {
  return sigma * std::pow(double(n), -1.0 / 6.0);
}

double lscv_score(const Locations& locations, double h, int32_t threads) {
  const int64_t n = locations.size();
  const double h2 = h * h;
  const int64_t pieces = (n + ROWS_A_PIECE - 1) / ROWS_A_PIECE;
  std::vector<PairSums> parts(static_cast<std::size_t>(pieces));
  share_out(pieces, threads, [&](int64_t piece) {
    const int64_t first = piece * ROWS_A_PIECE;
    parts[std::size_t(piece)] = pair_sums(locations.x.data(), locations.y.data(), n, first,
                                          std::min(n, first + ROWS_A_PIECE), -1.0 / (4.0 * h2));
  });
  double quarter = 0, half = 0;
  for (const PairSums& part : parts) {
    quarter += part.quarter;
    half += part.half;
  }
  // Each pair stands for (i, j) and (j, i).
  quarter *= 2;
  half *= 2;
  const double nd = double(n);
  const double pi = std::numbers::pi;
  return 1.0 / (4 * pi * h2 * nd) + quarter / (4 * pi * h2 * nd * nd) -
         2.0 / (nd * (nd - 1)) * half / (2 * pi * h2);
}

LscvResult lscv_search(const Locations& locations, double reference, int32_t threads) {
  LscvResult result;
  result.lowest = 0.1 * reference;
  result.highest = 2.0 * reference;
  const double step = (result.highest - result.lowest) / (SCAN_VALUES - 1);
  auto value = [&](int32_t k) {
    return k == SCAN_VALUES - 1 ? result.highest : result.lowest + k * step;
  };
  auto score = [&](double h) {
    ++result.scores;
    return lscv_score(locations, h, threads);
  };
  int32_t best = 0;
  double best_score = 0;
  for (int32_t k = 0; k < SCAN_VALUES; ++k) {
    const double s = score(value(k));
    if (k == 0 || s < best_score) {
      best = k;
      best_score = s;
    }
  }
  if (best == 0) {
    result.failed = true;
    result.h = reference;
    result.score = best_score;
    return result;
  }
  double lo = value(best - 1), hi = value(std::min(best + 1, SCAN_VALUES - 1));
  double x1 = hi - GOLDEN * (hi - lo), x2 = lo + GOLDEN * (hi - lo);
  double s1 = score(x1), s2 = score(x2);
  while (hi - lo > RELATIVE_WIDTH * (lo + hi) / 2) {
    if (s1 <= s2) {
      hi = x2;
      x2 = x1;
      s2 = s1;
      x1 = hi - GOLDEN * (hi - lo);
      s1 = score(x1);
    } else {
      lo = x1;
      x1 = x2;
      s1 = s2;
      x2 = lo + GOLDEN * (hi - lo);
      s2 = score(x2);
    }
  }
  result.h = s1 <= s2 ? x1 : x2;
  result.score = std::min(s1, s2);
  if (best_score < result.score) {
    // The scan's own best value lies in the bracket and was not bettered.
    result.h = value(best);
    result.score = best_score;
  }
  return result;
}

}  // namespace quorvex::kernel
