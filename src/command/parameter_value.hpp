// PARM: the number (or four-character quoted text) that follows "KEY=" at a word start.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "io/units.hpp"

namespace quorvex::command {

// Searches the text (4 * |NW| packed characters, NW in -20..0) for KEY (8 characters, blanks
// passed over) followed by "=" and returns the value, or DEFAULT when the keyword is absent.
// A size outside -20..80 is reported on the screen and corrected.
float PARM(io::Units& units, std::string_view STR, int16_t NW, std::string_view KEY, float DEFAULT);
// The same on an array of NW 4-byte words with one character in the first byte of each.
float PARM(io::Units& units, std::span<const int32_t> STR, int16_t NW, std::string_view KEY,
           float DEFAULT);

// The four characters a quoted value packs into PARM's result.
std::string parm_text(float value);

// What the menus call: PARM on KEY "=" value text, NW = -20, KEY padded to 8 characters.
float parm_value(io::Units& units, std::string_view key, std::string_view value_text,
                 float current);

}  // namespace quorvex::command
