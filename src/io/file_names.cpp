// find_file: the case-blind lookup of a typed name, one path component at a time; same_file: two
// names compared as files.
#include "io/file_names.hpp"

#include <algorithm>
#include <vector>

#include "io/posix_file_system.hpp"

namespace quorvex::io {

namespace {

bool same_blind_to_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The entry of `folder` whose name equals `name` but for case; the first in name order when
// several do, "" when none does.
std::string entry_blind_to_case(FileSystem& system, const std::string& folder,
                                const std::string& name) {
  std::vector<std::string> names;
  if (system.list(folder, names) != 0) return "";
  std::string found;
  for (const std::string& entry : names) {
    if (same_blind_to_case(entry, name) && (found.empty() || entry < found)) found = entry;
  }
  return found;
}

}  // namespace

std::string find_file(FileSystem& system, const std::string& name) {
  if (name.empty() || system.exists(name)) return name;
  // Walk the path one component at a time, keeping each component that exists as it is and
  // looking up the others blind to case.
  const bool absolute = name[0] == '/';
  std::string resolved(absolute ? 1 : 0, '/');
  std::size_t start = absolute ? 1 : 0;
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::string part =
        name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const bool last = slash == std::string::npos;
    if (!part.empty()) {
      const std::string& folder = resolved;
      std::string candidate = folder + part;
      if (!system.exists(candidate) && part != "." && part != "..") {
        const std::string entry = entry_blind_to_case(system, folder, part);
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

std::string find_file(const std::string& name) {
  PosixFileSystem system;
  return find_file(system, name);
}

bool same_file(FileSystem& system, const std::string& a, const std::string& b) {
  FileInfo first, second;
  if (system.info(find_file(system, a), first) != 0) return false;
  if (system.info(find_file(system, b), second) != 0) return false;
  return first.same_file(second);
}

}  // namespace quorvex::io
