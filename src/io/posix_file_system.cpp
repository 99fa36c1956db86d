// PosixFileSystem and its PosixFile: open, read, write with a buffer of its own, flush, seek,
// truncate, fsync and close of one file descriptor; temporaries, rename, remove, stat, folder
// listing and realpath.
#include "io/posix_file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "io/temporaries.hpp"

namespace quorvex::io {

namespace {

constexpr std::size_t WRITE_BUFFER = 64 * 1024;

FileInfo info_of(const struct stat& status) {
  FileInfo info;
  info.device = uint64_t(status.st_dev);
  info.inode = uint64_t(status.st_ino);
  info.regular = S_ISREG(status.st_mode);
  info.size = int64_t(status.st_size);
  info.permissions = uint32_t(status.st_mode & 07777);
  return info;
}

class PosixFile : public File {
 public:
  explicit PosixFile(int fd, int wait_ms = 0) : fd_(fd), wait_ms_(wait_ms) {}
  ~PosixFile() override { close(); }

  int read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (int status = flush(); status != 0) return status;
    return read_descriptor(fd_, buffer, size, got);
  }

  int write(std::string_view bytes) override {
    if (pending_.size() + bytes.size() > WRITE_BUFFER) {
      if (int status = flush(); status != 0) return status;
      if (bytes.size() >= WRITE_BUFFER) return write_all(bytes);
    }
    pending_.append(bytes);
    return 0;
  }

  int flush() override {
    if (pending_.empty()) return 0;
    const int status = write_all(pending_);
    pending_.clear();  // bytes that could not be written are dropped, not tried again
    return status;
  }

  int seek(int64_t offset) override {
    if (int status = flush(); status != 0) return status;
    return ::lseek(fd_, off_t(offset), SEEK_SET) < 0 ? errno : 0;
  }

  int truncate(int64_t length) override {
    const int status = flush();
    // The cut is made even when the flush failed: it is how a torn tail is taken away.
    if (::ftruncate(fd_, off_t(length)) != 0) return status != 0 ? status : errno;
    return status;
  }

  int sync() override {
    if (int status = flush(); status != 0) return status;
    return ::fsync(fd_) != 0 ? errno : 0;
  }

  int info(FileInfo& info) override {
    struct stat status;
    if (::fstat(fd_, &status) != 0) return errno;
    info = info_of(status);
    return 0;
  }

  int close() override {
    if (fd_ < 0) return 0;
    const int status = flush();
    // close(2) is not retried on EINTR: on Linux the descriptor is gone either way.
    const int closed = ::close(fd_) != 0 ? errno : 0;
    fd_ = -1;
    return status != 0 ? status : closed;
  }

 private:
  int write_all(std::string_view bytes) { return write_descriptor(fd_, bytes, wait_ms_); }

  int fd_;
  int wait_ms_;
  std::string pending_;
};

// The folder part of a path, with its slash ("" for a bare name), and the last part.
void split(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int write_descriptor(int fd, std::string_view bytes, int wait_ms) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(std::size_t(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    struct pollfd device {
      fd, POLLOUT, 0
    };
    const int ready = ::poll(&device, 1, wait_ms);
    if (ready == 0) return DEVICE_STALLED;
    if (ready < 0 && errno != EINTR) return errno;
  }
  return 0;
}

int read_descriptor(int fd, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) {
      got = std::size_t(n);
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    struct pollfd device {
      fd, POLLIN, 0
    };
    if (::poll(&device, 1, -1) < 0 && errno != EINTR) return errno;
  }
}

int PosixFileSystem::open(const std::string& path, Access access, std::unique_ptr<File>& file) {
  const int flags = access == Access::read ? O_RDONLY : O_RDWR | O_CREAT;
  // O_NOCTTY: naming a terminal as a file must not make it the program's controlling terminal.
  // O_NONBLOCK: a pipe or device must not hold the open (nor, later, a write) for ever.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return errno;
  struct stat status;
  const int error = ::fstat(fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
  if (error != 0) {
    ::close(fd);
    return error;
  }
  if (S_ISREG(status.st_mode)) {
    // A plain file never waits; it is used as opened without the flag.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  file = std::make_unique<PosixFile>(fd, device_wait_ms_);
  return 0;
}

int PosixFileSystem::create_temporary(const std::string& target, uint32_t permissions,
                                      std::string& path, std::unique_ptr<File>& file) {
  std::string folder, name;
  split(target, folder, name);
  std::string pattern = folder + "." + name + ".XXXXXX";
  // Made and remembered with the ending signals held back, so that a signal that ends the
  // program finds every temporary there is in the table and removes it.
  TemporariesGuard guard;
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  if (::fchmod(fd, mode_t(permissions)) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    return error;
  }
  remember_temporary(pattern);
  path = pattern;
  file = std::make_unique<PosixFile>(fd);
  return 0;
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  forget_temporary(from);
  return 0;
}

int PosixFileSystem::remove(const std::string& path) {
  const int status = ::unlink(path.c_str()) != 0 ? errno : 0;
  forget_temporary(path);
  return status;
}

int PosixFileSystem::info(const std::string& path, FileInfo& info) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return errno;
  info = info_of(status);
  return 0;
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0;
}

int PosixFileSystem::list(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return errno;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return 0;
}

int PosixFileSystem::resolve(const std::string& path, std::string& real) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return errno;
  real = resolved;
  std::free(resolved);
  return 0;
}

}  // namespace quorvex::io
