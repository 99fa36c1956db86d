/*
 * Turns the requested mode and the environment into the renderer to use. A request other than
 * automatic is settled before the environment is looked at; only automatic goes on to TERM and
 * then to the sixel test, with braille as the fallback.
 */
#include "screen/screen_mode.hpp"

namespace quorvex::screen {

namespace {

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool shows_sixels(const TerminalEnvironment& environment) {
  // Variables set by the outer terminal can be inherited inside a multiplexer, so this must come
  // before the tests that would accept them.
  if (!environment.TMUX.empty() || !environment.STY.empty()) return false;
  const std::string_view term = environment.TERM;
  if (starts_with(term, "tmux") || starts_with(term, "screen")) return false;
  for (std::string_view name : {"foot", "mlterm", "yaft", "contour"}) {
    if (starts_with(term, name)) return true;
  }
  for (std::string_view program : {"WezTerm", "mintty", "iTerm.app"}) {
    if (environment.TERM_PROGRAM == program) return true;
  }
  const std::string& konsole = environment.KONSOLE_VERSION;
  if (!konsole.empty() && konsole.find_first_not_of("0123456789") == std::string::npos) {
    // Strings of six digits compare in the same order as their numbers, and longer ones count as
    // later: "210800" fails, "220400" and "1000000" pass.
    return konsole.size() > 6 || (konsole.size() == 6 && konsole >= "220400");
  }
  return false;
}

}  // namespace

// The match is exact, case included, and `mode` is left as it was when nothing matches.
bool parse_screen_mode(std::string_view text, ScreenMode& mode) {
  for (ScreenMode m :
       {ScreenMode::braille, ScreenMode::sixel, ScreenMode::none, ScreenMode::automatic}) {
    if (text == screen_mode_text(m)) {
      mode = m;
      return true;
    }
  }
  return false;
}

std::string_view screen_mode_text(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::braille:
      return "braille";
    case ScreenMode::sixel:
      return "sixel";
    case ScreenMode::none:
      return "none";
    default:
      return "auto";
  }
}

ScreenMode chosen_screen_mode(ScreenMode requested, bool output_is_terminal,
                              const TerminalEnvironment& environment) {
  if (!output_is_terminal || requested == ScreenMode::none) return ScreenMode::none;
  // A forced mode returns before TERM is tested, so braille can be forced even where TERM is empty
  // or "dumb".
  if (requested != ScreenMode::automatic) return requested;
  if (environment.TERM.empty() || environment.TERM == "dumb") return ScreenMode::none;
  return shows_sixels(environment) ? ScreenMode::sixel : ScreenMode::braille;
}

}  // namespace quorvex::screen
