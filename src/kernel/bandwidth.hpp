// The bandwidth h of the kernel: href, the reference bandwidth of a bivariate normal
// distribution, and lscv_search, the h that minimises the least-squares cross-validation score.
#pragma once

#include <cstdint>

#include "kernel/density_grid.hpp"

namespace quorvex::kernel {

// sigma of the reference rule. root_mean_variance: sqrt((var X + var Y) / 2); mean_sd:
// (sd X + sd Y) / 2. Variances with divisor n - 1.
enum class SigmaRule { root_mean_variance, mean_sd };

// sigma of the locations by `rule` (0 for fewer than two locations).
double reference_sigma(const Locations& locations, SigmaRule rule);

// href = sigma n^(-1/6).
double href(double sigma, int64_t n);

// More locations than this are refused by LSCV: each score sums over every pair.
constexpr int64_t MOST_LSCV_LOCATIONS = 20'000;

// The exact LSCV score of the Gaussian kernel at h:
// CV(h) = 1/(4 pi h^2 n) + 1/(4 pi h^2 n^2) S(4 h^2) - 2/(n (n-1)) 1/(2 pi h^2) S(2 h^2),
// S(t) = sum over i != j of exp(-D_ij^2 / t). The pairs are spread over `threads` threads.
double lscv_score(const Locations& locations, double h, int32_t threads);

struct LscvResult {
  double h = 0;                    // the bandwidth found; href when the search failed
  double score = 0;                // CV(h) (at the lowest value tried when it failed)
  double lowest = 0, highest = 0;  // the range searched
  bool failed = false;  // the lowest value tried scored best: no minimum inside the range
  int32_t scores = 0;   // how many scores were worked out
};

// The scores at 100 evenly spaced values from 0.1 href to 2 href; the best of them is then
// refined by golden-section search between its neighbours to a relative width of 1e-6. When
// the lowest value scores best (LSCV fails so on repeated locations) the result is href, with
// `failed` set.
LscvResult lscv_search(const Locations& locations, double reference, int32_t threads);

}  // namespace quorvex::kernel
