// quorvex-locate's command line: the selection and grouping options of the averaged
// triangulation with the menu's defaults, the estimator's options and the files.
#pragma once

#include <string>
#include <vector>

#include "locate/locate_run.hpp"

namespace quorvex::locate {

struct LocateOptions {
  LocateSettings settings;
  std::string input;     // the observation file
  std::string output;    // the location file; empty: standard output
  std::string ellipses;  // the segment file of the ellipses; empty: none
  std::string table;     // the CSV table of the fixes; empty: none
  bool help = false;
  bool version = false;
};

extern const char* const USAGE;
extern const char* const HELP;

// Reads the words after the program's name. Returns 0, or 2 with a one-line reason in `error`.
int parse_options(const std::vector<std::string>& words, LocateOptions& options,
                  std::string& error);

}  // namespace quorvex::locate
