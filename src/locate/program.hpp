// quorvex-locate as a whole: the command line, the run over the observation file, the reports
// of groups without a fix and the files written, each whole or not at all. Exit status 0 done,
// 1 a bad file (one that cannot be read or written, a record that cannot be decoded, locations
// that do not fit the house's files), 2 bad usage (an output that is the observation file too).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "io/file_system.hpp"

namespace quorvex::locate {

// Runs the program on the words after its name. The files are reached through `system`; the
// location file goes to `out` when no --output is named, every message to `err`.
int locate_program(const std::vector<std::string>& words, io::FileSystem& system, std::ostream& out,
                   std::ostream& err);

}  // namespace quorvex::locate
