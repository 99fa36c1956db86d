// GETSEG: the one reader of segment files (location files, home range results, line files).
#pragma once

#include <cstdint>

namespace quorvex::data {

// What GETSEG keeps between calls for the whole run: the points of the current segment not yet
// returned (0: the next call starts a new segment). Shared by the home range and plot menus.
struct SegmentReader {
  int16_t remaining = 0;
};

}  // namespace quorvex::data
