// Putting the export's output files in place through the file seam, whole or not at all, and
// never over one of its inputs.
//
// - A regular file is replaced: the bytes go to a temporary that the file seam makes beside
//   it (a name of its own, created new, so nothing planted under a name is followed), which is
//   synced and renamed over it; the new file keeps the old one's permission bits. A symbolic
//   link is followed and its target replaced; the link stays a link.
// - A name that does not exist becomes a new file the same way, with `new_permissions`.
// - A target that is not a regular file (a device such as /dev/null, a FIFO, a terminal) is
//   written straight to: it cannot be replaced, and replacing the name would put a plain file in
//   place of the system's node.
// - A symbolic link that leads to nothing is refused.
// With several files (the parts of a Shapefile), every temporary is complete before the first
// is renamed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/file_system.hpp"

namespace quorvex::exporter {

struct OutputFile {
  std::string name;
  std::string bytes;
};

// Returns 0, or 1 with "NAME: the input file INPUT ..." in `error` when `output` is one of
// `inputs` by any spelling (a link, "./", "..", a hard link): the same file after links.
int refuse_inputs(io::FileSystem& system, const std::string& output,
                  const std::vector<std::string>& inputs, std::string& error);

// Writes every file as above. Returns 0, or 1 with "NAME: the system's reason" in `error`; then
// no temporary is left behind and no file that was to be replaced has changed (unless the
// failure came while renaming the second or a later one of several files).
int write_outputs(io::FileSystem& system, const std::vector<OutputFile>& files,
                  uint32_t new_permissions, std::string& error);

}  // namespace quorvex::exporter
