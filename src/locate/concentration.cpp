/*
 * Both functions end in one closed formula for 1/kappa, which needs no iteration.
 */
#include "locate/concentration.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace quorvex::locate {

double kappa_from_mean_cosine(double A) {
  if (!(A > 0)) return 0;
  if (A >= 1) return std::numeric_limits<double>::infinity();
  const double q = 1.0 - A;
  // A = 0.9 gives 0.2 - 0.0154 = 0.1846, so kappa is about 5.42.
  const double inverse = 2.0 * q + q * q * (0.48794 - 0.82905 * A - 1.3915 * A * A) / A;
  return inverse > 0 ? 1.0 / inverse : 0.0;
}

double kappa_from_sd(double degrees) {
  const double s = degrees * std::numbers::pi / 180.0;
  return kappa_from_mean_cosine(std::exp(-0.5 * s * s));
}

}  // namespace quorvex::locate
