#include "kernel/bandwidth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace quorvex::kernel {
namespace {

Locations six_points() {
  return {{0, 100, 0, 100, 50, 20}, {0, 0, 300, 300, 150, 80}};
}

// Both reference rules on a fixture worked by hand: sigma from the variances with divisor n - 1
// (2150 and 18816.67), h = sigma 6^(-1/6).
TEST(Href, BothSigmaRulesOnSixPoints) {
  const Locations points = six_points();
  const double root_mean_variance = reference_sigma(points, SigmaRule::root_mean_variance);
  const double mean_sd = reference_sigma(points, SigmaRule::mean_sd);
  EXPECT_NEAR(root_mean_variance, std::sqrt((2150.0 + 94083.333333333333 / 5) / 2), 1e-9);
  EXPECT_NEAR(href(root_mean_variance, 6), 75.9553, 5e-5);
  EXPECT_NEAR(href(mean_sd, 6), 68.0790, 5e-5);
}

// The score as its formula reads, pair by pair with the library's exp.
double brute_score(const Locations& p, double h) {
  const double n = double(p.size()), pi = std::numbers::pi;
  double s4 = 0, s2 = 0;
  for (int64_t i = 0; i < p.size(); ++i) {
    for (int64_t j = 0; j < p.size(); ++j) {
      if (i == j) continue;
      const double d2 = std::pow(p.x[std::size_t(i)] - p.x[std::size_t(j)], 2) +
                        std::pow(p.y[std::size_t(i)] - p.y[std::size_t(j)], 2);
      s4 += std::exp(-d2 / (4 * h * h));
      s2 += std::exp(-d2 / (2 * h * h));
    }
  }
  return 1 / (4 * pi * h * h * n) + s4 / (4 * pi * h * h * n * n) -
         2 / (n * (n - 1)) * s2 / (2 * pi * h * h);
}

Locations clusters(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> spread(0, 40);
  Locations p;
  for (int i = 0; i < count; ++i) {
    const double cx = (i % 3) * 400.0, cy = (i % 3 == 1) ? 300.0 : 0.0;
    p.x.push_back(cx + spread(random));
    p.y.push_back(cy + spread(random));
  }
  return p;
}

// The score equals the formula's pair sums, and its bits do not depend on the threads; the
// search finds the minimum of a fine brute-force scan of the formula.
TEST(Lscv, ScoreAndSearchAgainstTheFormula) {
  const Locations p = clusters(61, 7);
  const double reference = href(reference_sigma(p, SigmaRule::root_mean_variance), p.size());
  for (double h : {0.2 * reference, reference, 1.7 * reference}) {
    const double score = lscv_score(p, h, 1);
    EXPECT_NEAR(score, brute_score(p, h), 1e-12 * std::fabs(brute_score(p, h)) + 1e-18);
    EXPECT_EQ(score, lscv_score(p, h, 5));
  }
  double best_h = 0, best = 0;
  for (int k = 0; k <= 20000; ++k) {
    const double h = reference * (0.1 + 1.9 * k / 20000.0);
    const double s = brute_score(p, h);
    if (k == 0 || s < best) {
      best = s;
      best_h = h;
    }
  }
  const LscvResult found = lscv_search(p, reference, 3);
  EXPECT_FALSE(found.failed);
  EXPECT_GT(best_h, 0.1 * reference * 1.05);  // a real minimum inside the range
  EXPECT_NEAR(found.h, best_h, 1e-4 * reference);
  EXPECT_LE(found.score, best + 1e-15 * std::fabs(best));
  EXPECT_EQ(found.lowest, 0.1 * reference);
  EXPECT_EQ(found.highest, 2 * reference);
}

// Locations visited again and again (a den, a GPS collar at rest) drive the score down without
// end as h shrinks: the lowest value tried wins, and the search says so and gives href.
TEST(Lscv, RepeatedLocationsFailToHref) {
  Locations p = clusters(30, 3);
  for (int i = 0; i < 30; ++i) {
    p.x.push_back(p.x[0]);
    p.y.push_back(p.y[0]);
  }
  const double reference = href(reference_sigma(p, SigmaRule::root_mean_variance), p.size());
  const LscvResult found = lscv_search(p, reference, 2);
  EXPECT_TRUE(found.failed);
  EXPECT_EQ(found.h, reference);
  EXPECT_EQ(found.scores, 100);
}

}  // namespace
}  // namespace quorvex::kernel
