// The screen of the triangulation menu: the banner, the commands with their bold letters and
// each setting's current value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/units.hpp"
#include "triangulation/menu.hpp"

namespace quorvex::triangulation {

// The records of the screen after the clearing of it, in order.
std::vector<std::string> menu_screen(const TriangulationMenu& menu);

// Clears the screen and writes the menu on `out`.
void show_menu_screen(io::Units& units, int32_t out, const TriangulationMenu& menu);

}  // namespace quorvex::triangulation
