// Whole numbers from REALs, with the fraction dropped and the value held within the range of
// the integer that stores it (a typed 1E30 must not wrap round or crash). Every menu setting,
// plot parameter and triangulation quantity that is a whole number is made by whole<>().
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace quorvex::io {

// Whether the whole part of `value` lies within the range of Integer, so that it can be
// converted without being held at an end. Not a number never fits.
template <typename Integer>
bool fits(double value) {
  // The lowest value is minus a power of two: it, one below it and its negative (one above the
  // highest value) are exact in a double for integers of up to 32 bits. The whole part lies in
  // the range exactly when the value lies between one below the lowest and one above the highest.
  static_assert(std::numeric_limits<Integer>::digits <= 32);
  const double low = double(std::numeric_limits<Integer>::min());
  return value > low - 1.0 && value < -low;
}

// The whole part of `value`, held at the ends of Integer's range; not a number gives 0.
template <typename Integer>
Integer whole(double value) {
  if (std::isnan(value)) return 0;
  const double low = double(std::numeric_limits<Integer>::min());
  const double high = double(std::numeric_limits<Integer>::max());
  if (value <= low) return std::numeric_limits<Integer>::min();
  if (value >= high) return std::numeric_limits<Integer>::max();
  return Integer(std::trunc(value));
}

}  // namespace quorvex::io
