/*
 * Hands the PLOT request to the shell's notice, leaving the menu and the data arguments untouched.
 */
#include "plot/pltctl.hpp"

#include "shell/command/screen.hpp"

namespace quorvex::plot {

void PLTCTL(shell::Context& context, int32_t, int32_t in, int32_t out, int32_t, float*, float*,
            int32_t, float*, int32_t, int32_t, PlotMenu&, data::SegmentReader&) {
  shell::not_built_yet(context, in, out, "PLOT");
}

}  // namespace quorvex::plot
