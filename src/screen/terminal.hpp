// The terminal under the graphics picture: its size, the signals that must give it back, and the
// wait for a typed line during which a resize is drawn at once.
// TerminalPort: what the picture needs of the terminal; PosixTerminal is the process's own.
// standard_output_is_terminal, terminal_environment: what the run's renderer is chosen from.
#pragma once

#include <memory>
#include <string_view>

#include "screen/picture_layout.hpp"
#include "screen/screen_mode.hpp"

namespace quorvex::screen {

// Takes the terminal's alternate screen (the terminal keeps the screen the user had, and the
// cursor), and gives it back with the cursor shown and the attributes reset. CAN and ST first
// end an image or sequence cut short by a signal.
inline constexpr std::string_view TAKE_TERMINAL = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
inline constexpr std::string_view GIVE_TERMINAL_BACK = "\x18\x1b\\\x1b[0m\x1b[?25h\x1b[?1049l";

class TerminalPort {
 public:
  virtual ~TerminalPort() = default;
  virtual TerminalSize size() = 0;
  // From take to give_back, the terminal shows the picture: a signal that ends the program
  // (interrupt, quit, hang-up, termination) gives the terminal back first, a stop (Ctrl-Z)
  // gives it back until the program goes on, and a resize wakes wait_for_keyboard.
  virtual void take() {}
  virtual void give_back() {}
  // Waits until the keyboard has a line to read; true when the picture must be drawn again: the
  // terminal's size is no longer the one it was `drawn` for, or the program came back from a
  // stop (the caller draws again and waits again). Returns false at once when the keyboard is
  // no terminal.
  virtual bool wait_for_keyboard(const TerminalSize&) { return false; }
};

// Standard output's terminal; the keyboard is standard input.
class PosixTerminal : public TerminalPort {
 public:
  PosixTerminal();
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  TerminalSize size() override;
  void take() override;
  void give_back() override;
  bool wait_for_keyboard(const TerminalSize& drawn) override;

 private:
  struct Saved;  // the signal actions found at take
  std::unique_ptr<Saved> saved_;
  bool taken_ = false;
  bool keyboard_is_terminal_ = false;
};

bool standard_output_is_terminal();
TerminalEnvironment terminal_environment();

}  // namespace quorvex::screen
