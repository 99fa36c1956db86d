// HMRCTL: the home range menu behind the main menu's HOME command.
#pragma once

#include <cstdint>

#include "data/getseg.hpp"
#include "shell/command/context.hpp"

namespace quorvex::homerange {

// The settings of the menu; they keep their values for the whole run.
struct HomeRangeMenu {};

void HMRCTL(shell::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t unit9,
            int32_t unit10, int16_t* scratch, float* points, int32_t capacity, float* coordinates,
            int32_t coordinate_capacity, HomeRangeMenu& menu, data::SegmentReader& reader);

}  // namespace quorvex::homerange
