// SRTCTL: the SORT procedure; puts a field observation file in type, animal, date, time order.
#pragma once

#include <cstdint>

#include "shell/command/context.hpp"

namespace quorvex::data {

void SRTCTL(shell::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t unit9,
            int32_t unit10);

}  // namespace quorvex::data
