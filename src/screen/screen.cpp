/*
 * Keeps the framebuffer and draws into it, telling the presenter, if there is one, after pixels
 * are written. Data points pass through screen_pixel to 16-bit pixel coordinates, then to PIXLIN
 * or PIXSET, which drop what falls off the screen. Drawing does not depend on graphics mode; the
 * mode decides only whether GRAFOF tells the presenter.
 */
#include "screen/screen.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace quorvex::screen {

namespace {

constexpr float INCH_PER_COLUMN = 0.0125f;
constexpr float INCH_PER_ROW = 0.0313f;
constexpr int32_t MAXIMUM_STEPS = 640;

bool drawn(int32_t column, int32_t row) {
  return column >= 0 && column < SCREEN_COLUMNS && row >= FIRST_DRAWN_ROW && row < SCREEN_ROWS;
}

// Truncation toward zero to a 16-bit pixel coordinate; far outside values stand at its ends.
int16_t pixel_coordinate(double value) {
  const double truncated = std::trunc(value);
  // The negated test also catches NaN, which lands at -32768 and so off the screen, instead of
  // reaching an undefined conversion.
  if (!(truncated >= std::numeric_limits<int16_t>::min()))
    return std::numeric_limits<int16_t>::min();
  if (truncated > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return int16_t(truncated);
}

}  // namespace

void Screen::GRAFON() {
  clear();
  graphics_ = true;
  if (presenter_ != nullptr) presenter_->graphics_on(*this);
}

void Screen::GRAFOF() {
  // The presenter must be told before the clear, while the picture still stands. Outside graphics
  // mode the pixels are cleared without telling it.
  if (graphics_ && presenter_ != nullptr) presenter_->graphics_off(*this);
  graphics_ = false;
  clear();
}

void Screen::changed() {
  if (presenter_ != nullptr) presenter_->changed(*this);
}

int16_t Screen::pixel(int16_t column, int16_t row) const {
  if (column < 0 || column >= SCREEN_COLUMNS || row < 0 || row >= SCREEN_ROWS) return 0;
  return pixels_[std::size_t(row) * SCREEN_COLUMNS + std::size_t(column)];
}

void Screen::PIXSET(int16_t COL, int16_t ROW, int16_t COLOR) {
  if (COL < 0 || COL >= SCREEN_COLUMNS || ROW < 0 || ROW >= SCREEN_ROWS) return;
  // Only the low byte of COLOR counts, so 256 writes background just as 0 does.
  pixels_[std::size_t(ROW) * SCREEN_COLUMNS + std::size_t(COL)] = (COLOR & 0xFF) != 0 ? 1 : 0;
  changed();
}

void Screen::PIXLIN(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, int16_t COLOR) {
  int32_t x = X1, y = Y1;
  const int32_t step_x = X2 >= X1 ? 1 : -1, step_y = Y2 >= Y1 ? 1 : -1;
  const int32_t DX = std::abs(int32_t(X2) - X1), DY = std::abs(int32_t(Y2) - Y1);
  // F chooses the direction of each step: negative goes vertically, otherwise horizontally. From
  // (0, 8) to (3, 9) it runs 0, -1, 2, 1 and writes (0, 8), (1, 8), (1, 9), (2, 9). A vertical
  // line must start at -1, since a first step sideways would take it off column X2 for good.
  int32_t F = DX == 0 ? -1 : 0;
  bool any = false;
  // Steps off the screen count towards the limit too, which bounds the work when coordinates stand
  // at the 16-bit ends.
  for (int32_t step = 0; step < MAXIMUM_STEPS; ++step) {
    if (x == X2 && y == Y2) break;
    if (drawn(x, y)) {
      pixels_[std::size_t(y) * SCREEN_COLUMNS + std::size_t(x)] = (COLOR & 0xFF) != 0 ? 1 : 0;
      any = true;
    }
    if (F < 0) {
      y += step_y;
      F += DX;
    } else {
      x += step_x;
      F -= DY;
    }
  }
  if (any) changed();
}

Pixel screen_pixel(float X, float Y, float OX, float OY, float SCALE) {
  // The quotients are worked in 64 bits from the REAL operands: X = 8.0 over the REAL 0.0125
  // (a little above 0.0125) falls just below 640 and is column 639.
  const double column = (double(X) - double(OX)) / (double(SCALE) * double(INCH_PER_COLUMN));
  const double row = (double(Y) - double(OY)) / (double(SCALE) * double(INCH_PER_ROW));
  // The row is truncated before it is taken from 199: 1.0 above the origin at SCALE 1 is 31.9
  // rows, so row 168. The outer conversion is needed because 199 + 32768 does not fit in 16 bits.
  return {pixel_coordinate(column), pixel_coordinate(199.0 - double(pixel_coordinate(row)))};
}

void Screen::SCRPLN(const float* X, const float* Y, int16_t N, Scale scale, int16_t COLOR) {
  // PIXLIN leaves out its end pixel, so each inner point is written as the start of the following
  // segment.
  for (int16_t i = 1; i < N; ++i) {
    const Pixel from = screen_pixel(X[i - 1], Y[i - 1], scale.OX, scale.OY, scale.SCALE);
    const Pixel to = screen_pixel(X[i], Y[i], scale.OX, scale.OY, scale.SCALE);
    PIXLIN(from.column, from.row, to.column, to.row, COLOR);
  }
}

void Screen::SCRPLT(const float* X, const float* Y, int16_t N, Scale scale, int16_t COLOR) {
  for (int16_t i = 0; i < N; ++i) {
    const Pixel p = screen_pixel(X[i], Y[i], scale.OX, scale.OY, scale.SCALE);
    // PIXSET alone would accept rows 0 to 7, so the text line is kept free of dots here.
    if (drawn(p.column, p.row)) PIXSET(p.column, p.row, COLOR);
  }
}

}  // namespace quorvex::screen
