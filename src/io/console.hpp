// The console: the keyboard (unit 5) and the screen (unit 6).
// Screen records carry a carriage-control character in column 1; keyboard lines are read one at
// a time and never ahead, so a shell started from a menu, or a scripted session, gets the rest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::io {

// Where keyboard lines come from. read_line returns 0 with the line (without its end-of-line
// characters), a negative value at end of file, or a positive system error number. A line
// longer than RECORD_LIMIT bytes (status.hpp) is cut there and the rest of it is skipped.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual int read_line(std::string& line) = 0;
  // True when the lines come from a person at a terminal, whose typing the terminal echoes.
  virtual bool interactive() const { return false; }
};

// Where screen text goes.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view text) = 0;
  virtual void flush() {}
};

class Console {
 public:
  Console(LineSource& keyboard, TextSink& screen);

  // Reads one keyboard line, cut or blank-padded to `width` characters. Status as LineSource.
  // When the keyboard is not a terminal, the line is echoed to the screen as a terminal would,
  // so a transcript of a scripted session reads like the session.
  int read(std::string& line, std::size_t width = 80);

  // Writes one screen record. Column 1 is carriage control: blank = new line, "0" = one empty
  // line first, "-" = two empty lines first, "+" = stay on the current line. A record starts a
  // new line before its text, so a prompt leaves the cursor behind its text.
  void write_record(std::string_view record);

  // Ends the current line, if anything stands on it (at the end of the run).
  void end_line();

  // Clears an end-of-file condition of the keyboard so that reading can go on.
  void rewind_keyboard() {}

  void flush() { screen_.flush(); }

 private:
  void put(std::string_view text);

  LineSource& keyboard_;
  TextSink& screen_;
  // True when the cursor stands at the start of a line that nothing has been written on since a
  // typed line ended (or the program started), so the next record needs no new line first.
  bool fresh_line_ = true;
};

// The process's own standard input and output, read one byte at a time so that nothing beyond
// the line returned is taken from the input.
class StandardInput : public LineSource {
 public:
  int read_line(std::string& line) override;
  bool interactive() const override;
};

class StandardOutput : public TextSink {
 public:
  StandardOutput();
  void write(std::string_view text) override;
  void flush() override;

 private:
  std::string buffer_;
  bool terminal_;
};

// Lines and text in memory, for tests that drive a menu in-process.
class ScriptedInput : public LineSource {
 public:
  explicit ScriptedInput(std::string text) : text_(std::move(text)) {}
  int read_line(std::string& line) override;

 private:
  std::string text_;
  std::size_t position_ = 0;
};

class CapturedOutput : public TextSink {
 public:
  void write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace quorvex::io
