// TRICTL: the triangulation menu behind the main menu's TRIANGULATE command.
#pragma once

#include <cstdint>
#include <string>

#include "shell/command/context.hpp"

namespace quorvex::triangulation {

// The settings of the menu; they keep their values for the whole run.
struct TriangulationMenu {};

void TRICTL(shell::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t obs_unit,
            std::string& format, int32_t loc_unit, float* points, int32_t capacity,
            TriangulationMenu& menu);

}  // namespace quorvex::triangulation
