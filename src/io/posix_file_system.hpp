// The file system of the machine, through POSIX calls. This, the table of temporaries and the
// console's terminal code are the only files of io that talk to the system directly.
#pragma once

#include <string_view>

#include "io/file_system.hpp"
#include "io/status.hpp"

namespace quorvex::io {

// Files are opened with close-on-exec, so the shell behind XDOS inherits none of them. Writes
// are gathered in a buffer of 64 KiB per file and pushed with write(2) when it fills and at
// every flush, seek, truncate, sync, read and close. Temporaries are named
// ".<target's name>.XXXXXX" in the target's folder, made new (never through a name that is
// there, link or not) and remembered until they are renamed or removed, so that an ending
// signal removes them (temporaries.hpp).
// A file that is not a regular file (a pipe, a device) is opened without waiting for the other
// end and used without blocking: a read waits for its bytes as long as it takes, a write waits
// at most `device_wait_ms` for the device to take anything and then fails with DEVICE_STALLED.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(int device_wait_ms = DEVICE_WAIT_SECONDS * 1000)
      : device_wait_ms_(device_wait_ms) {}
  int open(const std::string& path, Access access, std::unique_ptr<File>& file) override;
  int create_temporary(const std::string& target, uint32_t permissions, std::string& path,
                       std::unique_ptr<File>& file) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int info(const std::string& path, FileInfo& info) override;
  bool exists(const std::string& path) override;
  int list(const std::string& folder, std::vector<std::string>& names) override;
  int resolve(const std::string& path, std::string& real) override;

 private:
  int device_wait_ms_;
};

// Writes all of `bytes` to the descriptor `fd`. On a descriptor that does not block, waits for it
// to take more, at most `wait_ms` each time nothing is taken (DEVICE_STALLED then). Returns 0 or
// the system's error.
int write_descriptor(int fd, std::string_view bytes, int wait_ms);
// Reads up to `size` bytes from `fd`, waiting for them on a descriptor that does not block.
int read_descriptor(int fd, char* buffer, std::size_t size, std::size_t& got);

}  // namespace quorvex::io
