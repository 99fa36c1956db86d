// PLTCTL: the plot menu behind the main menu's PLOT command.
#pragma once

#include <cstdint>

#include "records/segment_reader.hpp"
#include "command/context.hpp"

namespace quorvex::plot {

// The state of the menu; it keeps its values for the whole run.
struct PlotMenu {};

void PLTCTL(command::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t unit9,
            float* x, float* y, int32_t capacity, float* points, int32_t point_capacity,
            int32_t plot_unit, PlotMenu& menu, records::SegmentReader& reader);

}  // namespace quorvex::plot
