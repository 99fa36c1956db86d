// Whole numbers from REALs, with the fraction dropped and the value held within the range of
// the integer that stores it (a typed 1E30 must not wrap round or crash).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace quorvex::triangulation {

template <typename Integer>
Integer whole(double value) {
  if (std::isnan(value)) return 0;
  const double low = double(std::numeric_limits<Integer>::min());
  const double high = double(std::numeric_limits<Integer>::max());
  if (value <= low) return std::numeric_limits<Integer>::min();
  if (value >= high) return std::numeric_limits<Integer>::max();
  return Integer(std::trunc(value));
}

}  // namespace quorvex::triangulation
