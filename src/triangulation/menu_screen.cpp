#include "triangulation/menu_screen.hpp"

#include "command/screen.hpp"
#include "io/edit.hpp"

namespace quorvex::triangulation {

namespace {

// Where the purpose text starts: the carriage control and a command word of 13 columns.
constexpr std::size_t PURPOSE_COLUMN = 15;

// One menu line: the command word with its advertised letters in bold, the purpose text from
// column 15 and the current value from `value_column` (columns as on the screen, the carriage
// control counted as column 1; the bold escapes take no room there). The texts keep their
// trailing blanks, as the type letters and the eight-character grouping do.
std::string menu_line(std::string_view bold_part, std::string_view rest, std::string_view purpose,
                      std::size_t value_column = 0, std::string_view value = {}) {
  std::string shown = " " + std::string(bold_part) + std::string(rest);
  shown.resize(PURPOSE_COLUMN - 1, ' ');
  shown += purpose;
  if (value_column > 0 && shown.size() < value_column - 1) shown.resize(value_column - 1, ' ');
  shown += value;
  // The same text with the bold letters marked.
  return " " + command::bold(bold_part) + shown.substr(1 + bold_part.size());
}

// A connected file's name shows its first 34 characters, without the blanks after the name: 34
// columns from column 49 would run past the edge of an 80-column screen.
std::string file_name(const std::string& name) {
  std::string shown = name.substr(0, 34);
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

std::string animal_list(const Selection& selection) {
  std::string text;
  for (int16_t animal : selection.animals) text += io::format_integer(animal, 3);
  return text;
}

std::string type_list(const Selection& selection) {
  std::string text;
  for (char type : selection.types) text += std::string(" ") + type;
  return text;
}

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
      menu_line("I", "nput", "- CONNECT INPUT FILE", 49, file_name(menu.input_name)),
      menu_line("AP", "pend",
                menu.append ? "-  EXTEND OUTPUT FILE       YES" : "- EXTEND OUTPUT FILE       NO"),
      menu_line("O", "utput", "- CONNECT OUTPUT FILE", 49, file_name(menu.output_name)),
      menu_line("ANI", "mal", "- SET ANIMAL NUMBER", 47, animal_list(s)),
      // Five blanks, then the letters in two columns each.
      menu_line("TY", "pe", "- SET ANIMAL TYPES", 43, "     " + type_list(s)),
      menu_line("D", "ate", "- SET BEGIN AND END DATES", 48,
                io::format_integer(s.dates[0], 7) + io::format_integer(s.dates[1], 7)),
      menu_line("TI", "me", "- SET TIMES OF DAY", 49, time_list(s)),
      menu_line("ANG", "le", "- SET MINIMUM ANGLE", 50, io::format_fixed(menu.minimum_angle, 7, 1)),
      menu_line("M", "inutes", "- SET MAXIMUM ELAPSED TIME", 48,
                io::format_integer(menu.maximum_minutes, 7)),
      " ",
      menu_line("C", "onsecutive", "- INVOKE TRIANGULATION ROUTINE 1"),
      menu_line("AV", "erage", "- INVOKE TRIANGULATION ROUTINE 2"),
      menu_line("G", "roup",
                "    -  by the time change from (FIRST/PREVIOUS bearing)  " +
                    std::string(grouping_text(menu.grouping))),
      " ",
      menu_line("X", "dos", "- TEMPORARILY EXIT TO DOS"),
      menu_line("R", "eturn", "- RETURN TO MAIN MENU "),
  };
}

void show_menu_screen(io::Units& units, int32_t out, const TriangulationMenu& menu) {
  command::CLRSCR(units, 0);
  for (const std::string& record : menu_screen(menu)) units.write(out, record);
}

}  // namespace quorvex::triangulation
