// A menu driven in-process on a disk that fails where the test says: the machine's own file
// system behind a FailingFileSystem, a keyboard of typed lines and the screen captured.
//
//   support::FailingDisk disk("raw.dat\nsorted.dat\n\n");
//   disk.failing.fail(io::Operation::flush, 1, ENOSPC);
//   sorting::SRTCTL(disk.context, 9, 10);
#pragma once

#include <string>

#include "command/context.hpp"
#include "io/console.hpp"
#include "io/posix_file_system.hpp"
#include "io/units.hpp"
#include "support/failing_file_system.hpp"

namespace quorvex::support {

struct FailingDisk {
  explicit FailingDisk(std::string typed) : keyboard(std::move(typed)) {}

  io::PosixFileSystem disk;
  io::FailingFileSystem failing{disk};
  io::ScriptedInput keyboard;
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console, failing};
  command::NoCommandInterpreter no_shell;
  command::Context context{units, no_shell, {}};
};

}  // namespace quorvex::support
