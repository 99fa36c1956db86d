#include "plot/menu.hpp"

#include "command/screen.hpp"

namespace quorvex::plot {

void PLTCTL(command::Context& context, int32_t, int32_t in, int32_t out, int32_t, float*, float*,
            int32_t, float*, int32_t, int32_t, PlotMenu&, records::SegmentReader&) {
  command::not_built_yet(context, in, out, "PLOT");
}

}  // namespace quorvex::plot
