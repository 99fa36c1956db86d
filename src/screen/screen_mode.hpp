// How the graphics screen is shown on the terminal: the renderer a run uses, forced by the user or
// chosen from the environment (never by asking the terminal, which would take typed-ahead lines).
// parse_screen_mode: reads "braille", "sixel", "none" or "auto".
// chosen_screen_mode: the renderer for a standard output that is or is not a terminal.
#pragma once

#include <string>
#include <string_view>

namespace quorvex::screen {

enum class ScreenMode { automatic, braille, sixel, none };

// True when `text` names a mode: braille, sixel, none, or auto (the environment decides).
bool parse_screen_mode(std::string_view text, ScreenMode& mode);
std::string_view screen_mode_text(ScreenMode mode);

// The variables of the environment that tell what the terminal can show. An unset variable is
// empty.
struct TerminalEnvironment {
  std::string TERM;
  std::string TERM_PROGRAM;     // WezTerm, mintty, iTerm.app ... set by the terminal itself
  std::string TMUX;             // set inside tmux, whose panes show no sixel images
  std::string STY;              // set inside GNU screen
  std::string KONSOLE_VERSION;  // Konsole's version as digits, 220400 and later show sixels
};

// The renderer a run uses. Nothing is drawn when standard output is not a terminal, nor on a
// terminal that says it is dumb. A forced braille or sixel is used as it is; automatic takes
// sixel only where the environment names a terminal known to show sixel images (foot, mlterm,
// yaft, contour, WezTerm, mintty, iTerm2, Konsole from 22.04), never inside tmux or screen, and
// braille cells everywhere else.
ScreenMode chosen_screen_mode(ScreenMode requested, bool output_is_terminal,
                              const TerminalEnvironment& environment);

}  // namespace quorvex::screen
