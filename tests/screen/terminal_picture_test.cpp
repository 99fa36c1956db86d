#include "screen/terminal_picture.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "io/console.hpp"
#include "screen/picture_console.hpp"

namespace quorvex::screen {
namespace {

// A terminal of a chosen size that the test resizes while the program waits for a line.
class FakeTerminal : public TerminalPort {
 public:
  TerminalSize size() override { return size_; }
  void take() override { ++taken; }
  void give_back() override { ++given_back; }
  // Each resize wakes the wait; one to the size drawn goes on waiting, as the terminal's does.
  bool wait_for_keyboard(const TerminalSize& drawn) override {
    ++waits;
    while (!resizes.empty()) {
      size_ = resizes.front();
      resizes.pop_front();
      if (!(size_ == drawn)) return true;
    }
    return false;
  }

  TerminalSize size_{80, 24, 0, 0};
  std::deque<TerminalSize> resizes;
  int taken = 0, given_back = 0, waits = 0;
};

// The picture with the console around it, as the program puts them together.
struct Rig {
  explicit Rig(std::string typed = "") : keyboard(std::move(typed)) {
    screen.set_presenter(&picture);
  }
  FakeTerminal port;
  io::CapturedOutput terminal;
  TerminalPicture picture{ScreenMode::braille, port, terminal};
  PictureSink sink{picture, terminal};
  io::ScriptedInput keyboard;
  PictureKeyboard picture_keyboard{picture, keyboard};
  io::Console console{picture_keyboard, sink};
  Screen screen;
};

std::size_t count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

constexpr std::string_view BRAILLE_ROW_TOP = "\u2809";  // dots 1 and 4: a row at a cell's top

TEST(TerminalPictureTest, GrafonTakesTheTerminalAndGrafofGivesItBack) {
  Rig rig("\n");
  rig.console.write_record(" BEFORE");
  rig.screen.GRAFON();
  EXPECT_EQ(rig.port.taken, 1);
  EXPECT_EQ(rig.terminal.text().find("BEFORE" + std::string(TAKE_TERMINAL)), 0u);
  rig.screen.PIXLIN(0, 100, 639, 100, 1);
  // The prompt of row 1 while graphics mode is on: it goes into the text lines, not raw to the
  // terminal.
  rig.console.write_record(" \x1b[1;1f Hit Enter");
  std::string line;
  ASSERT_EQ(rig.console.read(line), 0);
  const std::string shown = rig.terminal.text();
  EXPECT_EQ(count(shown, "\x1b[1;1f"), 0u);
  // Before the wait: the row of dots across the picture (64 cells from column 9 of row 13),
  // the prompt on the top row and the cursor shown behind it.
  EXPECT_NE(shown.find("\x1b[13;9H" +
                       [] {
                         std::string row;
                         for (int i = 0; i < 64; ++i) row += BRAILLE_ROW_TOP;
                         return row;
                       }()),
            std::string::npos);
  EXPECT_NE(shown.find("\x1b[1;2HHit Enter"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[1;11H\x1b[?25h"), std::string::npos);
  EXPECT_EQ(rig.port.waits, 1);

  rig.terminal.clear();
  rig.screen.GRAFOF();
  EXPECT_EQ(rig.terminal.text(), GIVE_TERMINAL_BACK);
  EXPECT_EQ(rig.port.given_back, 1);
  // Text after GRAFOF goes to the terminal as it is.
  rig.terminal.clear();
  rig.console.write_record(" AFTER");
  rig.console.flush();
  EXPECT_EQ(rig.terminal.text(), "AFTER");
}

TEST(TerminalPictureTest, DrawsAtABoundedRateAndAlwaysBeforeAWait) {
  Rig rig("\n");
  rig.screen.GRAFON();
  rig.terminal.clear();
  for (int16_t column = 0; column < 640; ++column) rig.screen.PIXSET(column, 50, 1);
  // 640 changes in far less than the 40 ms between two frames: not a frame each (each frame
  // sends row 7 of the terminal, where the row of pixels is, with one cursor move).
  EXPECT_LT(count(rig.terminal.text(), "\x1b[7;"), 5u);
  std::string line;
  rig.terminal.clear();
  rig.console.read(line);
  // The wait found the whole row drawn: 64 cells of dots 1 and 4 on the terminal's row 7.
  std::string full;
  for (int i = 0; i < 64; ++i) full += BRAILLE_ROW_TOP;
  EXPECT_NE(rig.terminal.text().find("\x1b[7;9H" + full), std::string::npos);
  // The echo of the typed line made the terminal's screen unknown: the next frame is whole.
  rig.terminal.clear();
  rig.screen.PIXSET(0, 199, 1);
  rig.picture.flush();
  EXPECT_EQ(rig.terminal.text().find("\x1b[0m\x1b[2J"), 0u);
  // Then only what changed is sent, and the cursor goes back behind the text (the echoed line
  // left it on row 2).
  rig.terminal.clear();
  rig.screen.PIXSET(639, 199, 1);
  rig.picture.flush();
  EXPECT_EQ(rig.terminal.text(), "\x1b[24;72H\u2880\x1b[2;1H");
}

TEST(TerminalPictureTest, AResizeWhileWaitingDrawsThePictureAnewForTheNewSize) {
  Rig rig("\n");
  rig.screen.GRAFON();
  rig.screen.PIXSET(639, 199, 1);
  rig.port.resizes = {{80, 24, 0, 0}, {160, 48, 0, 0}};  // a resize to the same size, then larger
  rig.terminal.clear();
  std::string line;
  rig.console.read(line);
  EXPECT_EQ(rig.port.waits, 2);
  const std::string shown = rig.terminal.text();
  // 160 x 48: the picture is 128 x 48 cells from column 17; its last cell is row 48, column 144.
  const std::size_t resized = shown.rfind("\x1b[0m\x1b[2J");
  ASSERT_NE(resized, std::string::npos);
  EXPECT_NE(shown.find("\x1b[48;144H\u2880", resized), std::string::npos);
  // The cursor is shown again for the wait that follows the new frame.
  EXPECT_NE(shown.find("\x1b[?25h", resized), std::string::npos);
}

TEST(TerminalPictureTest, ShellAndEndOfRunGiveTheTerminalBackWithTheTextLines) {
  Rig rig("typed\n");
  rig.console.write_record(" WAITING ");  // the terminal's own screen: its cursor is mid-line
  rig.screen.GRAFON();
  rig.console.write_record(" \x1b[1;1f\x1b[KEnter 1 to overplot    2 to clear screen");
  std::string line;
  rig.console.read(line);
  rig.console.write_record(" Type EXIT to return");
  rig.terminal.clear();
  rig.picture.suspend();
  EXPECT_EQ(rig.port.given_back, 1);
  // Row 1 with the typed line behind the prompt (a scripted keyboard is echoed by the console
  // itself), and row 2 with the XDOS line; a new line first, as the cursor stood mid-line.
  EXPECT_EQ(rig.terminal.text(), std::string(GIVE_TERMINAL_BACK) +
                                     "\nEnter 1 to overplot    2 to clear screentyped\n"
                                     "Type EXIT to return\n");
  // While the shell runs, console text goes to the terminal as it is.
  rig.terminal.clear();
  rig.console.write_record(" SHELL");
  rig.console.flush();
  EXPECT_EQ(rig.terminal.text(), "\nSHELL");
  rig.terminal.clear();
  rig.picture.resume();
  EXPECT_EQ(rig.port.taken, 2);
  EXPECT_EQ(rig.terminal.text().find(TAKE_TERMINAL), 0u);
  EXPECT_NE(rig.terminal.text().find("Type EXIT to return"), std::string::npos);

  rig.console.write_record(" Stop - Program terminated.");
  rig.console.end_line();
  rig.terminal.clear();
  rig.picture.finish();
  EXPECT_EQ(rig.port.given_back, 2);
  // The shell's SHELL left the cursor mid-line again.
  EXPECT_EQ(rig.terminal.text(), std::string(GIVE_TERMINAL_BACK) +
                                     "\nEnter 1 to overplot    2 to clear screentyped\n"
                                     "Type EXIT to return\nStop - Program terminated.\n");
  rig.terminal.clear();
  rig.picture.finish();  // once only
  EXPECT_EQ(rig.terminal.text(), "");
}

TEST(TerminalPictureTest, SixelImagesAreDrawnWholeWithTheTextLinesOverThem) {
  FakeTerminal port;
  port.size_ = {80, 24, 800, 480};
  io::CapturedOutput terminal;
  TerminalPicture picture(ScreenMode::sixel, port, terminal);
  Screen screen(picture);
  screen.GRAFON();
  picture.console_text("\n\x1b[1;1f Hit Enter");
  screen.PIXSET(639, 199, 1);
  terminal.clear();
  picture.flush();
  const std::string shown = terminal.text();
  // The 613 x 460 image at column 10 of the top row, then row 1's text across the picture.
  EXPECT_EQ(shown.find("\x1b[1;10H\x1bP0;1;0q\"1;1;613;460"), 0u);
  const std::size_t text = shown.find("\x1b\\\x1b[1;1H Hit Enter");
  EXPECT_NE(text, std::string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 7), "\x1b[1;11H");
}

}  // namespace
}  // namespace quorvex::screen
