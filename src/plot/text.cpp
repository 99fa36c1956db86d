#include "plot/text.hpp"

#include <cmath>
#include <string>

#include "command/parameter_value.hpp"
#include "io/edit.hpp"
#include "plot/stroke_font.hpp"

namespace quorvex::plot {
namespace {

constexpr float DEGREES_PER_RADIAN = 57.29571f;
// The advance of a character without a shape, before the factor 1.5.
constexpr float GAP = 0.86f;
// Characters are spaced at 1.5 times their width.
constexpr float SPACING = 1.5f;

char character(std::string_view text, int32_t i) {
  return i < static_cast<int32_t>(text.size()) ? text[i] : ' ';
}

}  // namespace

void Lettering::SYMCHR(float X, float Y, int32_t CODE, float H, float COSA, float SINA, bool DRAW,
                       float& WIDTH) {
  WIDTH = 0.0f;
  if (CODE < 1 || CODE > FONT_CODES) return;
  const StrokeFont& font = stroke_font();
  if (DRAW) {
    for (int32_t k = 0; k < font.COUNT[CODE]; ++k) {
      const float dx = font.DX[CODE][k] * H / FONT_DIVISOR;
      const float dy = font.DY[CODE][k] * H / FONT_DIVISOR;
      plotter_.PLTMOV(X + COSA * dx - SINA * dy, Y + COSA * dy + SINA * dx, font.PEN[CODE][k]);
    }
  }
  WIDTH = font.WIDTH[CODE] * H / FONT_DIVISOR;
}

int32_t Lettering::special_code(std::string_view TEXT) {
  std::string work(80, ' ');
  work.replace(0, 2, "N=");
  const std::string_view number_text = TEXT.substr(0, 78);
  work.replace(2, number_text.size(), number_text);
  const float number = command::PARM(units_, work, -20, "N       ", 1.0f);
  // Far outside the font: no code (and no overflow in the conversion).
  if (!(std::fabs(number) < 1.0e6f)) return 0;
  return static_cast<int32_t>(number) + 1;
}

void Lettering::SYMBOL(float X, float Y, float H, std::string_view TEXT, float ANGLE,
                       int32_t NCHAR) {
  if (NCHAR == 0) return;
  const float radians = ANGLE / DEGREES_PER_RADIAN;
  const float COSA = std::cos(radians);
  const float SINA = std::sin(radians);
  float W = 0.0f;
  if (NCHAR < 0) {
    const int32_t CODE = special_code(TEXT);
    if (CODE >= 1 && CODE <= FONT_CODES) SYMCHR(X, Y, CODE, H, COSA, SINA, true, W);
    return;
  }
  float PX = X, PY = Y;
  for (int32_t i = 0; i < NCHAR; ++i) {
    const int32_t K = alphabet_position(character(TEXT, i));
    if (K > 0) {
      SYMCHR(PX, PY, 65 + K, H, COSA, SINA, true, W);
    } else {
      W = GAP * H;
    }
    W = SPACING * W;
    PX = PX + W * COSA;
    PY = PY + W * SINA;
  }
}

void Lettering::TXTLEN(float H, std::string_view TEXT, int32_t NCHAR, float& LENGTH) {
  LENGTH = 0.0f;
  if (NCHAR == 0) return;
  if (NCHAR < 0) {
    SYMCHR(0.0f, 0.0f, special_code(TEXT), H, 1.0f, 0.0f, false, LENGTH);
    return;
  }
  const StrokeFont& font = stroke_font();
  for (int32_t i = 0; i < NCHAR; ++i) {
    const int32_t K = alphabet_position(character(TEXT, i));
    const float W = K > 0 ? font.WIDTH[65 + K] * H / FONT_DIVISOR : GAP * H;
    LENGTH = LENGTH + SPACING * W;
  }
}

void Lettering::PLTTXT(int32_t IDEBUG, float X, float Y, float H, float ANGLE,
                       std::string_view TEXT, int32_t NT, int32_t CENTER, bool TRANS) {
  const std::string_view text = TEXT.substr(0, NT > 0 ? static_cast<size_t>(NT) : 0);
  if (IDEBUG > 0) {
    units_.write(IDEBUG, " (PLTTXT) -- BEGIN");
    units_.write(IDEBUG, io::format_record("(' (PLTTXT) -- X,Y=',2F12.2)", {double{X}, double{Y}}));
    units_.write(IDEBUG, io::format_record("(' (PLTTXT) -- HEIGHT,ANGLE=',2F12.2)",
                                           {double{H}, double{ANGLE}}));
    units_.write(IDEBUG, " (PLTTXT) -- TEXT:");
    units_.write(IDEBUG, " " + std::string(text));
    units_.write(IDEBUG, io::format_record("(' (PLTTXT) -- NT,CENTER=',2I8)",
                                           {int64_t{NT}, int64_t{CENTER}}));
    units_.write(IDEBUG, std::string(" (PLTTXT) -- TRANS=") + (TRANS ? "T" : "F"));
  }
  const auto last = text.find_last_not_of(' ');
  if (last == std::string_view::npos) return;
  const int32_t N = static_cast<int32_t>(last) + 1;

  if (IDEBUG > 0) units_.write(IDEBUG, " (PLTTXT) -- CALL TXTLEN");
  float L = 0.0f;
  TXTLEN(H, TEXT, N, L);
  L = L / 2.0f;
  const float radians = ANGLE / DEGREES_PER_RADIAN;
  const float C = std::cos(radians);
  const float S = std::sin(radians);
  const float F = H / 2.0f;
  float XS = 0.0f, YS = 0.0f;
  if (CENTER == 0) {
    XS = X - (L * C - F * S);
    YS = Y - (L * S + F * C);
  } else if (CENTER < 0) {
    XS = X - (2.0f * L * C - F * S);
    YS = Y - (2.0f * L * S + F * C);
  } else {
    XS = X + F * S;
    YS = Y - F * C;
  }
  float height = H;
  if (TRANS) {
    const PlotParameters& block = parameters_.values();
    float PX = 0.0f, PY = 0.0f;
    parameters_.PLTXY(XS, YS, PX, PY);
    XS = PX;
    YS = PY;
    if (block.XMAX > 0.0f && (XS < 0.0f || XS > block.XMAX || YS < 0.0f || YS > block.YMAX)) {
      return;
    }
    height = H / block.SCALE;
  }
  if (IDEBUG > 0) units_.write(IDEBUG, " (PLTTXT) -- CALL SYMBOL");
  SYMBOL(XS, YS, height, TEXT, ANGLE, N);
}

}  // namespace quorvex::plot
