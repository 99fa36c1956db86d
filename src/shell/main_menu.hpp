// The main program: the ANSI warning, the title screen, the main menu and its dispatch, and the
// orderly shutdown.
#pragma once

#include "shell/run.hpp"

namespace quorvex::shell {

// Runs the program from the warning to "Stop - Program terminated."; returns the exit status.
int main_program(Run& run);

}  // namespace quorvex::shell
