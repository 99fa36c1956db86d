// The program's options: the words of its command line that begin with "--". Every other word
// is a file name for a menu's blank file name, in order.
//   --screen braille|sixel|none|auto   how graphics are shown on a terminal (QUORVEX_SCREEN)
//   --snapshots DIR                    save each graphics screen as a PNG in DIR
//   (QUORVEX_SNAPSHOTS)
//   --help, --version
// An option's value follows it as the next word or after "=" (--screen=none). An option given
// on the command line wins over its environment variable.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_mode.hpp"

namespace quorvex::program {

struct Options {
  screen::ScreenMode screen = screen::ScreenMode::automatic;
  std::string snapshots;  // the snapshot folder; empty for none
  bool help = false;
  bool version = false;
  std::vector<std::string> file_names;
};

// The environment variables of the options (nullptr when unset).
struct OptionVariables {
  const char* QUORVEX_SCREEN = nullptr;
  const char* QUORVEX_SNAPSHOTS = nullptr;
};

// Reads the command line's words. Returns 0, or 2 with a one-line `message` (an unknown option,
// a missing or wrong value) when the run must not start.
int parse_options(const std::vector<std::string>& words, const OptionVariables& variables,
                  Options& options, std::string& message);

// What --help and --version print.
std::string help_text();
std::string version_text();

}  // namespace quorvex::program
