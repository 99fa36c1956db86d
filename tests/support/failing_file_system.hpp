// A FileSystem in front of another one that fails chosen calls, so a test can make the disk fill
// at the 405th record, a close report a lost buffer, or the rename of a finished output fail.
//
//   PosixFileSystem disk;
//   FailingFileSystem failing(disk);
//   Units units(console, failing);
//   failing.fail(Operation::write, 3, ENOSPC);        // the 3rd write from now: disk full
//   failing.fail_torn(Operation::flush, 1, ENOSPC);   // the next flush: a part reached the disk
//
// Calls are counted per operation over all files of this file system, from the moment each
// failure is scripted. A scripted call fails once; the calls after it pass again (the record
// runtime stops writing a unit after its first failure, so a disk that stays full needs no
// more). Calls that are not scripted pass to the file system behind.
#pragma once

#include <array>
#include <vector>

#include "io/file_system.hpp"

namespace quorvex::io {

enum class Operation {
  open,    // FileSystem::open
  create,  // FileSystem::create_temporary
  read,
  write,
  flush,
  seek,
  truncate,
  sync,
  close,
  rename,
  remove,
};

class FailingFileSystem : public FileSystem {
 public:
  explicit FailingFileSystem(FileSystem& inner) : inner_(inner) {}

  // The `nth` call of `operation` from now (1 = the next one) fails with `error` and does
  // nothing. A failed close still closes the file behind, as close(2) does.
  void fail(Operation operation, int nth, int error);
  // The same, but the call is made, or half made, before the failure is reported: a write
  // passes the first half of its bytes on, a read reads up to half the bytes asked for, a flush,
  // seek, truncate, sync, rename or remove is made. This is the worst case for the caller: bytes
  // reached the file, the status says failure. (An open, a create or a close cannot be torn.)
  void fail_torn(Operation operation, int nth, int error);
  // How many calls of `operation` were made since this file system was made.
  int calls(Operation operation) const { return calls_[std::size_t(operation)]; }

  int open(const std::string& path, Access access, std::unique_ptr<File>& file) override;
  int create_temporary(const std::string& target, uint32_t permissions, std::string& path,
                       std::unique_ptr<File>& file) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int info(const std::string& path, FileInfo& info) override { return inner_.info(path, info); }
  bool exists(const std::string& path) override { return inner_.exists(path); }
  int list(const std::string& folder, std::vector<std::string>& names) override {
    return inner_.list(folder, names);
  }
  int resolve(const std::string& path, std::string& real) override {
    return inner_.resolve(path, real);
  }

  // Counts a call of `operation`; 0 when it is to pass, else the scripted error, and `torn`
  // tells whether it is to be half done first. Used by the files this file system opens.
  int count(Operation operation, bool& torn);

 private:
  struct Failure {
    Operation operation;
    int call;  // the value of calls(operation) at which it fails
    int error;
    bool torn;
  };

  FileSystem& inner_;
  std::array<int, std::size_t(Operation::remove) + 1> calls_{};
  std::vector<Failure> failures_;
};

}  // namespace quorvex::io
