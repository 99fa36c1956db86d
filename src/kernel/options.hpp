// parse_options: the command line of quorvex-kernel.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kernel/bandwidth.hpp"

namespace quorvex::kernel {

enum class BandwidthMethod { href, lscv, typed };
enum class OutputFormat { result, csv };

struct KernelOptions {
  std::string input;
  std::string output;  // "": standard output
  OutputFormat format = OutputFormat::result;
  BandwidthMethod method = BandwidthMethod::href;
  double typed_h = 0;  // with BandwidthMethod::typed, in coordinate units
  SigmaRule sigma = SigmaRule::root_mean_variance;
  std::vector<int32_t> levels{50, 95};  // ascending, each once
  double extent = 1.0;
  double cell = 0;  // 0: the widened box's longer side / 200
  int64_t start = 1;
  int64_t end = std::numeric_limits<int64_t>::max();
  double meters = 1.0;
  int32_t threads = 0;  // 0: every core
  bool help = false;
  bool version = false;
};

extern const char* const USAGE;
extern const char* const HELP;

// Reads the words after the program's name. Returns 0, or 2 with a one-line reason in `why`.
// --help and --version stop the reading and set their flag.
int parse_options(const std::vector<std::string>& words, KernelOptions& options, std::string& why);

}  // namespace quorvex::kernel
