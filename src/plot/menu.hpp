// PLTCTL: the plot menu behind the main menu's PLOT command. Commands wait in a queue of 160
// characters, ";" between them, and are carried out one by one; the first visit queues the
// default settings, and commands left in the queue by RETURN are carried out at the next visit.
#pragma once

#include <cstdint>
#include <string>

#include "command/context.hpp"
#include "command/file_connection.hpp"
#include "command/words.hpp"
#include "plot/plot_devices.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::plot {

// The length of the command queue and of one command.
constexpr int16_t QUEUE_LENGTH = 160;

// The state of the menu; it keeps its values for the whole run. The settings of the parameter
// block (origin, scale, window, pens) are not here: the menu hands them to SETPRM.
struct PlotMenu {
  PlotMenu() {
    queue.upper.assign(QUEUE_LENGTH, ' ');
    queue.typed.assign(QUEUE_LENGTH, ' ');
  }

  bool first_entry = true;
  // The commands not yet carried out: as the menu reads them (a line typed at the menu is
  // upper-cased, one typed at the overplot prompt is not) and as typed, for file names.
  command::TypedLine queue;
  bool no_output = true;      // no plot output is connected
  bool screen = true;         // the plot output is the screen
  bool overplot = false;      // the screen keeps its picture and the menu is not shown
  bool symbols_last = false;  // the last plot was a symbol plot (the overplot prompt says so)
  std::string INFILE = std::string(command::NOT_ESTABLISHED);
  std::string infile_typed;
  std::string OUTFILE = std::string(command::NOT_ESTABLISHED);
  std::string TITLE;
  int32_t SYMBOL = 0;
  float HEIGHT = 0.0f;
  float ANGLE = 0.0f;
  float ROTATE = 0.0f;
  int32_t MAXPTS = 0;
  int32_t DELAY = 0;
  int32_t SCAN = 0;
  float INTERVAL = 0.0f;
  bool COMMENTS = false;
  // Results of the last plot.
  int32_t point_count = 0;
  int32_t read_status = 0;
};

// The plot menu: unit9 reads the location or result file, plot_unit receives the plot (the
// plotter's reply channel is plot_unit + 1); the coordinate table holds the points of a
// segment, the point table the symbol plot's cells. Returns on RETURN, at the second end of the
// keyboard without a wait prompt between, or at an end of the keyboard at the overplot question.
void PLTCTL(command::Context& context, int32_t unit9, int32_t plot_unit,
            records::WorkTables& tables, PlotMenu& menu, records::SegmentReader& reader,
            PlotDevices& devices);

}  // namespace quorvex::plot
