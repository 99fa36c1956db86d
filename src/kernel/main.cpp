// quorvex-kernel: fixed-kernel density home ranges of a QUORVEX location file, as a home range
// result file or as a CSV grid. Exit status 0, 1 for a bad file or data, 2 for bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "io/posix_file_system.hpp"
#include "io/version.hpp"
#include "kernel/kernel_run.hpp"
#include "kernel/options.hpp"

int main(int argc, char** argv) {
  using namespace quorvex;
  std::vector<std::string> words(argv + 1, argv + argc);
  kernel::KernelOptions options;
  std::string why;
  if (kernel::parse_options(words, options, why) != 0) {
    std::cerr << "quorvex-kernel: " << why << "\n" << kernel::USAGE;
    return 2;
  }
  if (options.help) {
    std::cout << kernel::USAGE << "\n" << kernel::HELP;
    return 0;
  }
  if (options.version) {
    std::cout << "quorvex-kernel " << io::VERSION << "\n";
    return 0;
  }
  io::PosixFileSystem system;
  return kernel::run_kernel(options, system, std::cout, std::cerr);
}
