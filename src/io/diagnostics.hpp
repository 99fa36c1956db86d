// Diagnostics: where a routine reports, handed on as one value instead of three loose numbers.
// The unit table, the debug unit (IDEBUG, 0 when off) and the console unit travel together
// through the readers and methods below the menus.
#pragma once

#include <cstdint>

#include "io/units.hpp"

namespace quorvex::io {

struct Diagnostics {
  Units& units;
  int32_t IDEBUG = 0;    // the unit of debugging messages, 0 when off
  int32_t out = SCREEN;  // where messages for the user go
};

}  // namespace quorvex::io
