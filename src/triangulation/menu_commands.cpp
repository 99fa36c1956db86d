/*
 * Matches a typed word to a menu command and applies the value text behind it to the menu's
 * settings. The list setters read the value standing first, drop its word and go on, so position
 * alone decides which setting a number reaches. Dates, times, the angle and the minutes keep their
 * settings when no value is given, while append and the types are set even from a blank text.
 */
#include "triangulation/menu_commands.hpp"

#include <string_view>

#include "command/keywords.hpp"
#include "command/parameter_value.hpp"
#include "command/words.hpp"
#include "io/whole_numbers.hpp"

namespace quorvex::triangulation {

namespace {

// Moving an entry can change what a short form means: ANGLE stands after ANIMAL, so AN does not
// reach it.
constexpr command::Keyword<MenuCommand> KEYWORDS[] = {
    {"INPUT", MenuCommand::INPUT},
    {"APPEND", MenuCommand::APPEND},
    {"OUTPUT", MenuCommand::OUTPUT},
    {"ANIMAL", MenuCommand::ANIMAL},
    {"TYPE", MenuCommand::TYPE},
    {"DATE", MenuCommand::DATE},
    {"TIME", MenuCommand::TIME},
    {"ANGLE", MenuCommand::ANGLE},
    {"MINUTES", MenuCommand::MINUTES},
    {"GROUPING", MenuCommand::GROUPING},
    {"CONSECUTIVE", MenuCommand::CONSECUTIVE},
    {"AVERAGED", MenuCommand::AVERAGED},
    {"XDOS", MenuCommand::XDOS},
    {"RETURN", MenuCommand::RETURN},
};

// Drops the first word of a value text, so that the next value of a list stands first.
void drop_word(std::string& value_text) {
  std::string word;
  int16_t length = 0;
  command::NXTWRD(value_text, word, 80, length);
}

}  // namespace

MenuCommand find_menu_command(std::string_view word, int16_t WLEN) {
  return command::find_keyword<MenuCommand>(KEYWORDS, word, WLEN, MenuCommand::NONE);
}

void set_append(TriangulationMenu& menu, const std::string& value_text) {
  // Whatever does not begin with a capital Y, an empty text included, turns appending off.
  menu.append = !value_text.empty() && value_text[0] == 'Y';
}

void set_animals(io::Units& units, TriangulationMenu& menu, std::string value_text) {
  // Without this return a blank text would reach the loop and set the animals to 0.
  if (command::blank_first(value_text)) return;
  // Entries beyond the numbers typed read "ANIMAL=" and nothing, which is 0.
  for (int16_t& animal : menu.selection.animals) {
    animal = io::whole<int16_t>(command::parm_value(units, "ANIMAL", value_text, animal));
    drop_word(value_text);
  }
}

void set_types(TriangulationMenu& menu, std::string value_text) {
  // The padding guarantees a first character even for an empty text, which then sets the first
  // type to a blank.
  value_text.resize(80, ' ');
  for (char& type : menu.selection.types) {
    // Only the first character of a word counts: "AB C" gives A, then C.
    type = value_text[0];
    drop_word(value_text);
  }
}

void set_dates(io::Units& units, TriangulationMenu& menu, std::string value_text) {
  auto& dates = menu.selection.dates;
  if (command::blank_first(value_text)) return;
  // The date passes through a float, which holds whole numbers exactly up to 16777216, so
  // six-digit dates come through unchanged.
  dates[0] = io::whole<int32_t>(command::parm_value(units, "DATE1", value_text, float(dates[0])));
  drop_word(value_text);
  // A single number changes the first date and leaves the second as it was.
  if (command::blank_first(value_text)) return;
  dates[1] = io::whole<int32_t>(command::parm_value(units, "DATE2", value_text, float(dates[1])));
}

void set_times(io::Units& units, TriangulationMenu& menu, std::string value_text) {
  constexpr std::string_view KEYS[] = {"TIME1", "TIME2", "TIME3", "TIME4"};
  for (std::size_t k = 0; k < 4; ++k) {
    // The first missing value ends the list: two numbers set times[0] and times[1] and keep the
    // other two.
    if (command::blank_first(value_text)) return;
    float& time = menu.selection.times[k];
    time = command::parm_value(units, KEYS[k], value_text, time);
    drop_word(value_text);
  }
}

void set_angle(io::Units& units, TriangulationMenu& menu, const std::string& value_text) {
  if (command::blank_first(value_text)) return;
  menu.minimum_angle = command::parm_value(units, "ANGLE", value_text, menu.minimum_angle);
}

void set_minutes(io::Units& units, TriangulationMenu& menu, const std::string& value_text) {
  if (command::blank_first(value_text)) return;
  // The limit is kept in whole minutes, so 15.9 becomes 15.
  menu.maximum_minutes = io::whole<int32_t>(
      command::parm_value(units, "DTIME", value_text, float(menu.maximum_minutes)));
}

void set_grouping(TriangulationMenu& menu, std::string value_text) {
  std::string word;
  int16_t length = 0;
  command::NXTWRD(value_text, word, 80, length);
  // There is no final else: a word that matches neither keyword leaves the grouping unchanged.
  if (command::command_matches("FIRST", word, length)) {
    menu.grouping = Grouping::first;
  } else if (command::command_matches("PREVIOUS", word, length)) {
    menu.grouping = Grouping::previous;
  }
}

}  // namespace quorvex::triangulation
