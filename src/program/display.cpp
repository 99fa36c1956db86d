/*
 * Picks the keyboard, text output and shell that the rest of the program talks to. In braille and
 * sixel modes each is a wrapper tied to one shared terminal picture; in other modes the accessors
 * return the caller's own objects unchanged. Screen updates travel separately, through a presenter
 * list given to the screen by attach, and finish closes the output at the end. The caller's
 * keyboard, terminal and shell are held by reference, so they must outlive the Display.
 */
#include "program/display.hpp"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "io/control_characters.hpp"
#include "screen/picture_console.hpp"
#include "screen/presenter_list.hpp"
#include "screen/snapshots.hpp"
#include "screen/terminal.hpp"
#include "screen/terminal_picture.hpp"

namespace quorvex::program {

namespace {

// The shell behind XDOS with the terminal lent to it while a picture is up.
class PictureShell : public command::CommandInterpreter {
 public:
  PictureShell(screen::TerminalPicture& picture, command::CommandInterpreter& shell)
      : picture_(picture), shell_(shell) {}
  int run() override {
    picture_.suspend();
    const int status = shell_.run();
    picture_.resume();
    return status;
  }

 private:
  screen::TerminalPicture& picture_;
  command::CommandInterpreter& shell_;
};

}  // namespace

// Declaration order matters: members are destroyed in reverse, so the wrappers go before the
// picture they refer to, and the picture before its port.
struct Display::Parts {
  Parts(io::LineSource& keyboard, io::TextSink& terminal, command::CommandInterpreter& shell)
      : keyboard(keyboard), terminal(terminal), shell(shell) {}

  io::LineSource& keyboard;
  io::TextSink& terminal;
  command::CommandInterpreter& shell;
  screen::PresenterList presenters;
  std::optional<screen::Snapshots> snapshots;
  // The terminal picture and what goes through it, when there is one.
  std::optional<screen::PosixTerminal> port;
  std::optional<screen::TerminalPicture> picture;
  std::optional<screen::PictureSink> picture_sink;
  std::optional<screen::PictureKeyboard> picture_keyboard;
  std::optional<PictureShell> picture_shell;
};

Display::Display(screen::ScreenMode renderer, const std::string& snapshot_folder,
                 io::LineSource& keyboard, io::TextSink& terminal,
                 command::CommandInterpreter& shell, io::TextSink& errors)
    : parts_(std::make_unique<Parts>(keyboard, terminal, shell)) {
  Parts& p = *parts_;
  if (renderer == screen::ScreenMode::braille || renderer == screen::ScreenMode::sixel) {
    // Built in order of dependence: the picture takes the port, and the three wrappers take the
    // picture.
    p.port.emplace();
    p.picture.emplace(renderer, *p.port, terminal);
    p.picture_sink.emplace(*p.picture, terminal);
    p.picture_keyboard.emplace(*p.picture, keyboard);
    p.picture_shell.emplace(*p.picture, shell);
  }
  // The snapshot is taken before the terminal picture is given back.
  if (!snapshot_folder.empty()) {
    p.snapshots.emplace(snapshot_folder, errors);
    p.presenters.add(*p.snapshots);
  }
  if (p.picture) p.presenters.add(*p.picture);
}

// Defaulted here because the unique_ptr can delete Parts only where that type is complete.
Display::~Display() = default;

io::LineSource& Display::keyboard() {
  return parts_->picture_keyboard ? static_cast<io::LineSource&>(*parts_->picture_keyboard)
                                  : parts_->keyboard;
}

io::TextSink& Display::screen() {
  return parts_->picture_sink ? static_cast<io::TextSink&>(*parts_->picture_sink)
                              : parts_->terminal;
}

command::CommandInterpreter& Display::interpreter() {
  return parts_->picture_shell ? static_cast<command::CommandInterpreter&>(*parts_->picture_shell)
                               : parts_->shell;
}

void Display::attach(screen::Screen& screen) {
  // The screen receives the address of a list inside Parts, so it must not present after this
  // Display is gone. With neither snapshots nor a picture it gets null.
  screen.set_presenter(parts_->presenters.empty() ? nullptr : &parts_->presenters);
}

void Display::finish(const screen::Screen& screen) {
  if (parts_->snapshots) parts_->snapshots->finish(screen);
  if (parts_->picture) parts_->picture->finish();
  parts_->terminal.flush();
}

int Display::unsaved_pictures() const {
  return parts_->snapshots ? parts_->snapshots->unsaved() : 0;
}

bool prepare_snapshot_folder(const std::string& folder, std::string& message) {
  // The returned bool is ignored: it is false for a folder that already exists, which is no
  // failure. The error code and the is_directory test decide instead.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && std::filesystem::is_directory(folder, error)) return true;
  message = "the snapshot folder " + io::visible_controls(folder) +
            " cannot be made: " + (error ? error.message() : std::string("it is not a folder"));
  return false;
}

void StandardError::write(std::string_view text) {
  std::cerr << text;
}
void StandardError::flush() {
  std::cerr.flush();
}

}  // namespace quorvex::program
