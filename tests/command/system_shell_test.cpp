#include "command/system_shell.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace quorvex::command {
namespace {

TEST(EndsShell, ExitInAnyCaseAsTheFirstWord) {
  const struct {
    const char* line;
    bool ends;
  } cases[] = {
      {"exit", true},
      {"EXIT", true},
      {"Exit", true},
      {"eXiT", true},
      {"EXIT 3", true},
      {"  exit 0  ", true},
      {"\tExit\t1", true},
      {"exit;", true},
      {"EXIT; echo gone", true},
      {"exit&&true", true},
      {"exit|cat", true},
      {"exit>/dev/null", true},
      {"", false},
      {"   ", false},
      {"ex", false},
      {"exits", false},
      {"EXITED 3", false},
      {"exit_code=3", false},
      {"exit=3", false},
      {"echo exit", false},
      {"# exit", false},
      {"true && exit", false},
      {"exit() { :; }", false},
      {"xexit", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ends_shell(c.line), c.ends) << '"' << c.line << '"';
}

// Sets SHELL for one test and puts the program's own value back.
class ShellVariable {
 public:
  explicit ShellVariable(const char* shell) {
    const char* saved = std::getenv("SHELL");
    had_ = saved != nullptr;
    if (had_) saved_ = saved;
    ::setenv("SHELL", shell, 1);
  }
  ~ShellVariable() {
    if (had_) {
      ::setenv("SHELL", saved_.c_str(), 1);
    } else {
      ::unsetenv("SHELL");
    }
  }

 private:
  bool had_ = false;
  std::string saved_;
};

std::string next_line(io::LineSource& keyboard) {
  std::string line;
  return keyboard.read_line(line) == 0 ? line : "(end of file)";
}

TEST(SystemShell, ReturnsTheShellsStatusOrMinusOne) {
  const struct {
    const char* shell;
    int status;
  } cases[] = {{"/bin/false", 1}, {"/bin/true", 0}, {"/no/such/shell", -1}};
  for (const auto& c : cases) {
    ShellVariable shell_variable(c.shell);
    io::ScriptedInput keyboard("menu line\n");
    SystemShell shell(keyboard);
    EXPECT_EQ(shell.run(), c.status) << c.shell;
    if (c.status == -1) {
      EXPECT_EQ(next_line(keyboard), "menu line") << "no shell, no lines taken";
    }
  }
}

// A scripted keyboard: the shell gets the lines up to and including the one that ends it, and
// the menu the rest, whether the shell reads a byte (bash) or a block (dash) at a time.
TEST(SystemShell, ScriptedLinesStopAtTheLineThatEndsTheShell) {
  const struct {
    const char* lines;
    int status;
    const char* after;
  } cases[] = {
      {"false\nEXIT\nquit\n", 1, "quit"},  // EXIT alone keeps the last command's status
      {"Exit 3\nquit\n", 3, "quit"},
      {"code=4\n  eXiT $code  \nquit\n", 4, "quit"},  // the lines before ran in the same shell
      {"exit 5\nexit 6\n", 5, "exit 6"},
      {"false\n", 1, "(end of file)"},  // the keyboard ran out: the shell's input is closed
      {"", 0, "(end of file)"},
  };
  for (const char* shell_path : {"/bin/bash", "/bin/dash"}) {
    ShellVariable shell_variable(shell_path);
    for (const auto& c : cases) {
      io::ScriptedInput keyboard(c.lines);
      SystemShell shell(keyboard);
      EXPECT_EQ(shell.run(), c.status) << shell_path << ": " << c.lines;
      EXPECT_EQ(next_line(keyboard), c.after) << shell_path << ": " << c.lines;
    }
  }
}

// A shell that ends without reading its lines: the pipe fills, the write fails with EPIPE, the
// program goes on with the shell's status and its own handling of SIGPIPE.
TEST(SystemShell, AShellThatStopsReadingDoesNotStopTheProgram) {
  ShellVariable shell_variable("/bin/true");
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "echo never\n";  // well over a pipe's buffer
  lines += "quit\n";
  io::ScriptedInput keyboard(lines);
  SystemShell shell(keyboard);
  EXPECT_EQ(shell.run(), 0);
  EXPECT_EQ(next_line(keyboard), "echo never") << "feeding stops at the first failed line";
  struct sigaction now {};
  ::sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace quorvex::command
