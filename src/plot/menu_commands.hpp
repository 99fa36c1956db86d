// The commands of the plot menu: the keyword table and its match, what one visit of the menu
// works with, and the commands that change a setting or connect a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "command/context.hpp"
#include "command/diagnostics.hpp"
#include "command/end_of_input.hpp"
#include "command/words.hpp"
#include "io/units.hpp"
#include "plot/menu.hpp"
#include "plot/plot_devices.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::plot {

// The commands in the order a typed word is tested against them: the first that the word
// selects is carried out.
enum class PlotCommand {
  AUTOSCALE,
  AXIS,
  COMMENTS,
  ROTATE,
  MAXPTS,
  TITLE,
  INPUT,
  OUTPUT,
  PLOTLINE,
  PLOTSYMBOL,
  RETURN,
  DELAY,
  INTERVAL,
  SCAN,
  SYMBOL,
  HEIGHT,
  ANGLE,
  OX,
  OY,
  SCALE,
  XMAX,
  YMAX,
  WHOLE_COMMAND,  // the whole command goes to the parameter block as it stands
  COLOR,
  MULT,
  SPLIT,
  NSYSCL,
  XDOS,
  NONE
};

// The command the first WLEN characters of `word` select; NONE when no keyword does. So A, C,
// CO, N, O, S and SI select nothing, R is RETURN, M is MAXPTS and X is XMAX.
PlotCommand find_plot_command(std::string_view word, int16_t WLEN);

// Everything one visit of the menu works with.
struct PlotVisit {
  PlotVisit(command::Context& context, int32_t DATUNIT, int32_t PLTUNIT,
            records::WorkTables& tables, PlotMenu& menu, records::SegmentReader& reader,
            PlotDevices& devices)
      : context(context),
        units(context.units),
        DATUNIT(DATUNIT),
        PLTUNIT(PLTUNIT),
        tables(tables),
        menu(menu),
        reader(reader),
        devices(devices) {}

  command::Context& context;
  io::Units& units;
  int32_t DATUNIT;
  int32_t PLTUNIT;
  records::WorkTables& tables;
  PlotMenu& menu;
  records::SegmentReader& reader;
  PlotDevices& devices;

  bool pause = false;               // the menu waits for Enter before it shows itself again
  command::EndOfInput end_of_file;  // since the visit began or the last wait prompt
  // The command being carried out, whole, and what follows its command word.
  command::TypedLine current;
  command::TypedLine rest;

  int32_t in() const { return context.in; }
  int32_t out() const { return context.out; }
  int32_t IDEBUG() const { return context.IDEBUG; }
  command::Diagnostics diagnostics() const { return command::diagnostics_of(context); }

  void say(std::string_view record) { units.write(out(), record); }
  void empty_queue() {
    menu.queue.upper.assign(QUEUE_LENGTH, ' ');
    menu.queue.typed.assign(QUEUE_LENGTH, ' ');
  }
  // An end of the keyboard: true when it is the second since the visit began or the last wait
  // prompt, and the menu must be left.
  bool keyboard_ended() { return end_of_file.second_in_a_row(units, in()); }
};

// Puts a line into the queue, columns 81 to 160 blank; upper-cased when typed at the menu.
void queue_line(PlotVisit& visit, const std::string& line, bool upper_case);

// A setting of the menu: KEY= and the rest of the command, read by PARM.
float value_of(PlotVisit& visit, std::string_view key, float current);
// A setting of the parameter block: the prefix and the rest of the command, to SETPRM.
void parameter(PlotVisit& visit, std::string_view prefix);

// Connects the input file again from its start. False (the name then NOT ESTABLISHED, the
// queue emptied, FILEC's message given) when it cannot be connected.
bool reconnect_input(PlotVisit& visit);
void close_input(PlotVisit& visit);
// The plot output is given up: nothing more of it reaches its file (what complete plots put
// there stays), and no plot is made until an output is named again.
void drop_output(PlotVisit& visit);

// INPUT and OUTPUT: the file named by the rest of the command. An input that is the plot output
// refuses the output, and so does an output that is the input, so that no plot goes over the
// file it is drawn from.
void connect_input(PlotVisit& visit);
void connect_output(PlotVisit& visit);

}  // namespace quorvex::plot
