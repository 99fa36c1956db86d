// The channel of a unit, as the unit table's two files (units.cpp: connecting, reading,
// writing, rewinding and closing; replacement.cpp: outputs replaced whole and the files the
// run's outputs wrote) both see it. Not for use outside the unit table.
#pragma once

#include <memory>
#include <string>

#include "io/units.hpp"

namespace quorvex::io {

inline constexpr std::size_t READ_BUFFER = 64 * 1024;
inline constexpr int64_t UNKNOWN = -1;  // a system position not known

struct Units::Channel {
  OpenMode mode = OpenMode::in_place;
  std::string path;       // as found blind to case
  std::string real_path;  // replace: the target after links, where the rename goes
  std::unique_ptr<File> file;
  bool regular = false;
  int refused = 0;  // why the file may not be written (read only, a plot file refused), or 0
  int failure = 0;  // the first failure of an output call, kept until close or abandon

  // Reading: the first `filled` bytes of `buffer` are the bytes of `file` just before its own
  // position `system_position`, of which the first `taken` are read; `position` is where the
  // next record starts.
  std::string buffer;
  std::size_t filled = 0;
  std::size_t taken = 0;
  int64_t position = 0;
  int64_t system_position = 0;
  char before = '\n';  // the byte before `position` ('\n' at the start)

  // Writing in place (in_place, append, and replace on a target that is not a regular file).
  bool writing = false;      // records were written since the last read or rewind
  bool cut_on_write = true;  // the next write cuts the file at `position`
  int64_t kept_end = 0;      // the file holds only whole records up to here

  // replace: the temporary of the pass being written.
  std::unique_ptr<File> temporary;
  std::string temporary_path;

  // commit_only: what the target was when named or last committed, whether a commit was made,
  // the bytes of the pass and the mark that abandon cuts it back to.
  FileInfo identity;
  bool committed = false;
  int64_t pass_size = 0;
  int64_t pass_kept = 0;

  bool wrote = false;  // records were written to the file through this unit

  std::string line;  // one record and its line end, reused
};

}  // namespace quorvex::io
