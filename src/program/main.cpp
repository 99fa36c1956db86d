#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command/system_shell.hpp"
#include "devices/terminal.hpp"
#include "io/console.hpp"
#include "program/display.hpp"
#include "program/main_menu.hpp"
#include "program/options.hpp"

int main(int argc, char** argv) {
  using namespace quorvex;
  program::Options options;
  std::string message;
  const std::vector<std::string> words(argv + 1, argv + argc);
  const program::OptionVariables variables{std::getenv("QUORVEX_SCREEN"),
                                           std::getenv("QUORVEX_SNAPSHOTS")};
  if (program::parse_options(words, variables, options, message) != 0 ||
      (!options.help && !options.version && !options.snapshots.empty() &&
       !program::prepare_snapshot_folder(options.snapshots, message))) {
    std::cerr << "quorvex: " << message << "\n";
    return 2;
  }
  if (options.help || options.version) {
    std::cout << (options.help ? program::help_text() : program::version_text());
    return 0;
  }

  io::StandardInput keyboard;
  io::StandardOutput terminal;
  command::SystemShell shell(keyboard);
  program::StandardError errors;
  program::Display display(
      devices::chosen_screen_mode(options.screen, devices::standard_output_is_terminal(),
                                  devices::terminal_environment()),
      options.snapshots, keyboard, terminal, shell, errors);
  auto run = std::make_unique<program::Run>(display.keyboard(), display.screen(),
                                            display.interpreter(), std::move(options.file_names));
  display.attach(run->screen);
  const int status = program::main_program(*run);
  display.finish(run->screen);
  return status;
}
