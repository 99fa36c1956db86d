// What the user sees of the run's graphics screen, put together from the options: the picture
// in the terminal (when standard output is a terminal and a renderer is chosen), the snapshots,
// and the console and shell that go through them.
// Display: gives the Run its keyboard, screen text sink and command interpreter, is the Screen's
// presenter (attach), and gives the terminal back and saves the last picture at the end (finish).
#pragma once

#include <memory>
#include <string>

#include "command/context.hpp"
#include "io/console.hpp"
#include "program/options.hpp"
#include "screen/screen.hpp"
#include "screen/screen_mode.hpp"

namespace quorvex::program {

class Display {
 public:
  // `keyboard` and `terminal` are standard input and output, `shell` the command interpreter
  // behind XDOS, `errors` where a picture that could not be saved is reported. `renderer` is
  // the renderer chosen for standard output (screen::chosen_screen_mode): none draws nothing.
  Display(screen::ScreenMode renderer, const std::string& snapshot_folder, io::LineSource& keyboard,
          io::TextSink& terminal, command::CommandInterpreter& shell, io::TextSink& errors);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // What the Run is made with.
  io::LineSource& keyboard();
  io::TextSink& screen();
  command::CommandInterpreter& interpreter();

  // Makes this the presenter of the run's screen.
  void attach(screen::Screen& screen);
  // The end of the run: a picture still up is saved and the terminal given back.
  void finish(const screen::Screen& screen);
  // The screen pictures of the run that could not be saved (each was reported when it failed).
  int unsaved_pictures() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Makes the snapshot folder (and the folders above it) when it is missing. Returns true, or
// false with a one-line `message`.
bool prepare_snapshot_folder(const std::string& folder, std::string& message);

// Standard error as a text sink, for the one-line reports outside the console's transcript.
class StandardError : public io::TextSink {
 public:
  void write(std::string_view text) override;
  void flush() override;
};

}  // namespace quorvex::program
