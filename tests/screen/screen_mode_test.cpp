/*
 * Checks how the drawing mode is picked and how its words are parsed. A table pairs a requested
 * mode, a terminal flag and a set of environment values with the mode that must come out: no
 * terminal overrides everything, a forced mode overrides the environment, and only the automatic
 * mode looks at the environment. The second test sends each mode through its text and back.
 */
#include "screen/screen_mode.hpp"

#include <gtest/gtest.h>

namespace quorvex::screen {
namespace {

TEST(ScreenModeTest, ChosenFromTheEnvironmentOrAsForced) {
  using M = ScreenMode;
  struct Case {
    M requested;
    // False stands for standard output that is not a terminal.
    bool terminal;
    // The first three values are TERM, TERM_PROGRAM and TMUX. The fifth is compared as a version:
    // 220401 gives sixel, 210800 stays with braille.
    TerminalEnvironment environment;
    M chosen;
  };
  const Case cases[] = {
      {M::automatic, true, {"xterm-256color", "", "", "", ""}, M::braille},
      {M::automatic, true, {"foot", "", "", "", ""}, M::sixel},
      {M::automatic, true, {"mlterm", "", "", "", ""}, M::sixel},
      {M::automatic, true, {"xterm-256color", "WezTerm", "", "", ""}, M::sixel},
      {M::automatic, true, {"xterm-256color", "", "", "", "220401"}, M::sixel},
      {M::automatic, true, {"xterm-256color", "", "", "", "210800"}, M::braille},
      // Inside tmux or screen, sixel images do not reach the terminal behind.
      {M::automatic, true, {"tmux-256color", "", "/tmp/tmux-0/default,1,0", "", ""}, M::braille},
      {M::automatic, true, {"foot", "", "/tmp/tmux-0/default,1,0", "", ""}, M::braille},
      {M::automatic, true, {"screen", "WezTerm", "", "", ""}, M::braille},
      {M::automatic, true, {"foot", "", "", "1234.pts-0.host", ""}, M::braille},
      {M::automatic, true, {"dumb", "", "", "", ""}, M::none},
      {M::automatic, true, {"", "", "", "", ""}, M::none},
      {M::sixel, true, {"tmux-256color", "", "x", "", ""}, M::sixel},  // forced
      {M::braille, true, {"foot", "", "", "", ""}, M::braille},
      {M::none, true, {"foot", "", "", "", ""}, M::none},
      // Nothing is drawn where standard output is no terminal, forced or not.
      {M::braille, false, {"xterm", "", "", "", ""}, M::none},
      {M::sixel, false, {"foot", "", "", "", ""}, M::none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chosen_screen_mode(c.requested, c.terminal, c.environment), c.chosen)
        << screen_mode_text(c.requested) << " TERM=" << c.environment.TERM
        << " TERM_PROGRAM=" << c.environment.TERM_PROGRAM << " TMUX=" << c.environment.TMUX;
  }
}

TEST(ScreenModeTest, ParsedFromItsWords) {
  ScreenMode mode = ScreenMode::none;
  for (ScreenMode m :
       {ScreenMode::braille, ScreenMode::sixel, ScreenMode::none, ScreenMode::automatic}) {
    // Each mode differs from the one parsed before it, so a parser that returned true without
    // storing its result would fail here.
    EXPECT_TRUE(parse_screen_mode(screen_mode_text(m), mode));
    EXPECT_EQ(mode, m);
  }
  for (const char* word : {"", "Braille", "six", "auto "}) {
    EXPECT_FALSE(parse_screen_mode(word, mode)) << word;
    // A refused word leaves the mode untouched: it is still automatic, the last one parsed in the
    // loop above.
    EXPECT_EQ(mode, ScreenMode::automatic);
  }
}

}  // namespace
}  // namespace quorvex::screen
