// The file seam: every open of a named file, the listing of a folder for the case-blind name
// lookup, the identity of a file for the same-file test, the temporary beside an output, rename
// and remove go through a FileSystem. The program uses PosixFileSystem; tests put a
// FailingFileSystem in front of it to make a disk fill, a close fail or a rename fail at an
// exact point.
//
// Statuses as everywhere in io (status.hpp): 0 good, positive errno on an error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::io {

// What the system knows of a file. Two names or two open files are the same file when their
// device and inode agree.
struct FileInfo {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool regular = false;      // a plain file (not a device, a pipe or a folder)
  int64_t size = 0;          // bytes, for a regular file
  uint32_t permissions = 0;  // the permission bits (rwx for user, group, others, and 07000)

  bool same_file(const FileInfo& other) const {
    return device == other.device && inode == other.inode;
  }
};

// An open file. It has one position, at 0 after the open; reads and writes move it. Writes may
// be held in a buffer of the file's own until flush (or any other call but write) pushes them
// to the system, so a write's status may be that of pushing earlier bytes. When a write or a
// flush fails, the bytes not yet pushed are dropped; some of them may have reached the file.
class File {
 public:
  virtual ~File() = default;
  // Reads up to `size` bytes into `buffer`; `got` is 0 at the end of the file.
  virtual int read(char* buffer, std::size_t size, std::size_t& got) = 0;
  // Writes all of `bytes` at the position.
  virtual int write(std::string_view bytes) = 0;
  // Pushes buffered writes to the system (they then survive the end of the program).
  virtual int flush() = 0;
  // Sets the position to `offset` bytes from the start.
  virtual int seek(int64_t offset) = 0;
  // Cuts (or extends) the file to `length` bytes; the position does not move.
  virtual int truncate(int64_t length) = 0;
  // Flushes, then makes what was written last through a crash of the machine (fsync).
  virtual int sync() = 0;
  virtual int info(FileInfo& info) = 0;
  // Flushes and closes; the status tells whether everything written reached the system. A
  // File destroyed without close is closed, and its status is lost.
  virtual int close() = 0;
};

enum class Access {
  read,        // the file must exist; it is only read
  read_write,  // read and written; a missing file is created empty
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens the file `path` (the name as it stands; no case-blind lookup here). A folder is
  // refused with EISDIR.
  virtual int open(const std::string& path, Access access, std::unique_ptr<File>& file) = 0;
  // Creates a new, empty file with a name of its own in the folder of `target`, with the
  // permission bits `permissions`, open for reading and writing; `path` receives its name.
  // Renaming it over `target` then replaces the target at once.
  virtual int create_temporary(const std::string& target, uint32_t permissions, std::string& path,
                               std::unique_ptr<File>& file) = 0;
  // Renames `from` to `to`, replacing `to` in one step when it exists.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  // What the file named `path` is, after links.
  virtual int info(const std::string& path, FileInfo& info) = 0;
  // True when the name itself exists (a link counts, even one that leads nowhere).
  virtual bool exists(const std::string& path) = 0;
  // The names of the entries of `folder` ("" is the working folder), without "." and "..".
  virtual int list(const std::string& folder, std::vector<std::string>& names) = 0;
  // The name of the file that `path` leads to, after every link: a temporary meant to replace
  // it goes beside that file, and the rename goes onto it, so a link stays a link.
  virtual int resolve(const std::string& path, std::string& real) = 0;
};

}  // namespace quorvex::io
