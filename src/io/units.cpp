#include "io/units.hpp"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quorvex::io {

namespace {

bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

bool same_blind_to_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The entry of `folder` whose name equals `name` but for case; the first in name order when
// several do, "" when none does.
std::string entry_blind_to_case(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return "";
  std::vector<std::string> found;
  while (dirent* entry = ::readdir(dir)) {
    if (same_blind_to_case(entry->d_name, name)) found.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (found.empty()) return "";
  return *std::min_element(found.begin(), found.end());
}

}  // namespace

std::string find_file(const std::string& name) {
  if (name.empty() || exists(name)) return name;
  // Walk the path one component at a time, keeping each component that exists as it is and
  // looking up the others blind to case.
  const bool absolute = name[0] == '/';
  std::string resolved(absolute ? 1 : 0, '/');
  std::size_t start = absolute ? 1 : 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    bool last = slash == std::string::npos;
    if (!part.empty()) {
      const std::string& folder = resolved;
      std::string candidate = folder + part;
      if (!exists(candidate) && part != "." && part != "..") {
        std::string entry = entry_blind_to_case(folder, part);
        // Nothing matches: a missing folder fails as typed; a missing file is created under
        // its name as typed, in the folder found so far.
        if (entry.empty()) return last ? folder + part : name;
        candidate = folder + entry;
      }
      resolved = candidate;
      if (!last) resolved += "/";
    } else if (!last && !resolved.empty() && resolved.back() != '/') {
      resolved += "/";
    }
    if (last) break;
    start = slash + 1;
  }
  return resolved.empty() ? name : resolved;
}

Units::Units(Console& console) : console_(console) {}

Units::~Units() {
  for (auto& [unit, file] : files_) {
    if (file.stream != nullptr) std::fclose(file.stream);
  }
}

Units::File* Units::file(int32_t unit) {
  auto it = files_.find(unit);
  return it == files_.end() ? nullptr : &it->second;
}

int Units::open(int32_t unit, const std::string& name, bool append) {
  close(unit);
  std::string path = find_file(name);
  bool read_only = false;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == ETXTBSY)) {
    // A file the user may read but not write can still be read.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    read_only = fd >= 0;
  }
  if (fd < 0) return errno;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  std::FILE* stream = ::fdopen(fd, read_only ? "r" : "r+");
  if (stream == nullptr) {
    int error = errno;
    ::close(fd);
    return error;
  }
  File entry;
  entry.stream = stream;
  entry.path = path;
  entry.read_only = read_only;
  if (append) {
    std::fseek(stream, 0, SEEK_END);
    entry.cut_on_write = false;
  }
  files_[unit] = entry;
  return 0;
}

bool Units::connected(int32_t unit) const {
  if (unit == KEYBOARD || unit == SCREEN) return true;
  return files_.count(unit) != 0;
}

std::string Units::path(int32_t unit) const {
  auto it = files_.find(unit);
  return it == files_.end() ? "" : it->second.path;
}

int Units::read(int32_t unit, std::string& record) {
  if (unit == KEYBOARD && files_.count(unit) == 0) return console_.read(record);
  File* f = file(unit);
  if (f == nullptr) return NOT_CONNECTED;
  if (f->writing) {
    std::fseek(f->stream, 0, SEEK_CUR);  // a stream must be positioned between write and read
    f->writing = false;
  }
  record.clear();
  char* text = nullptr;
  std::size_t room = 0;
  ssize_t length = ::getline(&text, &room, f->stream);
  if (length < 0) {
    bool failed = std::ferror(f->stream) != 0;
    std::free(text);
    std::clearerr(f->stream);
    return failed ? EIO : END_OF_FILE;
  }
  record.assign(text, std::size_t(length));
  std::free(text);
  if (!record.empty() && record.back() == '\n') record.pop_back();
  if (!record.empty() && record.back() == '\r') record.pop_back();
  // A write after reading replaces the rest of the file, as in any sequential file.
  f->cut_on_write = true;
  return 0;
}

int Units::write(int32_t unit, std::string_view record) {
  if (unit == SCREEN && files_.count(unit) == 0) {
    console_.write_record(record);
    return 0;
  }
  File* f = file(unit);
  if (f == nullptr) return NOT_CONNECTED;
  if (f->read_only) return EBADF;
  if (f->cut_on_write) {
    long position = std::ftell(f->stream);
    std::fflush(f->stream);
    if (position < 0 || ::ftruncate(::fileno(f->stream), position) != 0) return errno;
    std::fseek(f->stream, position, SEEK_SET);
    f->cut_on_write = false;
  } else if (!f->writing) {
    std::fseek(f->stream, 0, SEEK_CUR);
  }
  if (!f->writing) {
    // A file made in an editor may end without a line end: the first record written after
    // its last one (appending, or writing on after reading to the end) must start a line of
    // its own, not run on into that record.
    const long position = std::ftell(f->stream);
    char before = '\n';
    if (position > 0 && ::pread(::fileno(f->stream), &before, 1, position - 1) == 1 &&
        before != '\n' && std::fputc('\n', f->stream) == EOF) {
      return errno != 0 ? errno : EIO;
    }
  }
  f->writing = true;
  if (std::fwrite(record.data(), 1, record.size(), f->stream) != record.size() ||
      std::fputc('\n', f->stream) == EOF) {
    return errno != 0 ? errno : EIO;
  }
  return 0;
}

int Units::rewind(int32_t unit) {
  if (unit == KEYBOARD && files_.count(unit) == 0) {
    console_.rewind_keyboard();
    return 0;
  }
  File* f = file(unit);
  if (f == nullptr) return 0;
  if (std::fflush(f->stream) != 0) return errno;
  std::rewind(f->stream);
  f->writing = false;
  f->cut_on_write = true;
  return 0;
}

int Units::endfile(int32_t unit) {
  File* f = file(unit);
  if (f == nullptr || f->read_only) return 0;
  long position = std::ftell(f->stream);
  if (std::fflush(f->stream) != 0) return errno;
  if (position >= 0 && ::ftruncate(::fileno(f->stream), position) != 0) return errno;
  f->cut_on_write = false;
  return 0;
}

int Units::close(int32_t unit) {
  auto it = files_.find(unit);
  if (it == files_.end()) {
    if (unit == SCREEN) console_.flush();
    return 0;
  }
  int status = std::fclose(it->second.stream) == 0 ? 0 : errno;
  files_.erase(it);
  return status;
}

}  // namespace quorvex::io
