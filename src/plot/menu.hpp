// PLTCTL: the plot menu behind the main menu's PLOT command.
#pragma once

#include <cstdint>

#include "command/context.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::plot {

// The state of the menu; it keeps its values for the whole run.
struct PlotMenu {};

// The plot menu: unit9 reads the location or result file, plot_unit receives the plot; the
// coordinate table holds the points of a segment, the point table the symbol plot's cells.
void PLTCTL(command::Context& context, int32_t unit9, int32_t plot_unit,
            records::WorkTables& tables, PlotMenu& menu, records::SegmentReader& reader);

}  // namespace quorvex::plot
