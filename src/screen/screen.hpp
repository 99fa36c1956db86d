// The graphics screen: a 640 x 200 two-colour framebuffer with the PC's numbering (columns 0 to
// 639 left to right, rows 0 to 199 top to bottom; rows 0 to 7 are the text line the plotting
// routines never draw on).
// GRAFON and GRAFOF switch graphics mode on and off, each clearing the picture; PIXSET writes
// one pixel; PIXLIN draws a four-connected stepping line; SCRPLN and SCRPLT draw a series of
// data points as a polyline or as dots with the fixed inch-to-pixel mapping.
// What the user sees of the picture is a ScreenPresenter's: the screen tells it when graphics
// mode starts and ends and when pixels change.
#pragma once

#include <array>
#include <cstdint>

namespace quorvex::screen {

constexpr int16_t SCREEN_COLUMNS = 640;
constexpr int16_t SCREEN_ROWS = 200;
constexpr int16_t FIRST_DRAWN_ROW = 8;

class Screen;

// Shows the framebuffer to the user (a terminal picture, saved snapshots, or nothing).
class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;
  // Graphics mode has started; the picture is clear.
  virtual void graphics_on(const Screen&) {}
  // Pixels have changed since the last call (called after each drawing routine).
  virtual void changed(const Screen&) {}
  // Graphics mode ends: the picture as it stands just before it is cleared.
  virtual void graphics_off(const Screen&) {}
};

class Screen {
 public:
  Screen() = default;
  explicit Screen(ScreenPresenter& presenter) : presenter_(&presenter) {}
  void set_presenter(ScreenPresenter* presenter) { presenter_ = presenter; }

  // Graphics mode on (BIOS mode 6) and off (mode 3); both clear the picture.
  void GRAFON();
  void GRAFOF();
  bool graphics() const { return graphics_; }

  // Writes one pixel; colour 0 is the background, any other the foreground. Pixels outside the
  // 640 x 200 screen are not written.
  void PIXSET(int16_t COL, int16_t ROW, int16_t COLOR);
  // The line from (X1, Y1) towards (X2, Y2), one pixel step at a time horizontally or
  // vertically, at most 640 steps; the end pixel itself is not written, nor pixels outside
  // columns 0 to 639 and rows 8 to 199 (the line steps on through them).
  void PIXLIN(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, int16_t COLOR);
  // How plot coordinates map to the screen: the origin (OX, OY) and the plot units per inch.
  struct Scale {
    float OX = 0, OY = 0;
    float SCALE = 1;
  };
  // A polyline through points 1..N (N < 2: nothing), and one dot for each point (N < 1:
  // nothing), with column = trunc((X - OX) / (SCALE * 0.0125)) and row = 199 - trunc((Y - OY) /
  // (SCALE * 0.0313)).
  void SCRPLN(const float* X, const float* Y, int16_t N, Scale scale, int16_t COLOR);
  void SCRPLT(const float* X, const float* Y, int16_t N, Scale scale, int16_t COLOR);

  // The colour (0 or 1) of a pixel; 0 outside the screen.
  int16_t pixel(int16_t column, int16_t row) const;

 private:
  void clear() { pixels_.fill(0); }
  void changed();

  ScreenPresenter* presenter_ = nullptr;
  bool graphics_ = false;
  std::array<uint8_t, std::size_t(SCREEN_COLUMNS) * SCREEN_ROWS> pixels_{};
};

// Gives the text screen back when a procedure that may have left graphics mode returns, by
// whatever way it returns (an end of input at a wait over the picture included), so that every
// menu is drawn on the text screen.
class TextModeOnReturn {
 public:
  explicit TextModeOnReturn(Screen& screen) : screen_(screen) {}
  TextModeOnReturn(const TextModeOnReturn&) = delete;
  TextModeOnReturn& operator=(const TextModeOnReturn&) = delete;
  ~TextModeOnReturn() {
    if (screen_.graphics()) screen_.GRAFOF();
  }

 private:
  Screen& screen_;
};

// The pixel of a data point for SCRPLN and SCRPLT.
struct Pixel {
  int16_t column;
  int16_t row;
};
Pixel screen_pixel(float X, float Y, float OX, float OY, float SCALE);

}  // namespace quorvex::screen
