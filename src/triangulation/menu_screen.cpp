/*
 * Turns the settings of the triangulation menu into the text of its screen. Small helpers lay out
 * the file names and lists, menu_screen joins them with the command names into records, and
 * show_menu_screen clears the screen and writes the records in order. Nothing is kept between
 * calls: the text is built from the menu passed in, so a changed setting shows once the screen is
 * written again.
 */
#include "triangulation/menu_screen.hpp"

#include "command/screen.hpp"
#include "io/edit.hpp"

namespace quorvex::triangulation {

namespace {

// A connected file's name shows its first 34 characters, without the blanks after the name: 34
// columns from column 49 would run past the edge of an 80-column screen.
std::string file_name(const std::string& name) {
  // The cut comes before the trimming, so a blank that the cut leaves at the end goes too. A
  // shorter name passes whole.
  return io::without_trailing_blanks(std::string_view(name).substr(0, 34));
}

// Goes through the whole array and not just animal_count entries: the list 1 and nine zeros fills
// ten fields of three columns, 30 in all.
std::string animal_list(const Selection& selection) {
  std::string text;
  for (int16_t animal : selection.animals) text += io::format_integer(animal, 3);
  return text;
}

// Blank entries keep their two columns, so A and nine blanks still give 20 characters.
std::string type_list(const Selection& selection) {
  std::string text;
  for (char type : selection.types) text += std::string(" ") + type;
  return text;
}

// Two ranges of HHMM, three blanks apart; GETOBS takes a time that lies in both.
std::string time_list(const Selection& selection) {
  const auto& t = selection.times;
  return io::format_fixed(t[0], 7, 0) + io::format_fixed(t[1], 7, 0) + "   " +
         io::format_fixed(t[2], 7, 0) + io::format_fixed(t[3], 7, 0);
}

}  // namespace

std::vector<std::string> menu_screen(const TriangulationMenu& menu) {
  const Selection& s = menu.selection;
  return {
      " " + std::string(20, '*') + " QUORVEX TRIANGULATION CONTROL MENU      V092889",
      std::string(" COMMAND            PURPOSE      ") + "        CURRENT VALUES",
      " ",
      command::menu_line("I", "nput", "- CONNECT INPUT FILE", 49, file_name(menu.input_name)),
      command::menu_line(
          "AP", "pend",
          menu.append ? "-  EXTEND OUTPUT FILE       YES" : "- EXTEND OUTPUT FILE       NO"),
      command::menu_line("O", "utput", "- CONNECT OUTPUT FILE", 49, file_name(menu.output_name)),
      command::menu_line("ANI", "mal", "- SET ANIMAL NUMBER", 47, animal_list(s)),
      // Five blanks, then the letters in two columns each.
      command::menu_line("TY", "pe", "- SET ANIMAL TYPES", 43, "     " + type_list(s)),
      command::menu_line("D", "ate", "- SET BEGIN AND END DATES", 48,
                         io::format_integer(s.dates[0], 7) + io::format_integer(s.dates[1], 7)),
      command::menu_line("TI", "me", "- SET TIMES OF DAY", 49, time_list(s)),
      command::menu_line("ANG", "le", "- SET MINIMUM ANGLE", 50,
                         io::format_fixed(menu.minimum_angle, 7, 1)),
      command::menu_line("M", "inutes", "- SET MAXIMUM ELAPSED TIME", 48,
                         io::format_integer(menu.maximum_minutes, 7)),
      " ",
      command::menu_line("C", "onsecutive", "- INVOKE TRIANGULATION ROUTINE 1"),
      command::menu_line("AV", "erage", "- INVOKE TRIANGULATION ROUTINE 2"),
      command::menu_line("G", "roup",
                         "    -  by the time change from (FIRST/PREVIOUS bearing)  " +
                             std::string(grouping_text(menu.grouping))),
      " ",
      command::menu_line("X", "dos", "- TEMPORARILY EXIT TO DOS"),
      command::menu_line("R", "eturn", "- RETURN TO MAIN MENU "),
  };
}

void show_menu_screen(io::Units& units, int32_t out, const TriangulationMenu& menu) {
  command::CLRSCR(units, 0);
  for (const std::string& record : menu_screen(menu)) units.write(out, record);
}

}  // namespace quorvex::triangulation
