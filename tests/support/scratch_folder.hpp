// A fresh folder of its own for a test: made empty under the system's temporary folder, and
// removed with everything in it when the object goes. Files are made, read and listed by their
// names within it.
//
//   support::ScratchFolder folder;
//   folder.write("obs.dat", "A 12 ...\n");
//   units.open(9, folder.path("obs.dat"));
//   EXPECT_EQ(folder.read("loc.dat"), "...");
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quorvex::support {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ignored;
    std::string pattern =
        (std::filesystem::temp_directory_path(ignored) / "quorvex-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    root_ = pattern;
  }
  ~ScratchFolder() {
    // A test may have taken the write permission away from a folder or file inside.
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder itself, and a name within it.
  const std::string& path() const { return root_; }
  std::string path(std::string_view name) const { return root_ + "/" + std::string(name); }

  // Makes the folder `name` (and the folders above it).
  void make_folder(std::string_view name) const {
    std::error_code ignored;
    std::filesystem::create_directories(path(name), ignored);
  }
  // Makes (or overwrites) the file `name` with exactly `bytes`.
  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  // What the file `name` holds ("" when there is none).
  std::string read(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool exists(std::string_view name) const {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path(name), ignored));
  }
  // The names of the entries of the folder (or of its sub-folder `name`), in name order.
  std::vector<std::string> names(std::string_view name = "") const {
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(name.empty() ? root_ : path(name), ignored)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::string root_;
};

}  // namespace quorvex::support
