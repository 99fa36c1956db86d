// Where a procedure's messages go: the unit table, the debug unit (0 when debugging is off) and
// the console. The three travel together from the menu to the routines it calls.
#pragma once

#include <cstdint>
#include <string_view>

#include "command/context.hpp"
#include "io/units.hpp"

namespace quorvex::command {

struct Diagnostics {
  io::Units& units;
  int32_t IDEBUG = 0;            // the unit of debugging messages, 0 when off
  int32_t console = io::SCREEN;  // the unit of messages for the user, 0 when none are shown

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

// The diagnostics of a menu: its debug unit and the unit its screens go to.
inline Diagnostics diagnostics_of(const Context& context) {
  return {context.units, context.IDEBUG, context.out};
}

}  // namespace quorvex::command
