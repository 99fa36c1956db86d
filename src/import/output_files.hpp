// Writing the files of an import whole or not at all, through the file seam: every file goes
// to a temporary beside its target first; only when all of them are written and synced are they
// renamed over their targets. A failure on the way removes every temporary and leaves every
// target as it was. No target may be one of the inputs, nor a folder.
#pragma once

#include <string>
#include <vector>

#include "import/location_output.hpp"
#include "io/file_system.hpp"

namespace quorvex::importer {

// Returns 0, or 1 with "NAME: why" in `error`.
int write_files(io::FileSystem& system, const std::vector<LocationFile>& files,
                const std::vector<std::string>& inputs, std::string& error);

}  // namespace quorvex::importer
