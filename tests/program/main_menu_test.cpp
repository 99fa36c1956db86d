#include "program/main_menu.hpp"

#include <gtest/gtest.h>

namespace quorvex::program {
namespace {

using NoShell = command::NoCommandInterpreter;

// A keyboard that gives its lines and then fails with a system error, as a broken terminal does.
class FailingKeyboard : public io::LineSource {
 public:
  explicit FailingKeyboard(int lines) : lines_(lines) {}
  int read_line(std::string& line) override {
    if (lines_-- > 0) {
      line = "";
      return 0;
    }
    return 5;  // EIO
  }

 private:
  int lines_;
};

std::string last_lines(const std::string& text, int count) {
  std::size_t at = text.size();
  for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i)
    at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

TEST(MainProgram, ReadErrorEndsTheRunWithItsCode) {
  for (int good_lines : {0, 1}) {  // at the title screen, and at the menu prompt
    FailingKeyboard keyboard(good_lines);
    io::CapturedOutput screen;
    NoShell shell;
    auto run = std::make_unique<program::Run>(keyboard, screen, shell, std::vector<std::string>{});
    EXPECT_EQ(main_program(*run), 0);
    EXPECT_EQ(last_lines(screen.text(), 3),
              "(QUORVEX) -- INPUT ERROR ON UNIT  5.  ERROR CODE =    5\n"
              "(QUORVEX) -- PROGRAM EXECUTION TERMINATING.\n"
              "Stop - Program terminated.\n")
        << good_lines;
  }
}

TEST(MainProgram, XdosShowsTheShellsStatus) {
  io::ScriptedInput keyboard("\nx\nq\n");
  io::CapturedOutput screen;
  NoShell shell;  // a shell that cannot be started
  auto run = std::make_unique<program::Run>(keyboard, screen, shell, std::vector<std::string>{});
  main_program(*run);
  EXPECT_NE(screen.text().find("Type \x1b[1mEXIT\x1b[0m to return to QUORVEX \n"
                               "return code =    -1\n"),
            std::string::npos);
  EXPECT_EQ(run->xdos_return_code, -1);
}

}  // namespace
}  // namespace quorvex::program
