#include "plot/text.hpp"

#include <bit>
#include <cmath>
#include <string>

#include "command/parameter_value.hpp"
#include "io/edit.hpp"
#include "plot/stroke_font.hpp"

namespace quorvex::plot {
namespace {

// The constants of the lettering; every length and position between two REALs is worked in 64
// bits and becomes a REAL where it is handed to PLTMOV, SYMCHR or SYMBOL, or given back.
constexpr double DEGREES_PER_RADIAN = 57.29571;
// The advance of a character without a shape, before the factor 1.5.
constexpr double GAP = 0.86;
// Characters are spaced at 1.5 times their width.
constexpr double SPACING = 1.5;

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
    const uint32_t height_bits = std::bit_cast<uint32_t>(H);
    if (!shape_.known || shape_.code != CODE || shape_.height_bits != height_bits) {
      for (int32_t k = 0; k < font.COUNT[CODE]; ++k) {
        shape_.dx[std::size_t(k)] = font.DX[CODE][k] * double(H) / FONT_DIVISOR;
        shape_.dy[std::size_t(k)] = font.DY[CODE][k] * double(H) / FONT_DIVISOR;
      }
      shape_.known = true;
      shape_.code = CODE;
      shape_.height_bits = height_bits;
    }
    for (int32_t k = 0; k < font.COUNT[CODE]; ++k) {
      const double dx = shape_.dx[std::size_t(k)];
      const double dy = shape_.dy[std::size_t(k)];
      plotter_.PLTMOV(float(X + COSA * dx - SINA * dy), float(Y + COSA * dy + SINA * dx),
                      font.PEN[CODE][k]);
    }
  }
  WIDTH = float(font.WIDTH[CODE] * double(H) / FONT_DIVISOR);
}

int32_t Lettering::special_code(std::string_view TEXT) {
  const std::string_view number_text = TEXT.substr(0, 78);
  // PARM reads the number and nothing else, so the same text gives the same code.
  if (special_known_ && number_text == special_text_) return special_code_;
  std::string work(80, ' ');
  work.replace(0, 2, "N=");
  work.replace(2, number_text.size(), number_text);
  const float number = command::PARM(units_, work, -20, "N       ", 1.0f);
  // Far outside the font: no code (and no overflow in the conversion).
  special_code_ = !(std::fabs(number) < 1.0e6f) ? 0 : static_cast<int32_t>(number) + 1;
  special_text_.assign(number_text);
  special_known_ = true;
  return special_code_;
}

void Lettering::SYMBOL(float X, float Y, float H, std::string_view TEXT, float ANGLE,
                       int32_t NCHAR) {
  if (NCHAR == 0) return;
  const double radians = ANGLE / DEGREES_PER_RADIAN;
  const double COSA = std::cos(radians);
  const double SINA = std::sin(radians);
  float width = 0.0f;
  if (NCHAR < 0) {
    const int32_t CODE = special_code(TEXT);
    if (CODE >= 1 && CODE <= FONT_CODES)
      SYMCHR(X, Y, CODE, H, float(COSA), float(SINA), true, width);
    return;
  }
  double PX = X, PY = Y;  // the pen position along the text
  for (int32_t i = 0; i < NCHAR; ++i) {
    const int32_t K = alphabet_position(character(TEXT, i));
    double W = 0.0;
    if (K > 0) {
      SYMCHR(float(PX), float(PY), 65 + K, H, float(COSA), float(SINA), true, width);
      W = width;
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
  double sum = 0.0;
  for (int32_t i = 0; i < NCHAR; ++i) {
    const int32_t K = alphabet_position(character(TEXT, i));
    const double W = K > 0 ? font.WIDTH[65 + K] * double(H) / FONT_DIVISOR : GAP * H;
    sum = sum + SPACING * W;
  }
  LENGTH = float(sum);
}

void Lettering::PLTTXT(int32_t IDEBUG, const PlacedText& placed) {
  const float X = placed.X, Y = placed.Y, H = placed.H, ANGLE = placed.ANGLE;
  const std::string_view TEXT = placed.TEXT;
  const int32_t NT = placed.NT, CENTER = placed.CENTER;
  const bool TRANS = placed.TRANS;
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
  float length = 0.0f;
  TXTLEN(H, TEXT, N, length);
  // Half the length, the angle, its cosine and sine and half the height, and so the start
  // point, are worked in 64 bits; the start point and the height become REALs where they are
  // handed on.
  const double L = double(length) / 2.0;
  const double radians = ANGLE / DEGREES_PER_RADIAN;
  const double C = std::cos(radians);
  const double S = std::sin(radians);
  const double F = double(H) / 2.0;
  double XS = 0.0, YS = 0.0;
  if (CENTER == 0) {
    XS = X - (L * C - F * S);
    YS = Y - (L * S + F * C);
  } else if (CENTER < 0) {
    XS = X - (2.0 * L * C - F * S);
    YS = Y - (2.0 * L * S + F * C);
  } else {
    XS = X + F * S;
    YS = Y - F * C;
  }
  float start_x = float(XS), start_y = float(YS);
  float height = H;
  if (TRANS) {
    const PlotParameters& block = parameters_.values();
    float PX = 0.0f, PY = 0.0f;
    parameters_.PLTXY(start_x, start_y, PX, PY);
    start_x = PX;
    start_y = PY;
    if (block.XMAX > 0.0f && (PX < 0.0f || PX > block.XMAX || PY < 0.0f || PY > block.YMAX)) {
      return;
    }
    height = float(double(H) / block.SCALE);
  }
  if (IDEBUG > 0) units_.write(IDEBUG, " (PLTTXT) -- CALL SYMBOL");
  SYMBOL(start_x, start_y, height, TEXT, ANGLE, N);
}

}  // namespace quorvex::plot
