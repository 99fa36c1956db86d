// The program from its command line to its exit status: the options (refused ones end the run
// with status 2 before anything is shown), --help and --version, the console and shell of the
// process with the graphics screen's display between them and the terminal, the Run, and at the
// end the terminal given back and the last picture saved.
#pragma once

#include <functional>

#include "program/run.hpp"

namespace quorvex::program {

// Runs `body` (the main program) on a Run made from the process's command line and
// environment; returns the exit status.
int start(int argc, char** argv, const std::function<int(Run&)>& body);

}  // namespace quorvex::program
