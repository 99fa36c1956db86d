// FailingFileSystem and its FailingFile: each call is counted and either passed on or failed as
// the test scripted it.
#include "support/failing_file_system.hpp"

#include <algorithm>

namespace quorvex::io {

namespace {

// Stands between a caller and a real file system, passing calls on or reporting scripted errors in
// their place. Files opened or created through FailingFileSystem come back wrapped in a
// FailingFile, which asks the file system's count() before passing on a read, write, flush, seek,
// truncate, sync or first close. All the wrapped files therefore share one set of counters and
// failures. A wrapped file keeps a reference to its file system, which must outlive it.
class FailingFile : public File {
 public:
  FailingFile(FailingFileSystem& system, std::unique_ptr<File> inner)
      : system_(system), inner_(std::move(inner)) {}

  int read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    bool torn = false;
    if (int error = system_.count(Operation::read, torn); error != 0) {
      // `got` can be above 0 although an error is returned; the status of the half read itself is
      // dropped.
      if (torn) inner_->read(buffer, size / 2, got);
      return error;
    }
    return inner_->read(buffer, size, got);
  }

  int write(std::string_view bytes) override {
    bool torn = false;
    if (int error = system_.count(Operation::write, torn); error != 0) {
      // The half is rounded down: of 5 bytes 2 are passed on, of a single byte none.
      if (torn) inner_->write(bytes.substr(0, bytes.size() / 2));
      return error;
    }
    return inner_->write(bytes);
  }

  int flush() override {
    return pass(Operation::flush, [&] { return inner_->flush(); });
  }
  int seek(int64_t offset) override {
    return pass(Operation::seek, [&] { return inner_->seek(offset); });
  }
  int truncate(int64_t length) override {
    return pass(Operation::truncate, [&] { return inner_->truncate(length); });
  }
  int sync() override {
    return pass(Operation::sync, [&] { return inner_->sync(); });
  }
  int info(FileInfo& info) override { return inner_->info(info); }

  int close() override {
    // A repeated close succeeds without being counted, so it cannot use up a failure scripted for
    // another file's close.
    if (closed_) return 0;
    closed_ = true;
    bool torn = false;
    const int error = system_.count(Operation::close, torn);
    // Closed before the scripted error is returned, so the file behind is not left open. The
    // scripted error takes precedence over the status of this close.
    const int status = inner_->close();
    return error != 0 ? error : status;
  }

 private:
  // A call that fails does nothing, or (torn) is made and then reported as failed.
  template <typename Call>
  int pass(Operation operation, Call call) {
    bool torn = false;
    if (int error = system_.count(operation, torn); error != 0) {
      if (torn) call();
      return error;
    }
    return call();
  }

  FailingFileSystem& system_;
  std::unique_ptr<File> inner_;
  bool closed_ = false;
};

}  // namespace

void FailingFileSystem::fail(Operation operation, int nth, int error) {
  // Stored as an absolute call number: after 3 writes, an `nth` of 2 means write 5.
  failures_.push_back({operation, calls(operation) + nth, error, false});
}

void FailingFileSystem::fail_torn(Operation operation, int nth, int error) {
  failures_.push_back({operation, calls(operation) + nth, error, true});
}

int FailingFileSystem::count(Operation operation, bool& torn) {
  // Counted before the search, so the first call is number 1 and failed calls count too. As the
  // number only rises, a failure can stay in the list after its call without matching again.
  const int call = ++calls_[std::size_t(operation)];
  torn = false;
  auto scripted = std::find_if(failures_.begin(), failures_.end(), [&](const Failure& failure) {
    return failure.operation == operation && failure.call == call;
  });
  if (scripted == failures_.end()) return 0;
  torn = scripted->torn;
  return scripted->error;
}

int FailingFileSystem::open(const std::string& path, Access access, std::unique_ptr<File>& file) {
  bool torn = false;
  // `torn` is ignored here, so a torn failure acts as a plain one, and `file` keeps what it held.
  if (int error = count(Operation::open, torn); error != 0) return error;
  std::unique_ptr<File> inner;
  if (int status = inner_.open(path, access, inner); status != 0) return status;
  file = std::make_unique<FailingFile>(*this, std::move(inner));
  return 0;
}

int FailingFileSystem::create_temporary(const std::string& target, uint32_t permissions,
                                        std::string& path, std::unique_ptr<File>& file) {
  bool torn = false;
  if (int error = count(Operation::create, torn); error != 0) return error;
  std::unique_ptr<File> inner;
  if (int status = inner_.create_temporary(target, permissions, path, inner); status != 0) {
    return status;
  }
  file = std::make_unique<FailingFile>(*this, std::move(inner));
  return 0;
}

int FailingFileSystem::rename(const std::string& from, const std::string& to) {
  bool torn = false;
  if (int error = count(Operation::rename, torn); error != 0) {
    if (torn) inner_.rename(from, to);
    return error;
  }
  return inner_.rename(from, to);
}

int FailingFileSystem::remove(const std::string& path) {
  bool torn = false;
  if (int error = count(Operation::remove, torn); error != 0) {
    if (torn) inner_.remove(path);
    return error;
  }
  return inner_.remove(path);
}

}  // namespace quorvex::io
