// The console's screen and keyboard with a terminal picture between them and the terminal.
// PictureSink: console text goes to the terminal, or into the picture's text lines while
// graphics mode shows; a flush draws the picture.
// PictureKeyboard: before each typed line the picture is drawn and the cursor shown (a resize
// is drawn while the user types); the typed line goes into the text lines as the terminal
// echoed it.
#pragma once

#include <string>
#include <string_view>

#include "io/console.hpp"
#include "screen/terminal_picture.hpp"

namespace quorvex::screen {

class PictureSink : public io::TextSink {
 public:
  PictureSink(TerminalPicture& picture, io::TextSink& terminal)
      : picture_(picture), terminal_(terminal) {}
  void write(std::string_view text) override {
    if (picture_.showing()) {
      picture_.console_text(text);
    } else {
      terminal_.write(text);
      picture_.note_terminal_text(text);
    }
  }
  void flush() override {
    if (picture_.showing()) {
      picture_.flush();
    } else {
      terminal_.flush();
    }
  }

 private:
  TerminalPicture& picture_;
  io::TextSink& terminal_;
};

class PictureKeyboard : public io::LineSource {
 public:
  PictureKeyboard(TerminalPicture& picture, io::LineSource& keyboard)
      : picture_(picture), keyboard_(keyboard) {}
  int read_line(std::string& line) override {
    if (!picture_.showing()) {
      const int status = keyboard_.read_line(line);
      if (status == 0 && keyboard_.interactive()) picture_.note_typed_line();
      return status;
    }
    picture_.before_read();
    const int status = keyboard_.read_line(line);
    picture_.after_read(line, status == 0 && keyboard_.interactive());
    return status;
  }
  bool interactive() const override { return keyboard_.interactive(); }

 private:
  TerminalPicture& picture_;
  io::LineSource& keyboard_;
};

}  // namespace quorvex::screen
