// SRTCTL: the SORT dialogue of the main menu.
#pragma once

#include <cstdint>

#include "command/context.hpp"

namespace quorvex::sorting {

// Asks for the unsorted file (connected to unit9) and the sorted file (unit10), sorts with SRTRD,
// closes both files and waits for Enter.
void SRTCTL(command::Context& context, int32_t unit9, int32_t unit10);

}  // namespace quorvex::sorting
