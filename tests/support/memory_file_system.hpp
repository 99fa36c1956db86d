// A file system held in memory, so that tests and fuzz targets can drive whole menu sessions
// in-process without touching the disk, and can bound what a session may store.
//
//   MemoryFileSystem disk(1 << 20);                // a disk of one MiB
//   disk.put("OBS.DAT", "A 1 88.366 ...\n");
//   Units units(console, disk);
//   ...
//   std::string sorted;
//   disk.get("SORTED.DAT", sorted);
//
// Files are byte strings keyed by path. "X" is in the working folder "", "a/b" in the folder
// "a"; a leading "./" and a trailing "/" are dropped, so "./X" and "X" are one file (no other
// ".", ".." or links are interpreted). A folder exists when put, add_device or make_folder made
// it (with the folders above it), or when it is the working folder; it stays when its files go,
// as on a disk, and open creates files only in folders that exist. "/dev/null" is there from the
// start: a device that takes every write and reads empty.
//
// An open file holds its entry, not its name: two open files of one name see each other's
// writes at once (there is no buffer to flush), and a rename or remove of the name leaves an
// open file as it was, readable and writable, as on POSIX. Space is that of a disk too: the
// bytes of a removed file count until its last open file is closed.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "io/file_system.hpp"

namespace quorvex::io {

class MemoryFileSystem : public FileSystem {
 public:
  // `capacity` bounds the sum of all file sizes: a write or an extending truncate that would go
  // past it fails with ENOSPC and changes nothing, as on a full disk.
  explicit MemoryFileSystem(std::size_t capacity = std::numeric_limits<std::size_t>::max());
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

  // Opening a missing file for reading, or in a folder that does not exist, gives ENOENT; a
  // folder gives EISDIR; a file without the owner's read (and for read_write, write) bit gives
  // EACCES. A file created by read_write has the permission bits 0644.
  int open(const std::string& path, Access access, std::unique_ptr<File>& file) override;
  // Makes ".<target's name>.N" (N counting up) in the folder of `target`; ENOENT when that
  // folder does not exist.
  int create_temporary(const std::string& target, uint32_t permissions, std::string& path,
                       std::unique_ptr<File>& file) override;
  // ENOENT when `from` is missing or the folder of `to` is; EISDIR when either is a folder.
  int rename(const std::string& from, const std::string& to) override;
  // ENOENT when missing; EISDIR for a folder (folders are never removed).
  int remove(const std::string& path) override;
  int info(const std::string& path, FileInfo& info) override;
  bool exists(const std::string& path) override;
  // The names of the files and folders directly in `folder`, in name order.
  int list(const std::string& folder, std::vector<std::string>& names) override;
  // The path without its leading "./" (there are no links); ENOENT when nothing has that name,
  // as realpath gives.
  int resolve(const std::string& path, std::string& real) override;

  // For tests and fuzz targets. put creates or overwrites a file of permission bits 0644 (an
  // existing file keeps its inode, as when a test writes over it), making its folders as needed;
  // it is not bound by the capacity. make_folder makes a folder and those above it; add_device
  // makes a device like /dev/null. A path that is a folder, or that has a file where one of
  // its folders should be, is left alone by all three.
  void put(const std::string& path, std::string contents);
  void make_folder(const std::string& path);
  void add_device(const std::string& path);
  // The permission bits of a file (to make an input read-only); ENOENT when there is no such
  // file.
  int set_permissions(const std::string& path, uint32_t permissions);
  // What the file `path` holds (a device holds nothing); false when there is no such file.
  bool get(const std::string& path, std::string& contents) const;
  // Every file's path (devices included), in name order.
  std::vector<std::string> paths() const;
  // The bytes stored, in files with a name and in removed files still open.
  std::size_t bytes() const;
  // The temporaries still under the name create_temporary gave them: a run that ends with one
  // has lost or left behind an output.
  std::size_t temporaries() const { return temporary_names_.size(); }

  // A file's bytes and what the system knows of it, and the space of the whole file system:
  // defined in the .cpp, named here so that open files can hold them.
  struct Entry;
  struct Space;

 private:
  std::shared_ptr<Entry> make_entry(uint32_t permissions, bool device);
  bool add_folders(const std::string& folder);
  int check_folder(const std::string& folder) const;
  void put_entry(const std::string& path, bool device, std::string contents);

  std::shared_ptr<Space> space_;
  std::map<std::string, std::shared_ptr<Entry>> files_;
  std::map<std::string, uint64_t> folders_;  // every folder and its inode; "" always
  uint64_t next_inode_ = 1;
  uint64_t temporaries_ = 0;
  std::set<std::string> temporary_names_;
};

}  // namespace quorvex::io
