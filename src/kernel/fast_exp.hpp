// exp_nonpositive: e^x for x <= 0, written so that a loop of calls vectorises (no library call,
// no branch): the kernel sums take one exponential per point and grid line, and LSCV one per
// pair of locations.
#pragma once

#include <bit>
#include <cstdint>

namespace quorvex::kernel {

// e^x for x <= 0 to within about two units in the last place; 0 for x below -707, where e^x is
// less than 1e-307 and adds nothing a sum of densities can hold. x = k ln 2 + r with |r| <= ln 2 /
// 2 (ln 2 in two parts, so r is exact to the last bit), e^r by its Taylor series to r^13 (the
// remainder is below 1e-17), and 2^k put into the exponent bits.
inline double exp_nonpositive(double x) {
  constexpr double LOWEST = -707.0;
  constexpr double LOG2E = 1.4426950408889634074;
  constexpr double LN2_HIGH = 6.93147180369123816490e-01;
  constexpr double LN2_LOW = 1.90821492927058770002e-10;
  constexpr double ROUNDER = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
  const bool underflows = x < LOWEST;
  const double y = underflows ? LOWEST : x;
  const double shifted = y * LOG2E + ROUNDER;
  const uint64_t k_bits = std::bit_cast<uint64_t>(shifted);  // k in the low bits
  const double k = shifted - ROUNDER;
  const double r = (y - k * LN2_HIGH) - k * LN2_LOW;
  double p = 1.0 / 6227020800.0;  // 1/13!
  p = p * r + 1.0 / 479001600.0;
  p = p * r + 1.0 / 39916800.0;
  p = p * r + 1.0 / 3628800.0;
  p = p * r + 1.0 / 362880.0;
  p = p * r + 1.0 / 40320.0;
  p = p * r + 1.0 / 5040.0;
  p = p * r + 1.0 / 720.0;
  p = p * r + 1.0 / 120.0;
  p = p * r + 1.0 / 24.0;
  p = p * r + 1.0 / 6.0;
  p = p * r + 0.5;
  p = p * r + 1.0;
  p = p * r + 1.0;
  // k >= -1020 here, so 2^k * p stays a normal number.
  const double value = std::bit_cast<double>(std::bit_cast<uint64_t>(p) + (k_bits << 52));
  return underflows ? 0.0 : value;
}

}  // namespace quorvex::kernel
