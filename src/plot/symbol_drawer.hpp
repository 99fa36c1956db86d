// What the symbol plot draws its symbols with: the stroke font's SYMBOL, behind an interface so
// that the symbol plot does not depend on the font and its tests can see every symbol drawn.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvex::plot {

class SymbolDrawer {
 public:
  virtual ~SymbolDrawer() = default;
  // Plotter inches (X, Y), height H in inches, ANGLE in degrees. NCHAR > 0: draws TEXT(1:NCHAR)
  // from (X, Y) along ANGLE; NCHAR < 0: draws the special symbol whose number TEXT holds (the
  // symbol plot passes its 3-character text and -1), centred on (X, Y); NCHAR 0: nothing.
  virtual void SYMBOL(float X, float Y, float H, std::string_view TEXT, float ANGLE,
                      int32_t NCHAR) = 0;
};

}  // namespace quorvex::plot
