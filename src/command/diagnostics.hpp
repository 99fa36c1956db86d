// diagnostics_of: the Diagnostics of a menu, from its context.
#pragma once

#include <cstdint>

#include "command/context.hpp"
#include "io/diagnostics.hpp"

namespace quorvex::command {

// The unit table, the debug unit and the console (io/diagnostics.hpp); quorvex-locate, which
// does not use the menus, hands the triangulation the same handle.
using Diagnostics = io::Diagnostics;

// The diagnostics of a menu: its debug unit and the unit its screens go to.
inline Diagnostics diagnostics_of(const Context& context) {
  return {context.units, context.IDEBUG, context.out};
}

}  // namespace quorvex::command
