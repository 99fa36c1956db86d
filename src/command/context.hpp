// What every menu needs from the program around it: the unit table, the words of the program's
// command line (file names for blank names) and the command interpreter behind XDOS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/units.hpp"

namespace quorvex::command {

class Workers;

// The command interpreter behind XDOS: runs a shell and waits for it. The user's own shell is
// SystemShell (command/system_shell.hpp).
class CommandInterpreter {
 public:
  virtual ~CommandInterpreter() = default;
  // Returns the shell's exit status, or -1 when it cannot be started.
  virtual int run() = 0;
};

// No command interpreter at all: XDOS then reports -1. Menus driven in-process use it.
class NoCommandInterpreter : public CommandInterpreter {
 public:
  int run() override { return -1; }
};

// Most diagnostics of the estimators and the triangulation go only to a debug unit from 1 to 98;
// the " (NAME) -- BEGIN" lines go to any unit above 0.
inline bool detailed_debugging(int32_t IDEBUG) {
  return IDEBUG >= 1 && IDEBUG <= 98;
}

// What a procedure is handed by the main menu besides its files and tables.
struct Context {
  io::Units& units;
  CommandInterpreter& interpreter;
  std::vector<std::string> command_line;  // the program's arguments
  std::size_t next_name = 0;              // the first command-line word not yet used as a name
  int32_t IDEBUG = 0;                     // the unit of debugging messages, 0 when off
  int32_t in = io::KEYBOARD;              // where typed lines come from
  int32_t out = io::SCREEN;               // where menus and messages go
  // Threads that heavy passes share their work with (the harmonic-mean grid), kept for the
  // whole run; none when null, and a pass then starts threads of its own.
  Workers* workers = nullptr;
};

}  // namespace quorvex::command
