// quorvex-import as a routine: the command line in, the location files written, the summary and
// every message on `err`. Exit status 0 done, 1 bad data (nothing written), 2 bad usage.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "io/file_system.hpp"

namespace quorvex::importer {

int run_import(const std::vector<std::string>& words, io::FileSystem& system, std::ostream& out,
               std::ostream& err);

}  // namespace quorvex::importer
