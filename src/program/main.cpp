#include <memory>
#include <string>
#include <vector>

#include "command/system_shell.hpp"
#include "io/console.hpp"
#include "program/main_menu.hpp"

int main(int argc, char** argv) {
  quorvex::io::StandardInput keyboard;
  quorvex::io::StandardOutput screen;
  quorvex::command::SystemShell shell(keyboard);
  std::vector<std::string> words(argv + 1, argv + argc);
  auto run = std::make_unique<quorvex::program::Run>(keyboard, screen, shell, std::move(words));
  return quorvex::program::main_program(*run);
}
