// MemoryFileSystem and its MemoryFile: files as shared blocks of bytes, folders as a set of
// names, and one count of the bytes stored against the capacity.
#include "support/memory_file_system.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorvex::io {

namespace {

// A file's bytes in blocks of BLOCK bytes: a growing file (a plot of megabytes written record
// by record) is never moved to a larger string, so its bytes are written once and no page is
// touched twice.
class FileBytes {
 public:
  static constexpr std::size_t BLOCK = 64 * 1024;

  std::size_t size() const { return size_; }
  // The largest file, as for a file held in one string.
  static std::size_t max_size() { return std::string().max_size(); }

  // Makes the file `size` bytes long; new bytes are NULs.
  void resize(std::size_t size) {
    if (size > size_) {
      reserve(size);
      fill_zeros(size_, size);
    } else {
      blocks_.resize((size + BLOCK - 1) / BLOCK);
    }
    size_ = size;
  }

  // Writes `bytes` at `at`; a gap between the end and `at` becomes NULs.
  void write(std::size_t at, std::string_view bytes) {
    if (at > size_) resize(at);
    reserve(at + bytes.size());
    each_part(at, bytes.size(), [&](char* block, std::size_t done, std::size_t length) {
      std::memcpy(block, bytes.data() + done, length);
    });
    size_ = std::max(size_, at + bytes.size());
  }

  // Copies up to `count` bytes from `at` on into `out`; returns how many there were.
  std::size_t read(std::size_t at, char* out, std::size_t count) const {
    if (at >= size_) return 0;
    count = std::min(count, size_ - at);
    each_part(at, count, [&](const char* block, std::size_t done, std::size_t length) {
      std::memcpy(out + done, block, length);
    });
    return count;
  }

  std::string text() const {
    std::string all(size_, '\0');
    read(0, all.data(), size_);
    return all;
  }

 private:
  // Blocks for the first `size` bytes (their bytes beyond the end are not set).
  void reserve(std::size_t size) {
    while (blocks_.size() * BLOCK < size) {
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(BLOCK));
    }
  }
  void fill_zeros(std::size_t from, std::size_t to) {
    each_part(from, to - from,
              [](char* block, std::size_t, std::size_t length) { std::memset(block, 0, length); });
  }
  // Calls part(where, done, length) for the pieces of the bytes [at, at + count) block by block:
  // `where` the piece's first byte, `done` the bytes before it.
  template <typename Part>
  void each_part(std::size_t at, std::size_t count, Part part) const {
    for (std::size_t done = 0; done < count;) {
      const std::size_t offset = (at + done) % BLOCK;
      const std::size_t length = std::min(BLOCK - offset, count - done);
      part(blocks_[(at + done) / BLOCK].get() + offset, done, length);
      done += length;
    }
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace

// The space of the whole file system. Every entry holds it, so an open file that outlives its
// name (or the file system) still counts and frees its bytes correctly.
struct MemoryFileSystem::Space {
  std::size_t capacity;
  std::size_t used = 0;
};

struct MemoryFileSystem::Entry {
  std::shared_ptr<Space> space;
  uint64_t inode = 0;
  uint32_t permissions = 0;
  bool device = false;  // takes every write, reads empty
  FileBytes bytes;

  ~Entry() { space->used -= bytes.size(); }

  // Makes the file `size` bytes long (new bytes are NULs); ENOSPC, and nothing changed, when
  // growing it would take the file system past its capacity.
  int resize(std::size_t size) {
    if (size > bytes.size()) {
      const std::size_t growth = size - bytes.size();
      if (size > bytes.max_size()) return EFBIG;
      if (space->used > space->capacity || growth > space->capacity - space->used) return ENOSPC;
    }
    space->used = space->used - bytes.size() + size;
    bytes.resize(size);
    return 0;
  }
};

namespace {

// The path as one key: no leading "./", no trailing "/" (but "/" stays "/"), "." is "".
std::string normal(std::string path) {
  while (path.size() >= 2 && path[0] == '.' && path[1] == '/') {
    path.erase(0, path.find_first_not_of('/', 1));  // all of it when only slashes follow
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path == ".") path.clear();
  return path;
}

// The folder a normal path is in: "" for a bare name, "/" for "/x".
std::string parent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder == "/" ? "/" + name : folder + "/" + name;
}

FileInfo info_of(const MemoryFileSystem::Entry& entry) {
  FileInfo info;
  info.device = 1;
  info.inode = entry.inode;
  info.regular = !entry.device;
  info.size = int64_t(entry.bytes.size());
  info.permissions = entry.permissions;
  return info;
}

// Reads and writes go straight to the entry, so there is nothing to flush.
class MemoryFile : public File {
 public:
  MemoryFile(std::shared_ptr<MemoryFileSystem::Entry> entry, bool writable)
      : entry_(std::move(entry)), writable_(writable) {}

  int read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (entry_ == nullptr) return EBADF;
    if (position_ >= entry_->bytes.size()) return 0;
    got = entry_->bytes.read(std::size_t(position_), buffer, size);
    position_ += got;
    return 0;
  }

  int write(std::string_view bytes) override {
    if (entry_ == nullptr || !writable_) return EBADF;
    if (entry_->device || bytes.empty()) return 0;
    const uint64_t end = position_ + bytes.size();
    if (position_ == entry_->bytes.size()) {
      // At the end, as nearly every write: appended, without filling the room with NULs first.
      auto& space = *entry_->space;
      if (bytes.size() > entry_->bytes.max_size() - entry_->bytes.size()) return EFBIG;
      if (space.used > space.capacity || bytes.size() > space.capacity - space.used) return ENOSPC;
      entry_->bytes.write(std::size_t(position_), bytes);
      space.used += bytes.size();
      position_ = end;
      return 0;
    }
    if (end > entry_->bytes.size()) {
      if (int status = entry_->resize(std::size_t(end)); status != 0) return status;
    }
    entry_->bytes.write(std::size_t(position_), bytes);
    position_ = end;
    return 0;
  }

  int flush() override { return entry_ == nullptr ? EBADF : 0; }
  int sync() override { return flush(); }

  int seek(int64_t offset) override {
    if (entry_ == nullptr) return EBADF;
    if (offset < 0) return EINVAL;
    position_ = uint64_t(offset);
    return 0;
  }

  int truncate(int64_t length) override {
    if (entry_ == nullptr) return EBADF;
    // As ftruncate(2): EINVAL for a file not open for writing and for a device.
    if (!writable_ || entry_->device || length < 0) return EINVAL;
    if (uint64_t(length) > entry_->bytes.max_size()) return EFBIG;
    return entry_->resize(std::size_t(length));
  }

  int info(FileInfo& info) override {
    if (entry_ == nullptr) return EBADF;
    info = info_of(*entry_);
    return 0;
  }

  int close() override {
    entry_.reset();  // a removed file's bytes go with its last open file
    return 0;
  }

 private:
  std::shared_ptr<MemoryFileSystem::Entry> entry_;  // null once closed
  bool writable_;
  uint64_t position_ = 0;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem(std::size_t capacity)
    : space_(std::make_shared<Space>(Space{capacity})) {
  folders_[""] = next_inode_++;
  add_device("/dev/null");  // the plotter named NUL
}

std::shared_ptr<MemoryFileSystem::Entry> MemoryFileSystem::make_entry(uint32_t permissions,
                                                                      bool device) {
  auto entry = std::make_shared<Entry>();
  entry->space = space_;
  entry->inode = next_inode_++;
  entry->permissions = permissions & 07777;
  entry->device = device;
  return entry;
}

// Makes `folder` and every folder above it; false (and nothing made) when a file stands in the
// way.
bool MemoryFileSystem::add_folders(const std::string& folder) {
  std::vector<std::string> missing;
  for (std::string f = folder; folders_.count(f) == 0; f = parent(f)) {
    if (files_.count(f) != 0) return false;
    missing.push_back(f);
    if (f == "/") break;
  }
  for (const std::string& f : missing) folders_[f] = next_inode_++;
  return true;
}

// 0 when `folder` exists; ENOTDIR when it is a file, else ENOENT.
int MemoryFileSystem::check_folder(const std::string& folder) const {
  if (folders_.count(folder) != 0) return 0;
  return files_.count(folder) != 0 ? ENOTDIR : ENOENT;
}

int MemoryFileSystem::open(const std::string& path, Access access, std::unique_ptr<File>& file) {
  if (path.empty()) return ENOENT;
  const std::string name = normal(path);
  if (folders_.count(name) != 0) return EISDIR;
  auto it = files_.find(name);
  if (it == files_.end()) {
    if (int status = check_folder(parent(name)); status != 0) return status;
    if (access == Access::read) return ENOENT;
    it = files_.emplace(name, make_entry(0644, false)).first;
  } else {
    const uint32_t needed = access == Access::read ? 0400 : 0600;
    if ((it->second->permissions & needed) != needed) return EACCES;
  }
  file = std::make_unique<MemoryFile>(it->second, access == Access::read_write);
  return 0;
}

int MemoryFileSystem::create_temporary(const std::string& target, uint32_t permissions,
                                       std::string& path, std::unique_ptr<File>& file) {
  if (target.empty()) return ENOENT;
  const std::string name = normal(target);
  const std::string folder = parent(name);
  if (int status = check_folder(folder); status != 0) return status;
  std::string made;
  do {
    made = join(folder, "." + base(name) + "." + std::to_string(++temporaries_));
  } while (files_.count(made) != 0 || folders_.count(made) != 0);
  auto entry = make_entry(permissions, false);
  files_[made] = entry;
  temporary_names_.insert(made);
  path = made;
  file = std::make_unique<MemoryFile>(entry, true);
  return 0;
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return ENOENT;
  const std::string source = normal(from), target = normal(to);
  if (folders_.count(source) != 0) return EISDIR;
  auto it = files_.find(source);
  if (it == files_.end()) return ENOENT;
  if (folders_.count(target) != 0) return EISDIR;
  if (int status = check_folder(parent(target)); status != 0) return status;
  if (source == target) return 0;
  // The old entry of `target` is dropped from the names only; its open files keep it.
  std::shared_ptr<Entry> entry = it->second;
  files_.erase(it);
  temporary_names_.erase(source);
  temporary_names_.erase(target);
  files_[target] = std::move(entry);
  return 0;
}

int MemoryFileSystem::remove(const std::string& path) {
  if (path.empty()) return ENOENT;
  const std::string name = normal(path);
  if (folders_.count(name) != 0) return EISDIR;
  temporary_names_.erase(name);
  return files_.erase(name) != 0 ? 0 : ENOENT;
}

int MemoryFileSystem::info(const std::string& path, FileInfo& info) {
  if (path.empty()) return ENOENT;
  const std::string name = normal(path);
  if (auto folder = folders_.find(name); folder != folders_.end()) {
    info = FileInfo{1, folder->second, false, 0, 0755};
    return 0;
  }
  auto it = files_.find(name);
  if (it == files_.end()) return ENOENT;
  info = info_of(*it->second);
  return 0;
}

bool MemoryFileSystem::exists(const std::string& path) {
  if (path.empty()) return false;
  const std::string name = normal(path);
  return folders_.count(name) != 0 || files_.count(name) != 0;
}

int MemoryFileSystem::list(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  const std::string name = normal(folder);
  if (int status = check_folder(name); status != 0) return status;
  for (const auto& [path, entry] : files_) {
    if (parent(path) == name) names.push_back(base(path));
  }
  for (const auto& [path, inode] : folders_) {
    if (path != name && parent(path) == name) names.push_back(base(path));
  }
  std::sort(names.begin(), names.end());
  return 0;
}

int MemoryFileSystem::resolve(const std::string& path, std::string& real) {
  if (!exists(path)) return ENOENT;
  real = normal(path);
  return 0;
}

void MemoryFileSystem::put_entry(const std::string& path, bool device, std::string contents) {
  const std::string name = normal(path);
  if (name.empty() || folders_.count(name) != 0 || !add_folders(parent(name))) return;
  std::shared_ptr<Entry>& entry = files_[name];
  if (entry == nullptr || entry->device != device) {
    entry = make_entry(device ? 0666 : 0644, device);
  }
  // Set up by the test, so not bound by the capacity.
  entry->space->used = entry->space->used - entry->bytes.size() + contents.size();
  entry->bytes.resize(0);
  entry->bytes.write(0, contents);
}

void MemoryFileSystem::put(const std::string& path, std::string contents) {
  put_entry(path, false, std::move(contents));
}

void MemoryFileSystem::add_device(const std::string& path) {
  put_entry(path, true, "");
}

void MemoryFileSystem::make_folder(const std::string& path) {
  const std::string name = normal(path);
  if (files_.count(name) == 0) add_folders(name);
}

int MemoryFileSystem::set_permissions(const std::string& path, uint32_t permissions) {
  auto it = files_.find(normal(path));
  if (it == files_.end()) return ENOENT;
  it->second->permissions = permissions & 07777;
  return 0;
}

bool MemoryFileSystem::get(const std::string& path, std::string& contents) const {
  auto it = files_.find(normal(path));
  if (it == files_.end()) return false;
  contents = it->second->bytes.text();
  return true;
}

std::vector<std::string> MemoryFileSystem::paths() const {
  std::vector<std::string> found;
  for (const auto& [path, entry] : files_) found.push_back(path);
  return found;
}

std::size_t MemoryFileSystem::bytes() const {
  return space_->used;
}

}  // namespace quorvex::io
