// The file system of the machine, through POSIX calls. This, the table of temporaries and the
// console's terminal code are the only files of io that talk to the system directly.
#pragma once

#include "io/file_system.hpp"

namespace quorvex::io {

// Files are opened with close-on-exec, so the shell behind XDOS inherits none of them. Writes
// are gathered in a buffer of 64 KiB per file and pushed with write(2) when it fills and at
// every flush, seek, truncate, sync, read and close. Temporaries are named
// ".<target's name>.XXXXXX" in the target's folder, made new (never through a name that is
// there, link or not) and remembered until they are renamed or removed, so that an ending
// signal removes them (temporaries.hpp).
class PosixFileSystem : public FileSystem {
 public:
  int open(const std::string& path, Access access, std::unique_ptr<File>& file) override;
  int create_temporary(const std::string& target, uint32_t permissions, std::string& path,
                       std::unique_ptr<File>& file) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int info(const std::string& path, FileInfo& info) override;
  bool exists(const std::string& path) override;
  int list(const std::string& folder, std::vector<std::string>& names) override;
  int resolve(const std::string& path, std::string& real) override;
};

}  // namespace quorvex::io
