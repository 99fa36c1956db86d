/*
 * Takes a run from its command line to its exit status. The keyboard, terminal, shell and error
 * sink are locals made before the Display that is given them, and the Run is made from the
 * Display, so they are destroyed in the reverse order, users first. The body runs between attach
 * and finish.
 */
#include "program/start.hpp"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command/system_shell.hpp"
#include "io/console.hpp"
#include "io/temporaries.hpp"
#include "program/display.hpp"
#include "program/options.hpp"
#include "screen/terminal.hpp"

namespace quorvex::program {

int start(int argc, char** argv, const std::function<int(Run&)>& body) {
  Options options;
  std::string message;
  const std::vector<std::string> words(argv + 1, argv + argc);
  const OptionVariables variables{std::getenv("QUORVEX_SCREEN"), std::getenv("QUORVEX_SNAPSHOTS")};
  // The order of the tests matters: the folder is made only once the options have been accepted,
  // and not when help or version is all that was asked.
  if (parse_options(words, variables, options, message) != 0 ||
      (!options.help && !options.version && !options.snapshots.empty() &&
       !prepare_snapshot_folder(options.snapshots, message))) {
    std::cerr << "quorvex: " << message << "\n";
    return 2;
  }
  if (options.help || options.version) {
    std::cout << (options.help ? help_text() : version_text());
    return 0;
  }

  // An ending signal removes the temporaries of the outputs being written before it ends the run.
  io::remove_temporaries_on_ending_signals();
  io::StandardInput keyboard;
  io::StandardOutput terminal;
  command::SystemShell shell(keyboard);
  StandardError errors;
  Display display(screen::chosen_screen_mode(options.screen, screen::standard_output_is_terminal(),
                                             screen::terminal_environment()),
                  options.snapshots, keyboard, terminal, shell, errors);
  auto run = std::make_unique<Run>(display.keyboard(), display.screen(), display.interpreter(),
                                   std::move(options.file_names));
  // Comes after the Run, which owns the screen, and before the body, which draws on it.
  display.attach(run->screen);
  int status = body(*run);
  // Must come before the count below, since saving the last picture can fail too.
  display.finish(run->screen);
  // A run that was to keep its pictures and lost some has not done what it was asked.
  if (const int unsaved = display.unsaved_pictures(); unsaved > 0) {
    std::cerr << "quorvex: " << unsaved << (unsaved == 1 ? " screen picture" : " screen pictures")
              << " of this run could not be saved.\n";
    // A failure status from the body is kept; only a 0 becomes 1.
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace quorvex::program
