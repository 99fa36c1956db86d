#include "triangulation/menu.hpp"

#include <string>
#include <vector>

#include "command/end_of_input.hpp"
#include "command/file_connection.hpp"
#include "command/screen.hpp"
#include "command/words.hpp"
#include "io/edit.hpp"
#include "triangulation/menu_commands.hpp"
#include "triangulation/menu_run.hpp"
#include "triangulation/menu_screen.hpp"

namespace quorvex::triangulation {

namespace {

// What one visit to the menu keeps between commands.
struct MenuDialogue {
  command::TypedLine pending;  // the commands of the line not yet carried out
  command::TypedLine value_text;
  command::EndOfInput end_of_file;  // the keyboard met its end and nothing was read since
  bool redraw = true;               // show the screen before the next prompt
  bool wait = false;                // a run's summary stays until RETURN is pressed
  // What FILEC said about a file it could not connect; shown again below the menu when the
  // screen is drawn again, so the user can read it.
  std::vector<std::string> notices;
};

// The keyboard's end: rewound and read on once; the second time in a row leaves the menu.
// Returns true when the menu must return.
bool end_of_input(io::Units& units, int32_t in, MenuDialogue& dialogue) {
  if (dialogue.end_of_file.second_in_a_row(units, in)) return true;
  dialogue.value_text.clear();
  dialogue.pending.clear();
  dialogue.redraw = true;
  return false;
}

// A new file name from the value text, connected at once; "NOT ESTABLISHED" when that fails,
// and FILEC's message is kept to be shown again below the menu.
void connect(command::Context& context, int32_t unit, std::string_view mode,
             const command::TypedLine& value_text, std::string& name, std::string& typed,
             MenuDialogue& dialogue) {
  name = io::without_trailing_blanks(value_text.upper);
  typed = io::without_trailing_blanks(value_text.typed);
  int32_t error = 0;
  std::string message;
  command::FILEC(context, unit, mode, name, typed, context.out, error, &message);
  if (error != 0) {
    name = command::NOT_ESTABLISHED;
    typed = command::NOT_ESTABLISHED;
    dialogue.notices.push_back(message);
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
        for (const std::string& notice : dialogue.notices) units.write(out, notice);
        dialogue.notices.clear();
      }
      units.write(out, "0ENTER A COMMAND (WITH APPROPRIATE VALUE):");
      units.write(out, " ");
      std::string line;
      if (units.read(in, line) != 0) {
        if (end_of_input(units, in, dialogue)) return;
        continue;
      }
      dialogue.pending.take(line);
      dialogue.end_of_file.clear();
      dialogue.redraw = true;
      continue;
    }

    command::split_at_semicolon(dialogue.pending, dialogue.value_text, dialogue.pending);
    const std::string& value = dialogue.value_text.upper;
    const MenuCommand command = find_menu_command(word, length);
    switch (command) {
      case MenuCommand::INPUT:
        connect(context, obs_unit, "OLD", dialogue.value_text, menu.input_name, menu.input_typed,
                dialogue);
        break;
      case MenuCommand::APPEND:
        set_append(menu, value);
        break;
      case MenuCommand::OUTPUT:
        connect(context, loc_unit, menu.append ? "MOD" : "NEW", dialogue.value_text,
                menu.output_name, menu.output_typed, dialogue);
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
