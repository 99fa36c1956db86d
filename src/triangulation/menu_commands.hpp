// The commands of the triangulation menu that change its settings, and the command match.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/units.hpp"
#include "triangulation/menu.hpp"

namespace quorvex::triangulation {

// The commands in the order a typed word is tested against them: the first that matches wins,
// so A is APPEND, AN is ANIMAL, T is TYPE and TI is TIME.
enum class MenuCommand {
  INPUT,
  APPEND,
  OUTPUT,
  ANIMAL,
  TYPE,
  DATE,
  TIME,
  ANGLE,
  MINUTES,
  GROUPING,
  CONSECUTIVE,
  AVERAGED,
  XDOS,
  RETURN,
  NONE,
};

MenuCommand find_menu_command(std::string_view word, int16_t WLEN);

// The settings commands, each with the value text that followed its word (80 characters). Values
// are read with PARM, the current setting as the default; integers drop the fraction.
void set_append(TriangulationMenu& menu, const std::string& value_text);
void set_animals(io::Units& units, TriangulationMenu& menu, std::string value_text);
void set_types(TriangulationMenu& menu, std::string value_text);
void set_dates(io::Units& units, TriangulationMenu& menu, std::string value_text);
void set_times(io::Units& units, TriangulationMenu& menu, std::string value_text);
void set_angle(io::Units& units, TriangulationMenu& menu, const std::string& value_text);
void set_minutes(io::Units& units, TriangulationMenu& menu, const std::string& value_text);
void set_grouping(TriangulationMenu& menu, std::string value_text);

}  // namespace quorvex::triangulation
