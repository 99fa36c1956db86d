/*
 * Runs the plot menu as a loop around a command queue. While the queue holds commands they are cut
 * off one at a time, matched by their first word and carried out; when it is blank the loop first
 * settles a pending wait, then asks the overplot question or shows the menu, and reads a new line.
 * What belongs to one visit (the wait flag, the keyboard ends, the current command) lives in
 * PlotVisit, while the queue and settings live in PlotMenu and outlast it.
 */
#include "plot/menu.hpp"

#include <string>
#include <string_view>

#include "command/screen.hpp"
#include "command/words.hpp"
#include "io/edit.hpp"
#include "io/whole_numbers.hpp"
#include "plot/menu_commands.hpp"
#include "plot/menu_run.hpp"
#include "plot/menu_screen.hpp"
#include "plot/symbol_cells.hpp"
#include "screen/screen.hpp"

namespace quorvex::plot {

namespace {

using command::bold;

// The settings applied at the first visit, as if typed.
constexpr std::string_view DEFAULTS =
    "OX 0;OY 0;SCA 0;XM 8;YM 6;INT 0;SCAN 0;NS 5;NP 1;P1 1000;SY 1;H .08;ANG 0;RO -1;M 8;"
    "COM YES;OU SCREEN;D 0";

// Carries out one command; false when the menu must be left.
bool dispatch(PlotVisit& visit, PlotCommand command) {
  PlotMenu& menu = visit.menu;
  switch (command) {
    case PlotCommand::AUTOSCALE:
      autoscale(visit);
      break;
    case PlotCommand::AXIS:
      plot_axis(visit);
      break;
    case PlotCommand::COMMENTS: {
      // Y, YES and ON switch the comments on; another answer, such as NO or OFF, switches them
      // off.
      const std::string& rest = visit.rest.upper;
      menu.COMMENTS = rest[0] == 'Y' || rest[0] == 'y' || rest.compare(0, 2, "ON") == 0;
      break;
    }
    case PlotCommand::ROTATE:
      menu.ROTATE = value_of(visit, "ROTATE", menu.ROTATE);
      // The symbol plot's cells of repeated symbols are no longer valid.
      CellDictionary(visit.units, visit.tables.points.storage()).empty_before_next_use();
      break;
    case PlotCommand::MAXPTS:
      // The current value passes through a float, which holds every whole number up to 16,777,216
      // exactly.
      menu.MAXPTS = io::whole<int32_t>(value_of(visit, "MAXPTS", float(menu.MAXPTS)));
      break;
    case PlotCommand::TITLE:
      menu.TITLE = visit.rest.upper.substr(0, 80);
      break;
    case PlotCommand::INPUT:
      connect_input(visit);
      break;
    case PlotCommand::OUTPUT:
      connect_output(visit);
      break;
    case PlotCommand::PLOTLINE:
      // False comes back from a plot when the keyboard ended in the dialogue that follows a screen
      // plot.
      return plot_file(visit, PlotKind::line);
    case PlotCommand::PLOTSYMBOL:
      return plot_file(visit, PlotKind::symbol);
    case PlotCommand::RETURN:
      return false;
    case PlotCommand::DELAY:
      menu.DELAY = io::whole<int32_t>(value_of(visit, "DELAY", float(menu.DELAY)));
      break;
    case PlotCommand::INTERVAL:
      menu.INTERVAL = value_of(visit, "INTERV", menu.INTERVAL);
      break;
    case PlotCommand::SCAN:
      menu.SCAN = io::whole<int32_t>(value_of(visit, "SCAN", float(menu.SCAN)));
      break;
    case PlotCommand::SYMBOL:
      menu.SYMBOL = io::whole<int32_t>(value_of(visit, "SYMBOL", float(menu.SYMBOL)));
      break;
    case PlotCommand::HEIGHT:
      menu.HEIGHT = value_of(visit, "HEIGHT", menu.HEIGHT);
      break;
    case PlotCommand::ANGLE:
      menu.ANGLE = value_of(visit, "ANGLE", menu.ANGLE);
      break;
    case PlotCommand::OX:
      // The key is put before the rest of the command because the command word has already been
      // cut off.
      parameter(visit, "OX=");
      break;
    case PlotCommand::OY:
      parameter(visit, "OY=");
      break;
    case PlotCommand::SCALE:
      parameter(visit, "SCALE=");
      break;
    case PlotCommand::XMAX:
      parameter(visit, "XMAX=");
      break;
    case PlotCommand::YMAX:
      parameter(visit, "YMAX=");
      break;
    case PlotCommand::WHOLE_COMMAND:
      // These words are themselves the keys that SETPRM reads, as in the default P1 1000, so the
      // command goes there with its word still in place.
      visit.devices.parameters.SETPRM(visit.current.upper, 0);
      break;
    case PlotCommand::COLOR:
      if (menu.no_output) {
        // Emptying the queue keeps the commands behind this one from running as if the colour had
        // been set.
        visit.pause = true;
        visit.empty_queue();
        visit.say(" (PLTCTL) -- COLOR DISABLED BECAUSE NO OUTPUT FILE");
      } else {
        parameter(visit, "COLOR=");
      }
      break;
    case PlotCommand::MULT:
      parameter(visit, "MULT=");
      break;
    case PlotCommand::SPLIT:
      parameter(visit, "SPLIT=");
      break;
    case PlotCommand::NSYSCL:
      parameter(visit, "NSYSCL=");
      break;
    case PlotCommand::XDOS:
      command::XDOS(visit.context, visit.out());
      break;
    case PlotCommand::NONE:
      // The queue is kept here: the commands behind an unknown word are still carried out, and the
      // wait comes once the queue is blank.
      visit.say(" (PLTCTL) -- UNKNOWN REQUEST.  NO ACTION TAKEN.");
      visit.pause = true;
      break;
  }
  return true;
}

}  // namespace

void PLTCTL(command::Context& context, int32_t unit9, int32_t plot_unit,
            records::WorkTables& tables, PlotMenu& menu, records::SegmentReader& reader,
            PlotDevices& devices) {
  PlotVisit visit(context, unit9, plot_unit, tables, menu, reader, devices);
  io::Units& units = context.units;
  // A local object, so its destructor runs at each of the returns below.
  const screen::TextModeOnReturn text_mode(devices.screen);
  visit.diagnostics().debug(" (PLTCTL) -- BEGIN");
  if (menu.first_entry) {
    command::CLRSCR(units);
    visit.say(" (PLTCTL)  Initializing plot parameters. Please wait.");
    // The defaults take 105 of the 160 characters. They end with the screen as output, so a plot
    // can be made once an input and a scale are given.
    menu.queue.upper = io::fit(DEFAULTS, QUEUE_LENGTH);
    menu.queue.typed = menu.queue.upper;
    menu.first_entry = false;
  }

  for (;;) {
    if (menu.queue.upper[0] == ' ') {
      if (visit.pause) {
        visit.say(" PLTCTL WAIT -- Hit " + bold("Enter to continue"));
        visit.pause = false;
        // Cleared before the read, so an end of the keyboard at this prompt counts as the first
        // one and the loop goes on; a second one at the menu then leaves it.
        visit.end_of_file.clear();
        std::string line;
        if (units.read(context.in, line) != 0 && visit.keyboard_ended()) return;
        continue;
      }
      if (menu.overplot) {
        // Nothing more to draw over the picture: ask again what to do with it.
        const Overplot answer = overplot_dialogue(visit, menu.symbols_last);
        // An end at the 1-or-2 question leaves at once, while one at the file name prompt is
        // counted and leaves only as the second.
        if (answer == Overplot::leave) return;
        if (answer == Overplot::keyboard_ended && visit.keyboard_ended()) return;
        continue;
      }
      show_menu_screen(units, context.out, menu, devices.parameters);
      std::string line;
      if (units.read(context.in, line) != 0) {
        if (visit.keyboard_ended()) return;
        continue;
      }
      queue_line(visit, line, true);
    }

    command::next_queued_command(menu.queue, visit.current, QUEUE_LENGTH);
    if (context.IDEBUG > 0) {
      units.write(context.IDEBUG, " (PLTCTL) -- TMPSTR=" + visit.current.upper.substr(0, 50));
    }
    // The word is cut from a copy, so that visit.current still holds the whole command for SETPRM.
    visit.rest = visit.current;
    std::string word;
    int16_t length = 0;
    command::NXTWRD(visit.rest, word, QUEUE_LENGTH, length);
    // A line from the overplot prompt was queued without upper-casing, so the word is upper-cased
    // here before the keyword match.
    command::UPCASE(word, QUEUE_LENGTH);
    if (word[0] == ' ') continue;
    if (!dispatch(visit, find_plot_command(word, length))) return;
  }
}

}  // namespace quorvex::plot
