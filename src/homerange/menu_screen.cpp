/*
 * Draws the home range menu as text, one call.say per screen line, mixing fixed labels with the
 * current settings held in call.menu.
 */
#include <string>

#include "command/screen.hpp"
#include "homerange/menu_call.hpp"
#include "io/edit.hpp"

namespace quorvex::homerange {

void show_menu(HomeCall& call) {
  using command::bold;
  // Taken by const reference, so drawing the menu cannot change a setting through it.
  const HomeRangeMenu& menu = call.menu;
  command::CLRSCR(call.units(), 0);
  call.say(" ******************** QUORVEX HOME RANGE CONTROL MENU     V092889");
  call.say(" ");
  // Bold sets apart the leading letters of a word and the rest follows directly, so the two pieces
  // must join without a blank: bold("M") + "eters" reads as the one word Meters.
  call.say(" " + bold("M") + "eters   METERS PER COORDINATE UNIT" +
           io::format_fixed(menu.meters_per_unit, 10, 4));
  call.say(" " + bold("I") + "nput file name : " + io::fit(menu.input_name, 68));
  // The blank after NO makes it as wide as YES, so the line has the same length for both values.
  call.say(" " + bold("COM") + "ments printed   " + (menu.comments_printed ? "YES" : "NO "));
  call.say(" " + bold("A") + "ppend  output file    " + (menu.append ? "YES" : "NO"));
  call.say(" " + bold("O") + "utput file name: " + io::fit(menu.output_name, 68));
  call.say(" " + bold("S") + "tarting data point " + io::format_integer(menu.starting_point, 8));
  call.say(" " + bold("E") + "nding data point " + io::format_integer(menu.ending_point, 10));
  call.say(" " + bold("%") + " data points to use " + io::format_integer(menu.percent, 7));
  // The result of center_text is made a std::string so that + can append it to the text before it.
  call.say(" " + bold("CE") + "nter point by method: (" + bold("A") + "verage," + bold("H") +
           "armonic," + bold("G") + "eometric) " + std::string(center_text(menu.center_method)));
  call.say(" ");
  call.say(" ENTER:");
  call.say("    PARAMETER AND VALUE  OR");
  call.say("    " + bold("CONV") + "ex      FOR MINIMUM CONVEX HOME RANGE");
  call.say("    " + bold("CONC") + "ave     FOR MINIMUM CONCAVE HOME RANGE");
  call.say("    " + bold("95") +
           "% ellipse FOR NON-CIRCULAR 95% ELLIPSE, & CAPTURE RADIUS  HOME RANGES");
  call.say("    " + bold("HARM") + "onic    FOR HARMONIC MEAN HOME RANGE");
  call.say(" ");
  call.say("    " + bold("X") + "dos        TEMPORARILY EXIT TO DOS");
  call.say("    " + bold("R") + "eturn      TO RETURN TO MAIN MENU ");
  call.say(" ");
}

}  // namespace quorvex::homerange
