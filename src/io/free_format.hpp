// Free-format reading from a unit: values separated by blanks or commas, the rest of the last
// record ignored, a record with too few values continued from the next one.
#pragma once

#include <cstdint>
#include <span>

#include "io/units.hpp"

namespace quorvex::io {

// Reads `reals.size()` REAL values. Returns 0, the unit's negative end-of-file or positive error
// status, or BAD_VALUE when a value is not a number.
int read_free(Units& units, int32_t unit, std::span<float> reals);
int read_free(Units& units, int32_t unit, std::span<double> numbers);
// Reads one whole number (the first value of the record).
int read_free(Units& units, int32_t unit, int64_t& value);

}  // namespace quorvex::io
