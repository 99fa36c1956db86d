/*
 * Replaces a plain file through a temporary and a rename, so a reader sees the old text or the
 * new, and writes straight to anything else.
 */
#include "kernel/whole_file.hpp"

#include <memory>

#include "io/status.hpp"

namespace quorvex::kernel {

namespace {

// For a new file only; an existing one passes on its own permissions.
constexpr uint32_t NEW_FILE_PERMISSIONS = 0644;

}  // namespace

int write_whole(io::FileSystem& system, const std::string& name, const std::string& text,
                std::string& error) {
  auto fail = [&](int status) {
    error = name + ": " + io::status_message(status);
    return 1;
  };
  std::string target = name;
  uint32_t permissions = NEW_FILE_PERMISSIONS;
  if (system.exists(name)) {
    io::FileInfo info;
    if (int status = system.info(name, info); status != 0) return fail(status);
    if (!info.regular) {
      std::unique_ptr<io::File> file;
      if (int status = system.open(name, io::Access::read_write, file); status != 0)
        return fail(status);
      int status = file->write(text);
      const int closed = file->close();
      if (status == 0) status = closed;
      return status == 0 ? 0 : fail(status);
    }
    // Renaming over a link would replace the link itself, so the file it leads to becomes the
    // target.
    if (int status = system.resolve(name, target); status != 0) return fail(status);
    permissions = info.permissions;
  }
  std::string temporary;
  std::unique_ptr<io::File> file;
  if (int status = system.create_temporary(target, permissions, temporary, file); status != 0)
    return fail(status);
  int status = file->write(text);
  // The text must reach the disk before the rename makes it visible.
  if (status == 0) status = file->sync();
  // Closes even after a failure, but the first error is the one reported.
  const int closed = file->close();
  if (status == 0) status = closed;
  if (status == 0) status = system.rename(temporary, target);
  if (status != 0) {
    system.remove(temporary);
    return fail(status);
  }
  return 0;
}

}  // namespace quorvex::kernel
