// The unit table: numbered channels for the keyboard (5), the screen (6) and named text files.
// Every operation reports a status: 0 good, negative at end of file, positive on an error (the
// system error number where there is one).
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "io/console.hpp"

namespace quorvex::io {

constexpr int32_t KEYBOARD = 5;
constexpr int32_t SCREEN = 6;

constexpr int END_OF_FILE = -1;
// A record that cannot be read as the numbers asked for.
constexpr int BAD_VALUE = 5010;
// A write to, or read from, a unit that is connected to nothing.
constexpr int NOT_CONNECTED = 9;

class Units {
 public:
  explicit Units(Console& console);
  ~Units();
  Units(const Units&) = delete;
  Units& operator=(const Units&) = delete;

  // Connects a named text file to a unit. A missing file is created; an existing one is kept and
  // positioned at its start (the first write there cuts it), or after its last record when
  // `append` is set. The name is found blind to case (see find_file). Returns 0 or errno.
  int open(int32_t unit, const std::string& name, bool append = false);

  bool connected(int32_t unit) const;
  // The path a unit was opened with, or "" when it is not connected.
  std::string path(int32_t unit) const;

  // Reads one record (one line, without its "\n" and a trailing "\r").
  int read(int32_t unit, std::string& record);
  // Writes one record: on the screen with carriage control, on a file as a line.
  int write(int32_t unit, std::string_view record);

  int rewind(int32_t unit);
  // Cuts the file at the current position (the end-of-file mark of a sequential file).
  int endfile(int32_t unit);
  // Closing a unit that is not connected does nothing.
  int close(int32_t unit);

  Console& console() { return console_; }

 private:
  struct File {
    std::FILE* stream = nullptr;
    std::string path;
    bool cut_on_write = true;  // the next write cuts the file at its position
    bool writing = false;      // last operation was a write
    bool read_only = false;
  };
  File* file(int32_t unit);

  Console& console_;
  std::map<int32_t, File> files_;
};

// The file a user's name stands for: the name itself when it exists; otherwise the one entry of
// its folder (each folder of the path likewise) whose name differs only in case; otherwise a new
// file of the name as given, in the folder so found. DOS names were blind to case and menus
// upper-case what is typed.
std::string find_file(const std::string& name);

}  // namespace quorvex::io
