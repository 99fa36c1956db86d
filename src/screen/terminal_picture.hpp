// The graphics screen shown in the terminal. GRAFON takes the terminal's alternate screen and
// the picture is drawn there as it grows, in braille cells or as a sixel image, at a bounded
// rate and always before the program waits for a typed line; GRAFOF gives the terminal back as
// it was. Console text written while graphics mode is on goes into the text lines that stand over
// the picture's top rows (TextLines), as on the PC.
// TerminalPicture: the presenter, with the hooks of the console (console_text, flush,
// before_read, after_read), of the shell (suspend, resume) and of the end of the run (finish).
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "io/console.hpp"
#include "screen/picture_layout.hpp"
#include "screen/screen.hpp"
#include "screen/screen_mode.hpp"
#include "screen/terminal.hpp"
#include "screen/text_lines.hpp"

namespace quorvex::screen {

class TerminalPicture : public ScreenPresenter {
 public:
  // `renderer` is braille or sixel; the picture is written to `terminal`, standard output's sink.
  TerminalPicture(ScreenMode renderer, TerminalPort& port, io::TextSink& terminal);

  void graphics_on(const Screen& screen) override;
  void changed(const Screen& screen) override;
  void graphics_off(const Screen& screen) override;

  // True from GRAFON to GRAFOF: console text then belongs to the picture's text lines.
  bool graphics() const { return screen_ != nullptr; }
  // True while graphics mode is on and the terminal is not lent to a shell.
  bool showing() const { return graphics() && !suspended_; }

  // Console text while graphics mode is on.
  void console_text(std::string_view text);
  // Draws what has changed now, whatever the rate.
  void flush();
  // Before the program waits for a typed line: the picture drawn, the cursor shown where the
  // text goes on; a resize while the user types draws it again.
  void before_read();
  // After the wait: the line the terminal echoed goes into the text lines (`echoed`: the
  // keyboard is a terminal and the read gave a line); the terminal's screen must be drawn anew.
  void after_read(const std::string& line, bool echoed);

  // What went to the terminal while graphics mode was off (text, or a line typed and echoed):
  // the text lines given back later start on a line of their own.
  void note_terminal_text(std::string_view text);
  void note_typed_line() { at_line_start_ = true; }

  // The shell behind XDOS runs while graphics mode is on: the terminal is given back, with the
  // text lines written below what it showed, and taken again with the picture afterwards.
  void suspend();
  void resume();
  // The run ends while graphics mode is on: the terminal is given back with the text lines.
  void finish();

 private:
  void draw(bool now);
  std::string braille_frame();
  std::string sixel_frame();
  // The cells [first, last) of terminal row `row` that a written text line covers.
  std::pair<int, int> text_span() const;
  std::string cursor_position() const;
  void give_back_with_text();

  using Clock = std::chrono::steady_clock;

  const ScreenMode renderer_;
  TerminalPort& port_;
  io::TextSink& terminal_;
  const Clock::duration interval_;

  const Screen* screen_ = nullptr;
  bool suspended_ = false;
  TextLines text_;
  TerminalSize size_;
  PictureLayout layout_;
  bool dirty_ = false;
  bool full_ = true;                // the terminal shows nothing of ours: draw every cell
  std::vector<std::string> shown_;  // braille: what each cell of the terminal shows
  Clock::time_point last_draw_{};
  bool at_line_start_ = true;  // the cursor of the terminal's own screen
};

}  // namespace quorvex::screen
