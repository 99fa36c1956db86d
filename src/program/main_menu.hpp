// The main program: the ANSI warning, the title screen, the main menu and its dispatch, and the
// orderly shutdown.
#pragma once

#include "program/run.hpp"

namespace quorvex::program {

// Runs the program from the warning to "Stop - Program terminated."; returns the exit status.
int main_program(Run& run);

}  // namespace quorvex::program
