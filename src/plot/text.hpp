// Lettering on the plotter, drawn in pen strokes from the stroke font.
//   SYMCHR  one shape of the font at a point, any height and angle
//   SYMBOL  a text along a line, or one special symbol centred on a point
//   TXTLEN  the advance SYMBOL would make, without drawing
//   PLTTXT  a text placed by its centre, its left end or its right end
// Everything goes straight to the plotter in inches from the plot origin, without clipping.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/units.hpp"
#include "plot/parameter_block.hpp"
#include "plot/stroke_font.hpp"
#include "plot/symbol_drawer.hpp"
#include "plotter/plotter.hpp"

namespace quorvex::plot {

// A text for PLTTXT: where it goes, how large, along which angle, and which point of it is put
// there.
struct PlacedText {
  float X = 0.0f, Y = 0.0f;  // the reference point
  float H = 0.0f;            // the height
  float ANGLE = 0.0f;        // degrees
  std::string_view TEXT;
  int32_t NT = 0;      // the characters of TEXT that count
  int32_t CENTER = 0;  // 0: the middle of the box; < 0: the right end; > 0: the left end
  bool TRANS = false;  // X, Y and H are in data units
};

class Lettering : public SymbolDrawer {
 public:
  // `units` serves PARM and the diagnostics; `parameters` maps data units for PLTTXT's TRANS.
  Lettering(io::Units& units, const ParameterBlock& parameters, plotter::Plotter& plotter)
      : units_(units), parameters_(parameters), plotter_(plotter) {}
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;

  // Draws shape CODE (when DRAW) with its reference point at (X, Y), height H, turned by the
  // angle of cosine COSA and sine SINA. WIDTH: the shape's advance, width / 100 * H; 0 and
  // nothing drawn for a code outside 1..128.
  void SYMCHR(float X, float Y, int32_t CODE, float H, float COSA, float SINA, bool DRAW,
              float& WIDTH);
  // NCHAR > 0: TEXT(1:NCHAR) from (X, Y) along ANGLE degrees, each character advancing 1.5 times
  // its width (a character without a shape, a blank, advances 1.29 H); characters beyond the
  // end of TEXT count as blanks. NCHAR < 0: the special symbol whose number TEXT holds (read as
  // "N=" TEXT; a blank text is symbol 0), centred on (X, Y); a number outside 0..127 draws
  // nothing. NCHAR 0: nothing.
  void SYMBOL(float X, float Y, float H, std::string_view TEXT, float ANGLE,
              int32_t NCHAR) override;
  // The advance SYMBOL would make with the same arguments; for a special symbol its width
  // alone.
  void TXTLEN(float H, std::string_view TEXT, int32_t NCHAR, float& LENGTH);
  // Draws TEXT(1:NT) without its trailing blanks (nothing when all blank), height H at ANGLE:
  // CENTER 0 with the middle of its box on (X, Y), CENTER < 0 with its right end there, CENTER
  // > 0 with its left end there (both centred in height). TRANS: (X, Y) and H are in data
  // units; the start point is mapped with PLTXY and nothing is drawn when it falls outside a
  // window (XMAX above 0). IDEBUG > 0 receives the arguments and the steps.
  void PLTTXT(int32_t IDEBUG, const PlacedText& placed);

 private:
  // The code of the special symbol whose number TEXT holds (may be outside 1..128).
  int32_t special_code(std::string_view TEXT);

  io::Units& units_;
  const ParameterBlock& parameters_;
  plotter::Plotter& plotter_;
  // The last text special_code read and its code: a symbol plot draws one symbol many times.
  std::string special_text_;
  int32_t special_code_ = 0;
  bool special_known_ = false;
  // The strokes of the last shape SYMCHR drew, scaled to its height (the code and the bits of
  // the height they were scaled for): a symbol plot draws one shape at one height many times.
  struct ScaledShape {
    bool known = false;
    int32_t code = 0;
    uint32_t height_bits = 0;
    std::array<double, MAX_STROKES> dx{}, dy{};
  };
  ScaledShape shape_;
};

}  // namespace quorvex::plot
