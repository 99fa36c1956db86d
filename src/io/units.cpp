// Units: the unit table. Connects names to channels in the in_place, append and replace modes,
// reads records through a buffer of its own, writes them through the file's, and keeps each
// channel's failure until it is closed or abandoned.
#include "io/units.hpp"

#include <cerrno>
#include <cstring>

#include "io/posix_file_system.hpp"
#include "io/units_channel.hpp"

namespace quorvex::io {

// system_ is bound to the object that own_system_ holds, so own_system_ must be declared before
// system_ in the class: members are initialised in the order of their declaration.
Units::Units(Console& console)
    : console_(console), own_system_(std::make_unique<PosixFileSystem>()), system_(*own_system_) {}

// Only a reference to `system` is kept, so it must outlive the table, whose destructor still
// closes files through it.
Units::Units(Console& console, FileSystem& system) : console_(console), system_(system) {}

// close erases the entry it is given, which is what ends the loop. Its status is lost here: a
// caller that must know whether the last records were written closes the unit itself.
Units::~Units() {
  while (!files_.empty()) close(files_.begin()->first);
}

// Remembers the last unit found, so a run of reads or writes on one unit skips the search. The
// pointer stays good while the map changes, since the map holds channels by pointer; close clears
// it when that channel goes. A unit that is not found is not remembered.
Units::Channel* Units::channel(int32_t unit) {
  if (found_channel_ != nullptr && found_unit_ == unit) return found_channel_;
  auto it = files_.find(unit);
  if (it == files_.end()) return nullptr;
  found_unit_ = unit;
  found_channel_ = it->second.get();
  return found_channel_;
}

int Units::open(int32_t unit, const std::string& name, bool append) {
  return open(unit, name, append ? OpenMode::append : OpenMode::in_place);
}

int Units::open(int32_t unit, const std::string& name, OpenMode mode) {
  // Closing comes first, even if the open then fails: the unit is left unconnected, and the status
  // of this close is not passed on.
  close(unit);
  auto c = std::make_unique<Channel>();
  c->mode = mode;
  c->path = find_file(system_, name);
  // Asked before the open, which creates a missing file: if the unit is turned down below, only a
  // file made here is removed again.
  const bool existed = system_.exists(c->path);
  int status = system_.open(c->path, Access::read_write, c->file);
  if (status != 0 && mode == OpenMode::in_place &&
      (status == EACCES || status == EROFS || status == ETXTBSY || status == EPERM)) {
    // An input the user may read but not write can still be read. When it cannot be read
    // either (or does not exist), the reason for the first refusal is the one to tell.
    if (system_.open(c->path, Access::read, c->file) == 0) {
      // The channel is good for reading; write_record and endfile answer with this status.
      c->refused = status;
      status = 0;
    }
  }
  if (status != 0) return status;

  FileInfo info;
  if (status = c->file->info(info); status != 0) return status;
  c->regular = info.regular;
  c->kept_end = info.size;
  if (mode == OpenMode::append) {
    c->cut_on_write = false;
    if (info.regular && info.size > 0) {
      // The last byte tells write_record whether the first appended record needs a line end before
      // it. For a file of 100 bytes the seek goes to 99, and reading one byte leaves the system at
      // 100, the position set below.
      std::size_t got = 0;
      if ((status = c->file->seek(info.size - 1)) != 0 ||
          (status = c->file->read(&c->before, 1, got)) != 0) {
        return status;
      }
      if (got != 1) c->before = '\n';
      c->position = c->system_position = info.size;
    }
  }
  if (replacing(*c)) {
    // The target must be replaceable now, not at the end of the run: make a file beside it.
    std::unique_ptr<File> probe;
    std::string probe_path;
    // The real path is used so that a rename replaces the file a symbolic link leads to, not the
    // link, and so that the temporary lies in that file's own folder.
    status = system_.resolve(c->path, c->real_path);
    if (status == 0)
      status = system_.create_temporary(c->real_path, info.permissions, probe_path, probe);
    if (status != 0) {
      c->file->close();
      if (!existed) system_.remove(c->path);
      return status;
    }
    // The probe only proves that a file can be made there; the first write of a pass makes its own
    // temporary.
    probe->close();
    system_.remove(probe_path);
  }
  if (mode == OpenMode::commit_only && info.regular) {
    if (written_by_another(info, nullptr)) {
      c->file->close();
      if (!existed) system_.remove(c->path);
      return WRITTEN_BY_ANOTHER_OUTPUT;
    }
    // check_target compares the target with this identity before a commit.
    c->identity = info;
  } else if (mode == OpenMode::replace || mode == OpenMode::append) {
    // Must come before the move below, which empties c.
    claim(info, replacing(*c) ? c->real_path : c->path, c.get());
  }
  files_[unit] = std::move(c);
  return 0;
}

// Takes over a file that is already open: `name` is only kept as the path, and nothing is looked
// up or created. On an error the file is closed and the unit stays unconnected.
int Units::attach(int32_t unit, const std::string& name, std::unique_ptr<File> file) {
  close(unit);
  FileInfo info;
  if (int status = file->info(info); status != 0) {
    file->close();
    return status;
  }
  auto c = std::make_unique<Channel>();
  c->path = name;
  c->file = std::move(file);
  c->regular = info.regular;
  c->kept_end = info.size;
  files_[unit] = std::move(c);
  return 0;
}

// The keyboard and the screen count as connected without a channel, because read and write then go
// to the console.
bool Units::connected(int32_t unit) const {
  if (unit == KEYBOARD || unit == SCREEN) return true;
  return files_.count(unit) != 0;
}

std::string Units::path(int32_t unit) const {
  auto it = files_.find(unit);
  return it == files_.end() ? "" : it->second->path;
}

int Units::read(int32_t unit, std::string& record) {
  if (unit == KEYBOARD && files_.count(unit) == 0) return console_.read(record);
  Channel* c = channel(unit);
  if (c == nullptr) return NOT_CONNECTED;
  return read_record(*c, record);
}

// `position` is where the next record starts, `system_position` where the file itself stands; they
// differ by what was read ahead. With two lines of 81 bytes, the first call may fill the buffer
// with 162 bytes: system_position is 162, position 81.
int Units::read_record(Channel& c, std::string& record) {
  record.clear();
  if (c.writing) {
    // What was written must be in the file before reading goes on after it.
    if (int status = flush_channel(c); status != 0) return status;
    c.writing = false;
  }
  // A write after reading replaces the rest of the file, as in any sequential file.
  c.cut_on_write = true;
  bool any = false, cut = false;
  for (;;) {
    if (c.taken == c.filled) {
      // When the buffer was used up in plain sequence the two agree and no seek is made.
      if (c.system_position != c.position) {
        if (int status = c.file->seek(c.position); status != 0) return status;
        c.system_position = c.position;
      }
      c.buffer.resize(READ_BUFFER);
      c.taken = c.filled = 0;
      std::size_t got = 0;
      if (int status = c.file->read(c.buffer.data(), c.buffer.size(), got); status != 0) {
        return status;
      }
      c.filled = got;
      c.system_position += int64_t(got);
      if (got == 0) {
        if (!any) return END_OF_FILE;
        break;  // a last line without its line end
      }
    }
    const char* start = c.buffer.data() + c.taken;
    const std::size_t left = c.filled - c.taken;
    const char* end = static_cast<const char*>(std::memchr(start, '\n', left));
    const std::size_t length = end == nullptr ? left : std::size_t(end - start);
    any = true;
    // With 4000 bytes in the record and 200 more before the line end, 96 are kept and `cut` is
    // set. All 200 are still passed over below, so the next read starts at the next line.
    const std::size_t keep = std::min(length, RECORD_LIMIT - record.size());
    record.append(start, keep);
    cut = cut || keep < length;
    const std::size_t used = length + (end == nullptr ? 0 : 1);
    if (used > 0) c.before = start[used - 1];
    c.taken += used;
    c.position += int64_t(used);
    if (end != nullptr) break;
  }
  // Done after the loop, since the line end may arrive in a later buffer than its carriage return.
  // In a cut record the last byte is not the end of the line, so it stays.
  if (!cut && !record.empty() && record.back() == '\r') record.pop_back();
  return 0;
}

int Units::write(int32_t unit, std::string_view record) {
  if (unit == SCREEN && files_.count(unit) == 0) {
    console_.write_record(record);
    return 0;
  }
  Channel* c = channel(unit);
  if (c == nullptr) return NOT_CONNECTED;
  return write_record(*c, record);
}

// A failure sticks: later writes return it untried until the unit is closed or abandoned, so no
// record lands after a gap.
int Units::write_record(Channel& c, std::string_view record) {
  if (c.refused != 0) return c.refused;
  if (c.failure != 0) return c.failure;
  c.line.clear();
  File* target = nullptr;
  if (replacing(c)) {
    if (c.temporary == nullptr) {
      // The first write of a pass makes the temporary; until then the target is all there is.
      if (int status = start_replacement(c); status != 0) return fail(c, status);
    }
    target = c.temporary.get();
  } else {
    if (!c.writing) {
      if (int status = start_writing(c); status != 0) return fail(c, status);
      // A file made in an editor may end without a line end: the first record written after
      // its last one (appending, or writing on after reading to the end) must start a line of
      // its own, not run on into that record.
      if (c.position > 0 && c.before != '\n') c.line.push_back('\n');
    }
    target = c.file.get();
  }
  c.line.append(record);
  c.line.push_back('\n');
  // The file gathers its writes, so an error here may belong to earlier records too.
  if (int status = target->write(c.line); status != 0) return fail(c, status);
  // Set only now, because start_writing claims the file while this is still false.
  c.wrote = true;
  if (replacing(c)) {
    c.pass_size += int64_t(c.line.size());
  } else {
    // Counts an added line end too: appending "B" to a file holding only "A" writes 3 bytes and
    // moves position from 1 to 4.
    c.position += int64_t(c.line.size());
    c.system_position = c.position;
    c.before = '\n';
  }
  return 0;
}

int Units::start_writing(Channel& c) {
  // Bytes read ahead are about to be cut off or overwritten.
  c.taken = c.filled = 0;
  if (c.cut_on_write && c.regular) {
    if (int status = c.file->truncate(c.position); status != 0) return status;
  }
  c.cut_on_write = false;
  if (c.system_position != c.position) {
    if (int status = c.file->seek(c.position); status != 0) return status;
    c.system_position = c.position;
  }
  // The point fail and abandon cut back to; each good flush moves it on.
  c.kept_end = c.position;
  c.writing = true;
  // Claimed at the first write, so a file that is only read is never entered as an output.
  if (c.regular && !c.wrote) {
    FileInfo info;
    if (c.file->info(info) == 0) claim(info, c.path, &c);
  }
  return 0;
}

// Records the failure and undoes the unfinished part. A replaced target is untouched, as only its
// temporary is dropped. The status of the clean-up is ignored in favour of the first error.
int Units::fail(Channel& c, int status) {
  c.failure = status;
  if (replacing(c)) {
    drop_replacement(c);
  } else if (c.writing) {
    // Take back whatever part of the unflushed records reached the file.
    if (c.regular) c.file->truncate(c.kept_end);
    c.writing = false;
    c.position = c.kept_end;
    // No position equals this, so the next read or write must seek.
    c.system_position = UNKNOWN;
    c.before = '\n';
  }
  return status;
}

// For a replaced file this pushes only the temporary; the target does not change before a commit.
int Units::flush_channel(Channel& c) {
  if (c.failure != 0) return c.failure;
  if (replacing(c)) {
    if (c.temporary == nullptr) return 0;
    if (int status = c.temporary->flush(); status != 0) return fail(c, status);
    return 0;
  }
  if (!c.writing) return 0;
  if (int status = c.file->flush(); status != 0) return fail(c, status);
  // Flushed records survive a later failure: after ten records of 81 bytes from an empty file the
  // mark is 810, and a failed eleventh is cut back to there.
  c.kept_end = c.position;
  return 0;
}

// Does not flush, so callers settle written records first. A write straight after it cuts the file
// to nothing.
int Units::to_start(Channel& c) {
  c.taken = c.filled = 0;
  c.position = 0;
  c.before = '\n';
  c.writing = false;
  c.cut_on_write = true;
  const int status = c.file->seek(0);
  c.system_position = status == 0 ? 0 : UNKNOWN;
  return status;
}

int Units::flush(int32_t unit) {
  if (unit == SCREEN && files_.count(unit) == 0) {
    console_.flush();
    return 0;
  }
  Channel* c = channel(unit);
  return c == nullptr ? 0 : flush_channel(*c);
}

int Units::rewind(int32_t unit) {
  if (unit == KEYBOARD && files_.count(unit) == 0) {
    console_.rewind_keyboard();
    return 0;
  }
  Channel* c = channel(unit);
  if (c == nullptr) return 0;
  // Rewinding does not end a commit_only pass; only commit puts it in place.
  if (c->mode == OpenMode::commit_only && replacing(*c)) return flush_channel(*c);
  if (c->failure == 0 && replacing(*c) && c->temporary != nullptr) return commit_replacement(*c);
  const int status = flush_channel(*c);
  const int positioned = to_start(*c);
  // The unit is back at its start even so, but a failure is still reported.
  if (c->failure != 0) return c->failure;
  return status != 0 ? status : positioned;
}

int Units::endfile(int32_t unit) {
  Channel* c = channel(unit);
  if (c == nullptr) return 0;
  if (c->refused != 0) return c->refused;
  if (c->failure != 0) return c->failure;
  if (c->mode == OpenMode::commit_only && replacing(*c)) return flush_channel(*c);
  if (replacing(*c)) {
    if (c->temporary == nullptr) {
      // With nothing written, an empty temporary is made, so that the commit leaves an empty file
      // rather than the old one.
      if (int status = start_replacement(*c); status != 0) return fail(*c, status);
    }
    return flush_channel(*c);
  }
  if (int status = flush_channel(*c); status != 0) return status;
  c->taken = c->filled = 0;
  if (c->regular) {
    if (int status = c->file->truncate(c->position); status != 0) return fail(*c, status);
  }
  c->kept_end = c->position;
  // The file already ends at position, so the next write has nothing to cut.
  c->cut_on_write = false;
  return 0;
}

int Units::commit(int32_t unit) {
  Channel* c = channel(unit);
  if (c == nullptr) return 0;
  if (c->failure == 0 && replacing(*c) && c->temporary != nullptr) return commit_replacement(*c);
  // Reached also after a failure, which it returns, and by a pass with no temporary, which leaves
  // the target as it was.
  return flush_channel(*c);
}

int Units::keep(int32_t unit) {
  Channel* c = channel(unit);
  if (c == nullptr) return 0;
  // The mark moves only once the records before it are flushed.
  if (int status = flush_channel(*c); status != 0) return status;
  if (c->mode == OpenMode::commit_only && replacing(*c) && c->temporary != nullptr) {
    c->pass_kept = c->pass_size;
  }
  return 0;
}

int Units::abandon(int32_t unit) {
  Channel* c = channel(unit);
  if (c == nullptr) return 0;
  int status = 0;
  if (c->mode == OpenMode::commit_only && replacing(*c) && c->failure == 0 &&
      c->temporary != nullptr && c->pass_kept > 0) {
    // Back to the mark: the records kept stay in the pass.
    status = c->temporary->truncate(c->pass_kept);
    // Truncating does not move the file's offset; without the seek the next record would land past
    // the cut and leave a gap of zero bytes.
    if (status == 0) status = c->temporary->seek(c->pass_kept);
    if (status == 0) {
      c->pass_size = c->pass_kept;
    } else {
      drop_replacement(*c);
    }
  } else if (replacing(*c)) {
    status = drop_replacement(*c);
    const int positioned = to_start(*c);
    if (status == 0) status = positioned;
  } else if (c->writing) {
    if (c->regular) status = c->file->truncate(c->kept_end);
    c->writing = false;
    c->position = c->kept_end;
    c->system_position = UNKNOWN;
    c->before = '\n';
  }
  // `refused` is not cleared, so a unit that may not be written stays so.
  c->failure = 0;
  return status;
}

int Units::close(int32_t unit) {
  auto it = files_.find(unit);
  if (it == files_.end()) {
    if (unit == SCREEN) console_.flush();
    return 0;
  }
  Channel& c = *it->second;
  int status = c.failure;
  if (status == 0) {
    if (c.mode == OpenMode::commit_only && replacing(c)) {
      // A pass that was not committed is not a whole plot: it is dropped.
    } else if (replacing(c) && c.temporary != nullptr) {
      status = commit_replacement(c);
    } else {
      status = flush_channel(c);
    }
  }
  // Does nothing after a commit, which has already moved the temporary into c.file.
  drop_replacement(c);
  const int closed = c.file->close();
  if (status == 0) status = closed;
  // Must precede the erase, which destroys the channel; a later lookup would otherwise return a
  // dangling pointer.
  if (found_channel_ == &c) found_channel_ = nullptr;
  files_.erase(it);
  return status;
}

}  // namespace quorvex::io
