// read_locations: every point of a location file's segments, read as the home range menu reads
// them (GETSEG; X and Y from each point record), with no limit on their number.
#pragma once

#include <string>
#include <vector>

#include "io/file_system.hpp"
#include "kernel/density_grid.hpp"

namespace quorvex::kernel {

struct LocationFile {
  Locations points;                   // of every segment, in file order
  std::vector<std::string> comments;  // the "@" records (and titles of segments without points)
};

// Reads the location file `name` (found blind to case) through `system`. Returns 0, or 1 with a
// one-line message "NAME: record N: why" or "NAME: why" in `error` for a missing file, a read
// error, a file cut short inside a segment or a coordinate beyond +-1e8.
int read_locations(io::FileSystem& system, const std::string& name, LocationFile& file,
                   std::string& error);

}  // namespace quorvex::kernel
