// The unit table: numbered channels for the keyboard (5), the screen (6) and named text files.
// Every operation reports a status (status.hpp): 0 good, negative at end of file, positive on an
// error (the system's error number where there is one; status_message gives its text).
//
// Files are reached through a FileSystem (file_system.hpp), so tests can make any call fail.
//
// Output modes. A file connected with open() is in one of three modes:
//
// - OpenMode::in_place (the default: FILEC's "OLD", and ports and devices as plot outputs): a
//   missing file is created empty; an existing one is kept and positioned at its
//   start; the first write after the open, a rewind or a read cuts the file there. A file that
//   may be read but not written is connected for reading only: a write, or an end-file, then
//   returns the system's reason why it could not be opened for writing (EACCES, EROFS, ...).
//
// - OpenMode::append (FILEC's "MOD"): like in_place, but positioned after the last record, and
//   the file must be writable: one that is not is refused at open with the system's error.
//   Records are buffered: call flush() at the end of every run, so the run's records are in the
//   file (and its failure, if any, is reported) while the menu waits.
//
// - OpenMode::replace (outputs that a run writes from the start: SORT, STATXY, TRIANGULATE,
//   HOME with Append NO): at open the target is checked to be writable (created empty when it
//   is missing, so a menu shows it connected and the named file exists) and a file is made and
//   removed again in its folder, so a folder where no temporary can be made is refused at open
//   too. The first write (or end-file) after the open or a commit starts a temporary file beside
//   the target (same folder, after symbolic links, so the rename is atomic) with the target's
//   permission bits; every record goes there. The target does not change until a commit:
//     commit(), rewind() or close() of a unit that was written: flush, fsync, then rename the
//       temporary over the target. The unit then reads the new file from its start, as after a
//       rewind, and the next write starts the next temporary.
//     abandon(), or any failure of a write, flush, end-file, fsync or rename: the temporary is
//       removed, the target stays byte for byte as it was. The failure is then returned by every
//       later write, flush, end-file, rewind, commit and by close, so a caller that looks only at
//       close still learns it.
//   The new file is a new file: it has the target's permission bits, but the program's user
//   as its owner, and other hard links to the target keep the old records.
//   A unit that was opened and never written leaves the target as it was at close (as in_place
//   does); to replace a target with an empty file, call endfile() and then commit or close.
//   Reads from a replace unit read the old target (from its start after the open, a rewind or
//   a commit), never the records written since the last commit: SORT may read a whole file through
//   another unit and write it sorted onto itself, and a failure at any point leaves it whole.
//   endfile() only marks the pass as written (the temporary already ends at the last record). A
//   target that is not a regular file (/dev/null, /dev/full, a pipe) cannot be replaced: records go
//   to it directly, commit is a flush and abandon cannot take back what was sent.
//
// - OpenMode::commit_only (plot files, which gather one plot after another): as replace, but
//   the target changes only at commit(): rewind, endfile and close never put records in place,
//   and close drops a pass that was not committed, so a file named as a plot output and never
//   given a whole plot stays as it was. A pass after a commit starts with the records committed
//   before it: each commit puts everything committed so far and the new records in place of the
//   target. keep() marks the records written so far as part of the pass: abandon() then cuts the
//   pass back to that mark (a plot refused halfway loses only itself). A target that another
//   unit of this table writes or has written is never written over: open() refuses it with
//   WRITTEN_BY_ANOTHER_OUTPUT; when another unit opens it for writing later, or a commit finds
//   the target replaced by anything since it was named (REPLACED_SINCE_NAMED), the unit fails
//   with that status, its pass is dropped and nothing of it is renamed over anything.
//
// Failures in every mode: after a failed write, flush, end-file or commit of a unit, nothing more
// is written to it and that status comes back from every later output call and from close,
// until close or abandon. In the in_place and append modes the file is cut back to where it
// stood after its last successful flush (or where the writing began), so it never ends in a torn
// record; an append unit that fails before its end-of-run flush keeps its old records byte for
// byte.
//
// Records read are at most RECORD_LIMIT bytes (status.hpp): the rest of a longer line is
// skipped.
//
// How a procedure uses the modes:
//   input (FILEC "OLD")              open(unit, name)
//   appended output (FILEC "MOD")    open(unit, name, OpenMode::append); flush(unit) at the end
//                                    of every run, and its status checked
//   written output ("NEW", "F80")    open(unit, name, OpenMode::replace)
//   a plot file                      open(unit, name, OpenMode::commit_only); keep after the
//                                    output's set-up, commit after each complete plot,
//                                    abandon a plot refused halfway
//   a run that ends well             endfile, rewind, close (or close alone); the first failure
//                                    comes back from close whatever came before
//   a run refused after its open     abandon(unit), then close: the old file stays as it was
//   the message of a failure         path(unit) and status_message(status)
//   an output that is an input       same_file(input_unit, output_name) before opening it
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "io/console.hpp"
#include "io/file_names.hpp"
#include "io/file_system.hpp"
#include "io/status.hpp"

namespace quorvex::io {

constexpr int32_t KEYBOARD = 5;
constexpr int32_t SCREEN = 6;

enum class OpenMode { in_place, append, replace, commit_only };

class Units {
 public:
  // A unit table on the machine's own file system, which the table owns.
  explicit Units(Console& console);
  // A unit table on `system` (a FailingFileSystem in tests), which must outlive it.
  Units(Console& console, FileSystem& system);
  // Closes every unit (as close(); the statuses are lost: close the outputs first).
  ~Units();
  Units(const Units&) = delete;
  Units& operator=(const Units&) = delete;

  // Connects a named text file to a unit in `mode` (see above). A unit that is connected is
  // closed first (as close(); that status is lost). The name is found blind to case (find_file).
  // Returns 0 or the system's error number: no such folder, a folder named, no permission, and
  // for append and replace a file or folder that may not be written.
  int open(int32_t unit, const std::string& name, OpenMode mode);
  // The same with the mode as a flag: in_place, or append when `append` is set.
  int open(int32_t unit, const std::string& name, bool append = false);
  // Connects a file that the caller opened and set up itself (a plotter port, the console as a
  // plot output) to a unit, under `name`; a unit that is connected is closed first. It is
  // written as in_place writes (a regular file is cut at its start by the first write). The
  // unit table pushes each record to `file` with one write; a file without a buffer of its own
  // so passes every record on as it is written. Returns 0 or the error of asking the file what
  // it is (the file is then closed and the unit left unconnected).
  int attach(int32_t unit, const std::string& name, std::unique_ptr<File> file);

  bool connected(int32_t unit) const;
  // The path a unit was opened with (as found blind to case), or "" when it is not connected.
  std::string path(int32_t unit) const;

  // Reads one record (one line, without its "\n" and a trailing "\r"), cut to RECORD_LIMIT
  // bytes. A last line without a line end is a record. Returns 0, END_OF_FILE, NOT_CONNECTED
  // or the system's read error.
  int read(int32_t unit, std::string& record);
  // Writes one record: on the screen with carriage control, on a file as a line. A record
  // written after a last line that has no line end starts a line of its own. Returns 0,
  // NOT_CONNECTED, the pending failure of the unit, or the error of pushing buffered records.
  int write(int32_t unit, std::string_view record);

  // Pushes the unit's buffered records to the system (for replace: into the temporary, without
  // committing). Returns 0 or the failure. The screen is flushed; other units give 0.
  int flush(int32_t unit);
  // Back to the first record. in_place and append: pushes what is buffered; the next write cuts
  // the file. replace: commits a written pass first. The keyboard's end of file is cleared.
  // Returns 0, the failure of the flush or commit, or the error of positioning (a pipe).
  int rewind(int32_t unit);
  // Cuts the file at the current position (the end-of-file mark of a sequential file); see the
  // modes above for replace. Returns 0 or the failure.
  int endfile(int32_t unit);
  // replace: puts the records written since the open or the last commit in place of the target
  // (nothing to do, 0, when none were written). Other modes: as flush. Returns 0 or the failure.
  int commit(int32_t unit);
  // replace: removes the temporary; the target stays as it was and the unit reads it from its
  // start. in_place and append: cuts the file back to where it stood after the last successful
  // flush. Either way a pending failure is forgotten and the unit may be written again. Returns
  // 0 or the error of removing the temporary or cutting the file.
  int abandon(int32_t unit);
  // commit_only: the records written since the open or the last commit stay in the pass when it
  // is abandoned later (see the modes above). Returns 0 or the failure of pushing them. Other
  // modes: as flush.
  int keep(int32_t unit);
  // Disconnects a unit: pushes what is buffered, commits a written replace pass and closes the
  // file. Returns 0, or the first failure of the unit since its open (a failed write whose
  // message was already given included), or the error of the close itself. Closing a unit that
  // is not connected does nothing.
  int close(int32_t unit);

  // True when two connected units hold one file, compared as files (device and inode), not as
  // names. A replace unit is its target (the new file after a commit). False when either unit
  // is not connected to a file.
  bool same_file(int32_t unit_a, int32_t unit_b);
  // True when the file connected to `unit` is the file that `name` stands for (found blind to
  // case, after links); a name of no existing file is not.
  bool same_file(int32_t unit, const std::string& name);
  // True when two names stand for one existing file (io::same_file on this table's system).
  bool same_file(const std::string& name_a, const std::string& name_b);

  Console& console() { return console_; }
  FileSystem& file_system() { return system_; }

  // The record that the free-format reader reads into, kept from read to read so that reading
  // the values of a record makes no new string.
  std::string& free_format_record() { return free_format_record_; }

 private:
  struct Channel;
  Channel* channel(int32_t unit);
  bool replacing(const Channel& c) const;
  int read_record(Channel& c, std::string& record);
  int write_record(Channel& c, std::string_view record);
  int start_writing(Channel& c);
  int start_replacement(Channel& c);
  int commit_replacement(Channel& c);
  int drop_replacement(Channel& c);
  int flush_channel(Channel& c);
  int fail(Channel& c, int status);
  int to_start(Channel& c);
  int copy_committed(Channel& c);
  int check_target(Channel& c);
  // A regular file that the run writes: remembered, and a commit_only unit other than `self` on
  // it fails.
  void claim(const FileInfo& info, const std::string& path, Channel* self);
  // True when a unit of this table wrote the file and it is still there under that name.
  bool was_written(const FileInfo& info);
  bool written_by_another(const FileInfo& info, const Channel* self);

  Console& console_;
  std::unique_ptr<FileSystem> own_system_;
  FileSystem& system_;
  std::map<int32_t, std::unique_ptr<Channel>> files_;
  // The channel that channel() found last (null when none, or when it was closed), so that
  // records read or written one after another on one unit look it up once.
  int32_t found_unit_ = 0;
  Channel* found_channel_ = nullptr;
  // The regular files written by this table's units since it was made (device, inode), with
  // the name each was written by.
  std::map<std::pair<uint64_t, uint64_t>, std::string> written_;
  std::string free_format_record_;
};

}  // namespace quorvex::io
