// STXCTL: the STATXY procedure; fills station coordinates into field observation records.
#pragma once

#include <cstdint>

#include "shell/command/context.hpp"

namespace quorvex::data {

void STXCTL(shell::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t unit8,
            int32_t unit9, int32_t unit10, float* points, int32_t capacity);

}  // namespace quorvex::data
