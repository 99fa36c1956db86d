// Diagnostics: where a routine's messages go, the unit table, the debug unit (0 when debugging
// is off) and the console, handed on as one value from a menu or a companion program to the
// readers and methods it calls. command::Diagnostics is the same type.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/units.hpp"

namespace quorvex::io {

struct Diagnostics {
  Units& units;
  int32_t IDEBUG = 0;        // the unit of debugging messages, 0 when off
  int32_t console = SCREEN;  // the unit of messages for the user, 0 when none are shown

  bool debugging() const { return IDEBUG > 0; }
  // A record on the debug unit, when there is one.
  void debug(std::string_view record) const {
    if (IDEBUG > 0) units.write(IDEBUG, record);
  }
  // A record on the console, when there is one.
  void say(std::string_view record) const {
    if (console >= 1) units.write(console, record);
  }
};

}  // namespace quorvex::io
