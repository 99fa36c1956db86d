// The command interpreter behind XDOS: the user's own shell, which EXIT typed in any case ends,
// as the XDOS screen promises.
#pragma once

#include <string_view>

#include "command/context.hpp"
#include "io/console.hpp"

namespace quorvex::command {

// True when a line typed to the shell ends it: its first word, up to a blank or one of ; & | < >,
// is EXIT in any case (exit, Exit, EXIT ...), with or without an exit status after it.
bool ends_shell(std::string_view line);

// $SHELL, else /bin/sh. Returns its exit status, or -1 when it cannot be started; interrupts are
// the shell's while it runs.
// - When the keyboard is a terminal (it is then the program's standard input), the shell runs on
//   it, started so that EXIT in any case ends it: bash with an rc file of ours that reads the
//   user's ~/.bashrc first, sh and dash through ENV (the user's own ENV file first), zsh through
//   a ZDOTDIR of ours that reads the user's files; any other shell as it is.
// - Otherwise (a scripted session) the shell reads from a pipe that gets the keyboard's lines one
//   at a time, up to and including the one that ends_shell, handed on with its first word as the
//   shell's own `exit`. The pipe is then closed, as it is when the keyboard runs out first, so
//   the shell ends and the lines after it stay the menu's.
class SystemShell : public CommandInterpreter {
 public:
  explicit SystemShell(io::LineSource& keyboard) : keyboard_(keyboard) {}
  int run() override;

 private:
  io::LineSource& keyboard_;
};

}  // namespace quorvex::command
