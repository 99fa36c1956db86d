/*
 * Passes the command line and the menu program to start, whose result becomes the exit status.
 */
#include "program/main_menu.hpp"
#include "program/start.hpp"

int main(int argc, char** argv) {
  return quorvex::program::start(argc, argv, quorvex::program::main_program);
}
