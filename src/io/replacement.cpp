// Units, outputs replaced whole: the temporary beside the target that a pass is written to, the
// commit that puts it in place and the drop that throws it away; the table of the regular files
// the run's outputs wrote, by which a plot file is refused; and the comparison of two names or
// units as one file.
#include <cerrno>
#include <cstring>

#include "io/posix_file_system.hpp"
#include "io/units_channel.hpp"

namespace quorvex::io {

bool Units::replacing(const Channel& c) const {
  return (c.mode == OpenMode::replace || c.mode == OpenMode::commit_only) && c.regular;
}

namespace {
std::pair<uint64_t, uint64_t> identity_of(const FileInfo& info) {
  return {info.device, info.inode};
}
}  // namespace

void Units::claim(const FileInfo& info, const std::string& path, Channel* self) {
  if (!info.regular) return;
  written_[identity_of(info)] = path;
  for (auto& [unit, other] : files_) {
    if (other.get() == self || other->mode != OpenMode::commit_only || !other->regular) continue;
    FileInfo theirs;
    if (other->file->info(theirs) != 0 || !theirs.same_file(info)) continue;
    // For good: not even abandon makes it writable again.
    other->refused = WRITTEN_BY_ANOTHER_OUTPUT;
    if (other->failure == 0) other->failure = WRITTEN_BY_ANOTHER_OUTPUT;
    drop_replacement(*other);
  }
}

bool Units::was_written(const FileInfo& info) {
  auto it = written_.find(identity_of(info));
  if (it == written_.end()) return false;
  // The file written is still there under the name it was written by; else its inode may have
  // been given to another file since.
  FileInfo now;
  if (system_.info(it->second, now) == 0 && now.same_file(info)) return true;
  written_.erase(it);
  return false;
}

bool Units::written_by_another(const FileInfo& info, const Channel* self) {
  if (was_written(info)) return true;
  for (const auto& [unit, other] : files_) {
    if (other.get() == self) continue;
    const bool writes =
        other->mode == OpenMode::replace || other->mode == OpenMode::append || other->wrote;
    FileInfo theirs;
    if (writes && other->file->info(theirs) == 0 && theirs.same_file(info)) return true;
  }
  return false;
}

int Units::start_replacement(Channel& c) {
  FileInfo info;
  if (int status = c.file->info(info); status != 0) return status;
  if (int status =
          system_.create_temporary(c.real_path, info.permissions, c.temporary_path, c.temporary);
      status != 0) {
    return status;
  }
  c.pass_size = c.pass_kept = 0;
  if (c.mode == OpenMode::commit_only && c.committed) return copy_committed(c);
  return 0;
}

// A new pass of a commit_only unit starts with what its last commit put in place.
int Units::copy_committed(Channel& c) {
  c.taken = c.filled = 0;
  c.system_position = UNKNOWN;
  if (int status = c.file->seek(0); status != 0) return status;
  std::string block(READ_BUFFER, '\0');
  for (;;) {
    std::size_t got = 0;
    if (int status = c.file->read(block.data(), block.size(), got); status != 0) return status;
    if (got == 0) break;
    if (int status = c.temporary->write(std::string_view(block.data(), got)); status != 0) {
      return status;
    }
    c.pass_size += int64_t(got);
  }
  c.pass_kept = c.pass_size;
  return 0;
}

// A commit_only target must still be the file that was named (or last committed), and no other
// output of the run may write it.
int Units::check_target(Channel& c) {
  if (c.mode != OpenMode::commit_only) return 0;
  if (was_written(c.identity)) return WRITTEN_BY_ANOTHER_OUTPUT;
  FileInfo now;
  if (system_.info(c.real_path, now) == 0 && !now.same_file(c.identity)) {
    return written_by_another(now, &c) ? WRITTEN_BY_ANOTHER_OUTPUT : REPLACED_SINCE_NAMED;
  }
  return 0;
}

int Units::commit_replacement(Channel& c) {
  if (int status = check_target(c); status != 0) {
    c.refused = status;
    return fail(c, status);
  }
  if (int status = c.temporary->flush(); status != 0) return fail(c, status);
  if (int status = c.temporary->sync(); status != 0) return fail(c, status);
  if (int status = system_.rename(c.temporary_path, c.real_path); status != 0) {
    return fail(c, status);
  }
  // The temporary is the target now; the old target's records are gone with its last name.
  c.file->close();
  c.file = std::move(c.temporary);
  c.temporary_path.clear();
  FileInfo info;
  if (c.file->info(info) == 0) {
    if (c.mode == OpenMode::commit_only) {
      c.identity = info;
    } else {
      claim(info, c.real_path, &c);
    }
  }
  c.committed = true;
  return to_start(c);
}

int Units::drop_replacement(Channel& c) {
  if (c.temporary == nullptr) return 0;
  c.temporary->close();
  c.temporary.reset();
  const int status = system_.remove(c.temporary_path);
  c.temporary_path.clear();
  return status;
}

bool Units::same_file(int32_t unit_a, int32_t unit_b) {
  Channel* a = channel(unit_a);
  Channel* b = channel(unit_b);
  FileInfo first, second;
  if (a == nullptr || b == nullptr || a->file->info(first) != 0 || b->file->info(second) != 0) {
    return false;
  }
  return first.same_file(second);
}

bool Units::same_file(int32_t unit, const std::string& name) {
  Channel* c = channel(unit);
  FileInfo first, second;
  if (c == nullptr || c->file->info(first) != 0) return false;
  if (system_.info(find_file(system_, name), second) != 0) return false;
  return first.same_file(second);
}

bool Units::same_file(const std::string& name_a, const std::string& name_b) {
  return io::same_file(system_, name_a, name_b);
}

}  // namespace quorvex::io
