#include "plot/menu.hpp"

#include "command/screen.hpp"

namespace quorvex::plot {

void PLTCTL(command::Context& context, int32_t, int32_t, records::WorkTables&, PlotMenu&,
            records::SegmentReader&) {
  command::not_built_yet(context, "PLOT");
}

}  // namespace quorvex::plot
