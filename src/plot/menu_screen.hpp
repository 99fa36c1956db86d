// The screen of the plot menu: the banner, the parameter block's settings, the menu's own
// settings with their bold letters, and the commands that act.
#pragma once

#include <cstdint>

#include "io/units.hpp"
#include "plot/menu.hpp"
#include "plot/parameter_block.hpp"

namespace quorvex::plot {

// Clears the screen and writes the menu on `out`; the parameter block shows its own settings.
void show_menu_screen(io::Units& units, int32_t out, const PlotMenu& menu,
                      ParameterBlock& parameters);

}  // namespace quorvex::plot
