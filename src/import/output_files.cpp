/*
 * Puts the finished texts on disk in three passes: find and check the targets, fill a temporary
 * for each, then rename them in order. The lists of targets, permissions and pending temporaries
 * share the index of `files`. A failure in the first two passes goes through give_up; a failed
 * rename is handled apart, since files before it are already in place.
 */
#include "import/output_files.hpp"

#include <memory>

#include "io/status.hpp"

namespace quorvex::importer {

int write_files(io::FileSystem& system, const std::vector<LocationFile>& files,
                const std::vector<std::string>& inputs, std::string& error) {
  // Inputs that cannot be looked up are left out of the comparison. The rest are compared by
  // same_file and not by name, as one file can have several paths.
  std::vector<io::FileInfo> input_files;
  for (const std::string& input : inputs) {
    io::FileInfo info;
    if (system.info(input, info) == 0) input_files.push_back(info);
  }
  struct Pending {
    std::string temporary, target;
  };
  std::vector<Pending> pending;
  auto give_up = [&](const std::string& name, const std::string& why) {
    for (const Pending& p : pending) system.remove(p.temporary);
    error = name + ": " + why;
    return 1;
  };
  // Every target is checked before anything is written.
  std::vector<std::string> targets(files.size());
  std::vector<uint32_t> permissions(files.size(), 0644);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i].name;
    std::string& target = targets[i];
    target = name;
    // An existing name is resolved so that the temporary and the rename use the path it leads to;
    // if that fails, the name itself is used.
    if (system.exists(name) && system.resolve(name, target) != 0) target = name;
    io::FileInfo info;
    if (system.info(target, info) == 0) {
      for (const io::FileInfo& input : input_files)
        if (info.same_file(input)) return give_up(name, "is an input; it is not written over");
      if (!info.regular) return give_up(name, "is not a plain file");
      // The rename puts a new file in place of the old one, so the old permission bits are carried
      // over; new targets get 0644.
      permissions[i] = info.permissions & 0777;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i].name;
    Pending p;
    p.target = targets[i];
    std::unique_ptr<io::File> file;
    if (int status = system.create_temporary(p.target, permissions[i], p.temporary, file);
        status != 0)
      return give_up(name, "cannot be written (" + io::status_message(status) + ")");
    // Added only once the temporary exists, and before the write, so give_up also removes a
    // half-written one.
    pending.push_back(p);
    int status = file->write(files[i].text);
    if (status == 0) status = file->sync();
    // Closed even after a failed write or sync; the first failure is the one reported.
    const int closed = file->close();
    if (status == 0) status = closed;
    if (status != 0) return give_up(name, "cannot be written (" + io::status_message(status) + ")");
  }
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (int status = system.rename(pending[i].temporary, pending[i].target); status != 0) {
      // Starts at i because the temporaries before it have already become their targets.
      for (std::size_t j = i; j < pending.size(); ++j) system.remove(pending[j].temporary);
      error = files[i].name + ": cannot be written (" + io::status_message(status) + ")";
      if (i == 1) error += "; the file before it is written";
      if (i > 1) error += "; the " + std::to_string(i) + " files before it are written";
      return 1;
    }
  }
  return 0;
}

}  // namespace quorvex::importer
