// refuse_inputs and write_outputs: the export's outputs put in place through the file seam.
#include "export/output_files.hpp"

#include <cerrno>
#include <memory>

#include "io/status.hpp"

namespace quorvex::exporter {

int refuse_inputs(io::FileSystem& system, const std::string& output,
                  const std::vector<std::string>& inputs, std::string& error) {
  io::FileInfo target;
  if (system.info(output, target) != 0) return 0;  // a new file is no input
  for (const std::string& input : inputs) {
    io::FileInfo info;
    if (system.info(input, info) == 0 && info.same_file(target)) {
      error = output + ": this is the input file " + input + "; nothing is written";
      return 1;
    }
  }
  return 0;
}

namespace {

// One file on its way: a temporary written and synced, or a target written straight to.
struct Pending {
  const OutputFile* file = nullptr;
  bool direct = false;
  std::string target;     // the name the temporary is renamed to (after links)
  std::string temporary;  // "" when none was made
};

int fail(const std::string& name, int status, std::string& error) {
  error = name + ": " + io::status_message(status);
  return 1;
}

// Writes `bytes` to an open file, syncs it when asked and closes it.
int write_file(io::File& file, const std::string& bytes, bool sync) {
  int status = file.write(bytes);
  if (status == 0) status = sync ? file.sync() : file.flush();
  const int closed = file.close();
  return status != 0 ? status : closed;
}

// Makes and fills the temporary of `p`, or settles that its target is written straight to.
int prepare(io::FileSystem& system, Pending& p, uint32_t new_permissions, std::string& error) {
  const std::string& name = p.file->name;
  io::FileInfo info;
  const int found = system.info(name, info);
  uint32_t permissions = new_permissions;
  p.target = name;
  if (found == 0) {
    if (!info.regular) {
      p.direct = true;
      return 0;
    }
    if (int status = system.resolve(name, p.target); status != 0) return fail(name, status, error);
    permissions = info.permissions;
  } else if (found != ENOENT) {
    return fail(name, found, error);
  } else if (system.exists(name)) {
    error = name + ": a symbolic link to a file that does not exist; nothing is written";
    return 1;
  }
  std::unique_ptr<io::File> file;
  if (int status = system.create_temporary(p.target, permissions, p.temporary, file); status != 0)
    return fail(name, status, error);
  if (int status = write_file(*file, p.file->bytes, true); status != 0) {
    system.remove(p.temporary);
    p.temporary.clear();
    return fail(name, status, error);
  }
  return 0;
}

}  // namespace

int write_outputs(io::FileSystem& system, const std::vector<OutputFile>& files,
                  uint32_t new_permissions, std::string& error) {
  std::vector<Pending> pending(files.size());
  auto drop_temporaries = [&] {
    for (Pending& p : pending)
      if (!p.temporary.empty()) system.remove(p.temporary);
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    pending[i].file = &files[i];
    if (prepare(system, pending[i], new_permissions, error) != 0) {
      drop_temporaries();
      return 1;
    }
  }
  for (Pending& p : pending) {
    if (p.direct) continue;
    if (int status = system.rename(p.temporary, p.target); status != 0) {
      drop_temporaries();
      return fail(p.file->name, status, error);
    }
    p.temporary.clear();
  }
  // What goes straight to a device or a pipe cannot be taken back: it goes last.
  for (Pending& p : pending) {
    if (!p.direct) continue;
    std::unique_ptr<io::File> file;
    if (int status = system.open(p.file->name, io::Access::read_write, file); status != 0)
      return fail(p.file->name, status, error);
    if (int status = write_file(*file, p.file->bytes, false); status != 0)
      return fail(p.file->name, status, error);
  }
  return 0;
}

}  // namespace quorvex::exporter
