#include "io/console.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "io/status.hpp"

namespace quorvex::io {

namespace {
constexpr std::string_view ERASE = "\x1b[2J";
}

Console::Console(LineSource& keyboard, TextSink& screen) : keyboard_(keyboard), screen_(screen) {}

int Console::read(std::string& line, std::size_t width) {
  screen_.flush();
  std::string typed;
  int status = keyboard_.read_line(typed);
  if (status != 0) {
    line.assign(width, ' ');
    return status;
  }
  if (!keyboard_.interactive()) {
    // No terminal echoes what a script "types": show it, as the user would have seen it.
    put(typed);
    put("\n");
  }
  // The Enter that ended the line left the cursor at the start of a fresh line.
  fresh_line_ = true;
  line = typed.substr(0, width);
  line.resize(width, ' ');
  return 0;
}

void Console::put(std::string_view text) {
  if (!text.empty()) screen_.write(text);
}

void Console::write_record(std::string_view record) {
  char control = record.empty() ? ' ' : record[0];
  std::string_view text = record.empty() ? record : record.substr(1);
  switch (control) {
    case '+':
      break;
    case '0':
      put(fresh_line_ ? "\n" : "\n\n");
      break;
    case '-':
      put(fresh_line_ ? "\n\n" : "\n\n\n");
      break;
    default:
      if (!fresh_line_) put("\n");
      break;
  }
  put(text);
  fresh_line_ = false;
}

void Console::end_line() {
  if (!fresh_line_) put("\n");
  fresh_line_ = true;
  screen_.flush();
}

int StandardInput::read_line(std::string& line) {
  line.clear();
  bool any = false, cut = false;
  for (;;) {
    char c;
    ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) {
      if (!any) return END_OF_FILE;
      break;  // a last line without its end still counts
    }
    any = true;
    if (c == '\n') break;
    if (line.size() < RECORD_LIMIT) {
      line.push_back(c);
    } else {
      cut = true;  // the rest of an overlong line is read and dropped
    }
  }
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return 0;
}

bool StandardInput::interactive() const {
  return ::isatty(STDIN_FILENO) == 1;
}

StandardOutput::StandardOutput() : terminal_(::isatty(STDOUT_FILENO) == 1) {}

void StandardOutput::write(std::string_view text) {
  // The PC console's erase-display also homed the cursor; a terminal of today's needs to be
  // told so. Transcripts and files get the record's own bytes.
  if (terminal_) {
    for (std::size_t at; (at = text.find(ERASE)) != std::string_view::npos;) {
      buffer_ += text.substr(0, at + ERASE.size());
      buffer_ += "\x1b[H";
      text.remove_prefix(at + ERASE.size());
    }
  }
  buffer_ += text;
  if (buffer_.size() > 8192) flush();
}

void StandardOutput::flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t put = ::write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      break;  // the screen is gone; nothing sensible is left to do with the text
    }
    done += static_cast<std::size_t>(put);
  }
  buffer_.clear();
}

int ScriptedInput::read_line(std::string& line) {
  if (position_ >= text_.size()) return -1;
  std::size_t end = text_.find('\n', position_);
  if (end == std::string::npos) end = text_.size();
  const std::size_t length = end - position_;
  line = text_.substr(position_, std::min(length, RECORD_LIMIT));
  position_ = end + 1;
  if (length <= RECORD_LIMIT && !line.empty() && line.back() == '\r') line.pop_back();
  return 0;
}

}  // namespace quorvex::io
