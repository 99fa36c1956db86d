// The stroke font of all plotter lettering and of the symbols of the symbol plot: 128 shapes,
// each a list of at most 17 pen moves in hundredths of the letter height from its reference
// point, and the advance of the shape.
//   codes 1 to 14    markers centred on the point within -50..50 (the symbols 0 to 13)
//   codes 15 to 65   further signs (arrows, Greek letters, small markers) in a character cell
//   codes 66 to 128  the characters of TEXT_ALPHABET, code 65 + position
// A character cell is 0..57 across and 0..100 up, with width 58; signs may reach from -14 up
// to 129. Every shape begins with a pen-up move, so it is never joined to what was drawn before.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvex::plot {

constexpr int32_t FONT_CODES = 128;
constexpr int32_t MAX_STROKES = 17;
// Table units per letter height.
constexpr float FONT_DIVISOR = 100.0f;

// The characters that have a shape; position P (from 1) is code 65 + P. The second C and the
// second I (positions 10 and 42) and the second "-" (45) are never reached from text: their
// codes hold a cent sign, a broken bar and an underscore.
inline constexpr std::string_view TEXT_ALPHABET =
    "ABCDEFGHIC.<(+|&JKLMNOPQR!$*);~-/STUVWXYZI,%->?0123456789:#@'=\"";

// The five tables of the font, indexed by code 1 to 128 (index 0 is empty): the X, Y and pen
// code (3 up, 2 down) of strokes 1 to 17, the stroke counts and the widths.
struct StrokeFont {
  int16_t DX[FONT_CODES + 1][MAX_STROKES];
  int16_t DY[FONT_CODES + 1][MAX_STROKES];
  int16_t PEN[FONT_CODES + 1][MAX_STROKES];
  int16_t COUNT[FONT_CODES + 1];
  int16_t WIDTH[FONT_CODES + 1];
};

// The font, fixed data.
const StrokeFont& stroke_font();

// The position (from 1) of the first occurrence of C in TEXT_ALPHABET, 0 when it has none.
int32_t alphabet_position(char C);

}  // namespace quorvex::plot
