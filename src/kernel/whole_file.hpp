// write_whole: puts a text in a named file whole or not at all.
#pragma once

#include <string>

#include "io/file_system.hpp"

namespace quorvex::kernel {

// Writes `text` to a temporary file beside `name` (beside the file a link leads to), makes it
// last (fsync) and renames it over `name`; on any failure the temporary is removed and `name`
// stays as it was. A name that is no plain file (/dev/null, a pipe) is written directly.
// Returns 0, or 1 with "NAME: why" in `error`.
int write_whole(io::FileSystem& system, const std::string& name, const std::string& text,
                std::string& error);

}  // namespace quorvex::kernel
