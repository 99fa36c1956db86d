// quorvex-import: GPS collar fixes (CSV, Movebank's layout or any other) into QUORVEX location
// files. Exit status 0, 1 for bad data, 2 for bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "import/import_run.hpp"
#include "io/posix_file_system.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  quorvex::io::PosixFileSystem system;
  const int status = quorvex::importer::run_import(words, system, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "quorvex-import: standard output cannot be written\n";
    return 1;
  }
  return status;
}
