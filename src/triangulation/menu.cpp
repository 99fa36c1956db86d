#include "triangulation/menu.hpp"

#include "command/end_of_input.hpp"
#include "command/file_connection.hpp"
#include "command/screen.hpp"
#include "command/words.hpp"
#include "triangulation/menu_commands.hpp"
#include "triangulation/menu_run.hpp"
#include "triangulation/menu_screen.hpp"

namespace quorvex::triangulation {

namespace {

// What one visit to the menu keeps between commands.
struct MenuDialogue {
  std::string pending = std::string(80, ' ');  // the commands of the line not yet carried out
  std::string value_text = std::string(80, ' ');
  command::EndOfInput end_of_file;  // the keyboard met its end and nothing was read since
  bool redraw = true;        // show the screen before the next prompt
  bool wait = false;         // a run's summary stays until RETURN is pressed
};

// The keyboard's end: rewound and read on once; the second time in a row leaves the menu.
// Returns true when the menu must return.
bool end_of_input(io::Units& units, int32_t in, MenuDialogue& dialogue) {
  if (dialogue.end_of_file.second_in_a_row(units, in)) return true;
  dialogue.value_text.assign(80, ' ');
  dialogue.pending.assign(80, ' ');
  dialogue.redraw = true;
  return false;
}

// A new file name from the value text, connected at once; "NOT ESTABLISHED" when that fails.
// A failure keeps its message on the screen until RETURN is pressed, as a run's summary does,
// so the user reads why the file could not be opened before the menu is drawn again.
void connect(command::Context& context, int32_t unit, std::string_view mode,
             const std::string& value_text, std::string& name, int32_t out, bool& wait) {
  name = value_text;
  name.erase(name.find_last_not_of(' ') + 1);
  int32_t error = 0;
  command::FILEC(context, unit, mode, name, out, error);
  if (error != 0) {
    name = command::NOT_ESTABLISHED;
    wait = true;
  }
}

}  // namespace

void TRICTL(command::Context& context, int32_t obs_unit, std::string_view format, int32_t loc_unit,
            records::PointTable& points, TriangulationMenu& menu) {
  io::Units& units = context.units;
  const int32_t in = context.in, out = context.out;
  MenuDialogue dialogue;
  std::string word;
  int16_t length = 0;

  for (;;) {
    command::NXTWRD(dialogue.pending, word, 80, length);
    if (length == 0) {
      if (dialogue.redraw) {
        dialogue.redraw = false;
        if (dialogue.wait) {
          if (command::pause(units, in, out, '0', "PRESS RETURN TO CONTINUE") != 0) {
            if (end_of_input(units, in, dialogue)) return;
            continue;
          }
          dialogue.wait = false;
          dialogue.end_of_file.clear();
        }
        show_menu_screen(units, out, menu);
      }
      units.write(out, "0ENTER A COMMAND (WITH APPROPRIATE VALUE):");
      units.write(out, " ");
      std::string line;
      if (units.read(in, line) != 0) {
        if (end_of_input(units, in, dialogue)) return;
        continue;
      }
      command::UPCASE(line, 80);
      dialogue.end_of_file.clear();
      dialogue.redraw = true;
      dialogue.pending = line;
      continue;
    }

    command::split_at_semicolon(dialogue.pending, dialogue.value_text, dialogue.pending);
    const std::string& value = dialogue.value_text;
    const MenuCommand command = find_menu_command(word, length);
    switch (command) {
      case MenuCommand::INPUT:
        connect(context, obs_unit, "OLD", value, menu.input_name, out, dialogue.wait);
        break;
      case MenuCommand::APPEND:
        set_append(menu, value);
        break;
      case MenuCommand::OUTPUT:
        connect(context, loc_unit, menu.append ? "MOD" : "NEW", value, menu.output_name, out,
                dialogue.wait);
        break;
      case MenuCommand::ANIMAL:
        set_animals(units, menu, value);
        break;
      case MenuCommand::TYPE:
        set_types(menu, value);
        break;
      case MenuCommand::DATE:
        set_dates(units, menu, value);
        break;
      case MenuCommand::TIME:
        set_times(units, menu, value);
        break;
      case MenuCommand::ANGLE:
        set_angle(units, menu, value);
        break;
      case MenuCommand::MINUTES:
        set_minutes(units, menu, value);
        break;
      case MenuCommand::GROUPING:
        set_grouping(menu, value);
        break;
      case MenuCommand::CONSECUTIVE:
      case MenuCommand::AVERAGED:
        dialogue.wait = true;
        run_triangulation(
            context, obs_unit, format, loc_unit, points, menu,
            command == MenuCommand::CONSECUTIVE ? Method::consecutive : Method::averaged);
        break;
      case MenuCommand::XDOS:
        command::XDOS(context, out);
        break;
      case MenuCommand::RETURN:
        units.rewind(obs_unit);
        units.close(obs_unit);
        units.rewind(loc_unit);
        units.close(loc_unit);
        return;
      case MenuCommand::NONE:
        units.write(out, " COMMAND " + word.substr(0, std::size_t(length)) + " IS NOT AVAILABLE.");
        dialogue.redraw = false;
        break;
    }
  }
}

}  // namespace quorvex::triangulation
