// quorvex-locate: maximum-likelihood locations with a confidence ellipse for each, from the
// bearings of an observation file. Exit status 0, 1 for a bad file, 2 for bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "io/posix_file_system.hpp"
#include "locate/program.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  quorvex::io::PosixFileSystem system;
  return quorvex::locate::locate_program(words, system, std::cout, std::cerr);
}
