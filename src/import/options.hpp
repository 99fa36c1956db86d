// The command line of quorvex-import: options and CSV files.
//
// parse_options: reads the words after the program name; a refusal says why (exit status 2).
// USAGE, HELP: the texts of a refusal and of --help.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorvex::importer {

enum class Split { none, day, week, month, count };

struct Options {
  std::vector<std::string> inputs;
  std::map<std::string, std::string> columns;  // role (time, lon, lat, x, y, animal, tag,
                                               // visible, outlier) -> CSV column name
  std::string source_crs;                      // EPSG:CODE of x and y; empty: longitude, latitude
  std::string crs = "utm";                     // EPSG:CODE or utm
  bool origin_auto = true;                     // false: --origin 0
  std::string timezone = "UTC";
  char type = 'A';
  std::vector<std::string> animals;  // --animal: the identifiers kept; empty: all
  std::string output = "{id}.loc";
  Split split = Split::none;
  int64_t split_count = 0;  // fixes per file for Split::count
  int64_t every = 1;
  bool help = false;
  bool version = false;
};

extern const char* const USAGE;
extern const char* const HELP;

// Returns 0, or 2 with the reason in `error`.
int parse_options(const std::vector<std::string>& words, Options& options, std::string& error);

}  // namespace quorvex::importer
