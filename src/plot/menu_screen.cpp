/*
 * Paints the whole plot menu in one pass, from the cleared screen down to the list of commands.
 * The settings come from two places: the parameter block lists its own, and the rest are read from
 * the menu, which is not changed. The order of the calls is the order of the lines on the screen.
 */
#include "plot/menu_screen.hpp"

#include <string>
#include <string_view>

#include "command/screen.hpp"
#include "io/control_characters.hpp"
#include "io/edit.hpp"
#include "io/whole_numbers.hpp"

namespace quorvex::plot {

using command::bold;

void show_menu_screen(io::Units& units, int32_t out, const PlotMenu& menu,
                      ParameterBlock& parameters) {
  const auto say = [&](std::string_view record) { units.write(out, record); };
  command::CLRSCR(units);
  say(" ******************** QUORVEX PLOT CONTROL MENU      V092789");
  // An empty text holds no keyword, so this call serves only for the listing, which appears when
  // `out` is from 1 to 99.
  parameters.SETPRM("", out);
  // ROTATE is shown as a whole number: 22.5 appears as 22.
  say(" " + bold("SY") + "mbol " + io::format_integer(menu.SYMBOL, 3) + "    " + bold("H") +
      "eight " + io::format_fixed(menu.HEIGHT, 4, 2) + "    " + bold("AN") + "gle " +
      io::format_fixed(menu.ANGLE, 5, 1) + "   " + bold("RO") + "tate " +
      io::format_integer(io::whole<int32_t>(menu.ROTATE), 3) + "   " + bold("M") + "axpts" +
      io::format_integer(menu.MAXPTS, 4));
  say(" " + bold("D") + "elay  " + io::format_integer(menu.DELAY, 3) + " " + bold("SCAN") + "   " +
      io::format_integer(menu.SCAN, 3) + "    " + bold("INT") + "erval " +
      io::format_fixed(menu.INTERVAL, 8, 1));
  // The name is fitted to its width before control characters are made visible, so the 40 counts
  // characters of the name, not of its shown form.
  say(" " + bold("I") + "nput file name: " + io::visible_controls(io::fit(menu.INFILE, 40)));
  say(" " + bold("OU") + "tput file name: " + io::visible_controls(io::fit(menu.OUTFILE, 40)));
  say(" " + bold("T") + "itle: " + io::visible_controls(io::fit(menu.TITLE, 70)));
  say(" " + bold("COM") + "ments printed   " + (menu.COMMENTS ? "YES" : "NO"));
  say(" ");
  say(" ENTER:     PARAMETER AND VALUE  OR");
  const std::string indent = "       ";
  say(indent + bold("AU") + "toscale   TO ESTABLISH OX, OY, AND SCALE FROM DATA");
  say(indent + bold("AX") + "is        TO PLOT AN AXIS (not available on screen)");
  say(indent + bold("PLOTL") + "ine    TO PERFORM A LINE PLOT");
  say(indent + bold("PLOTS") + "ymbol  TO PERFORM A SYMBOL PLOT");
  say(" ");
  say(indent + bold("XD") + "os        TEMPORARILY EXIT TO DOS");
  say(indent + bold("R") + "eturn      TO RETURN TO MAIN MENU ");
  say(" ");
}

}  // namespace quorvex::plot
