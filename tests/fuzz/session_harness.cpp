#include "session_harness.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "command/context.hpp"
#include "io/console.hpp"
#include "program/main_menu.hpp"
#include "program/run.hpp"
#include "support/failing_file_system.hpp"
#include "support/memory_file_system.hpp"

namespace quorvex::fuzz {

namespace {

constexpr std::string_view FILE_LINE = "@@@ file: ";
constexpr std::string_view FILE_LINE_END = " @@@";

// The files of a session may grow to this many bytes in all; past it a write fails as on a
// full disk (which the procedures must report, not crash on).
constexpr std::size_t DISK_BYTES = 8 << 20;
// More screen output than this from an input of at most a few kilobytes is a runaway loop.
constexpr std::size_t SCREEN_BYTES = 64 << 20;
// Every menu gives up at the end of its input within a few reads (a nested dialogue reports
// the end, its menu reports it again, the main menu stops); more reads than this is a hang.
constexpr int READS_AFTER_END = 64;

// The keyboard: the typed lines, then the end of the input for as many reads as the program
// makes, counted.
class TypedLines : public io::LineSource {
 public:
  explicit TypedLines(std::string text) : lines_(std::move(text)) {}
  int read_line(std::string& line) override {
    const int status = lines_.read_line(line);
    if (status < 0 && ++reads_after_end_ > READS_AFTER_END) {
      violated("the program went on reading after the end of its input");
    }
    return status;
  }

 private:
  io::ScriptedInput lines_;
  int reads_after_end_ = 0;
};

// The screen: counts what is written and keeps only a digest of it (64-bit FNV-1a).
class CountedScreen : public io::TextSink {
 public:
  void write(std::string_view text) override {
    bytes_ += text.size();
    if (bytes_ > SCREEN_BYTES) violated("the screen output ran past its bound");
    for (char c : text) digest_ = (digest_ ^ uint8_t(c)) * 0x100000001b3ull;
  }
  uint64_t digest() const { return digest_; }

 private:
  std::size_t bytes_ = 0;
  uint64_t digest_ = 0xcbf29ce484222325ull;
};

// The name on a file line, or "" when the line is none.
std::string_view file_name(std::string_view line) {
  if (!line.starts_with(FILE_LINE)) return {};
  line.remove_prefix(FILE_LINE.size());
  if (!line.ends_with(FILE_LINE_END)) return {};
  line.remove_suffix(FILE_LINE_END.size());
  if (line.find('/') != std::string_view::npos || line.find('\0') != std::string_view::npos) {
    return {};
  }
  return line;
}

constexpr std::string_view FAIL_LINE = "@@@ fail";
constexpr const char* OPERATIONS[] = {"open",     "create", "read",  "write",  "flush", "seek",
                                      "truncate", "sync",   "close", "rename", "remove"};
// A session fails a handful of calls at most; more say nothing new.
constexpr std::size_t MOST_FAILURES = 4;

// The failure on a fail line ("@@@ fail: write 3 28 @@@", "@@@ fail-torn: flush 1 5 @@@"), or
// false when the line is none.
bool failure_line(std::string_view line, Failure& failure) {
  if (!line.starts_with(FAIL_LINE)) return false;
  line.remove_prefix(FAIL_LINE.size());
  const bool torn = line.starts_with("-torn");
  if (torn) line.remove_prefix(5);
  if (!line.starts_with(": ") || !line.ends_with(" @@@") || line.size() < 6) return false;
  std::istringstream words{std::string(line.substr(2, line.size() - 6))};
  std::string operation, more;
  int nth = 0, error = 0;
  if (!(words >> operation >> nth >> error) || (words >> more)) return false;
  if (nth < 1 || error < 1 || error >= 200) return false;
  for (int k = 0; k < int(std::size(OPERATIONS)); ++k) {
    if (operation == OPERATIONS[k]) {
      failure = Failure{k, nth, error, torn};
      return true;
    }
  }
  return false;
}

// The name a file has in the memory file system: without its leading "./".
std::string stored_name(std::string path) {
  while (path.rfind("./", 0) == 0) path.erase(0, 2);
  return path;
}

// The session's files as the harness watches them: what each rename put in place, under the
// name it went to. A file that a rename put in place was written whole by a run.
class WatchedFiles : public io::FileSystem {
 public:
  explicit WatchedFiles(io::MemoryFileSystem& inner) : inner_(inner) {}

  int open(const std::string& path, io::Access access, std::unique_ptr<io::File>& file) override {
    return inner_.open(path, access, file);
  }
  int create_temporary(const std::string& target, uint32_t permissions, std::string& path,
                       std::unique_ptr<io::File>& file) override {
    return inner_.create_temporary(target, permissions, path, file);
  }
  int rename(const std::string& from, const std::string& to) override {
    const int status = inner_.rename(from, to);
    if (status == 0) {
      const std::string name = stored_name(to);
      inner_.get(name, whole_[name]);
    }
    return status;
  }
  int remove(const std::string& path) override { return inner_.remove(path); }
  int info(const std::string& path, io::FileInfo& info) override { return inner_.info(path, info); }
  bool exists(const std::string& path) override { return inner_.exists(path); }
  int list(const std::string& folder, std::vector<std::string>& names) override {
    return inner_.list(folder, names);
  }
  int resolve(const std::string& path, std::string& real) override {
    return inner_.resolve(path, real);
  }

  // What the last rename onto each name put there.
  const std::map<std::string, std::string>& whole() const { return whole_; }

 private:
  io::MemoryFileSystem& inner_;
  std::map<std::string, std::string> whole_;
};

// True when `bytes` are plotter records of an output's set-up and nothing more: the
// initialisation, pen selections and the move to the plot's origin, each framed as the plotter
// frames its records. Such a file holds no plot.
bool only_plotter_set_up(std::string_view bytes) {
  constexpr std::string_view ON = ";\x1b.Y", OFF = "\x1b.Z";
  if (bytes.empty()) return false;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return false;
    std::string_view record = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    if (!record.starts_with(ON) || !record.ends_with(OFF)) return false;
    record = record.substr(ON.size(), record.size() - ON.size() - OFF.size());
    const bool initialisation = record.starts_with("IN;");
    const bool pen = record.size() == 4 && record.starts_with("SP") && record[3] == ';';
    bool origin = record.starts_with("PU") && record.ends_with(";PU;");
    if (origin) {
      for (char c : record.substr(2, record.size() - 6)) {
        origin = origin && ((c >= '0' && c <= '9') || c == ',' || c == '-');
      }
    }
    if (!initialisation && !pen && !origin) return false;
  }
  return true;
}

// No file of the session lost bytes it had unless a run wrote it whole: each file that was there
// at the start still begins with its bytes (appending adds to them), and a file that a rename
// put in place still begins with what the rename put there. A plot file put in place holds a
// plot, not the set-up of the output alone.
void check_files_kept(const Session& session, const io::MemoryFileSystem& files,
                      const WatchedFiles& watched) {
  std::map<std::string, std::string> kept;
  for (const auto& [name, bytes] : session.files) kept[stored_name(name)] = bytes;
  for (const auto& [name, bytes] : watched.whole()) {
    if (only_plotter_set_up(bytes))
      violated(name + " was replaced by a plot output's set-up alone");
    kept[name] = bytes;
  }
  for (const auto& [name, bytes] : kept) {
    std::string now;
    if (!files.get(name, now)) violated(name + " is gone");
    if (now.compare(0, bytes.size(), bytes) != 0) violated(name + " lost bytes it had");
  }
}

}  // namespace

Session split_session(std::string_view input) {
  Session session;
  std::string* into = &session.typed;
  std::size_t at = 0;
  while (at < input.size()) {
    std::size_t end = input.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? input.size() : end + 1;
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(at, end - at);
    const std::string_view name = file_name(line);
    Failure failure;
    if (failure_line(line, failure)) {
      if (session.failures.size() < MOST_FAILURES) session.failures.push_back(failure);
    } else if (!name.empty()) {
      session.files.emplace_back(std::string(name), std::string());
      into = &session.files.back().second;
    } else {
      into->append(input.substr(at, next - at));
    }
    at = next;
  }
  return session;
}

namespace {

// What a session leaves: a digest of its screen output and every file with its bytes.
struct Outcome {
  uint64_t screen = 0;
  std::map<std::string, std::string> files;
  bool operator==(const Outcome&) const = default;
};

Outcome run_once(const Session& session, std::string_view prefix) {
  io::MemoryFileSystem files(DISK_BYTES);
  for (const auto& [name, bytes] : session.files) files.put(name, bytes);
  WatchedFiles watched(files);
  io::FailingFileSystem failing(watched);
  for (const Failure& f : session.failures) {
    if (f.torn) {
      failing.fail_torn(io::Operation(f.operation), f.nth, f.error);
    } else {
      failing.fail(io::Operation(f.operation), f.nth, f.error);
    }
  }

  TypedLines keyboard(std::string(prefix) + session.typed);
  CountedScreen screen;
  command::NoCommandInterpreter interpreter;
  {
    program::Run run(keyboard, screen, interpreter, {}, failing);
    program::main_program(run);
  }
  // Every output was committed or abandoned: a temporary left over would be a lost result (on
  // a disk, a hidden file in the user's folder), unless the disk refused to remove it.
  bool remove_failed = false;
  for (const Failure& f : session.failures) {
    remove_failed = remove_failed || io::Operation(f.operation) == io::Operation::remove;
  }
  if (files.temporaries() != 0 && !remove_failed) violated("a temporary file was left behind");
  check_files_kept(session, files, watched);

  Outcome outcome;
  outcome.screen = screen.digest();
  for (const std::string& path : files.paths()) files.get(path, outcome.files[path]);
  return outcome;
}

}  // namespace

void run_session(std::string_view input, std::string_view prefix) {
  const Session session = split_session(input);
  const auto start = std::chrono::steady_clock::now();
  const Outcome first = run_once(session, prefix);
  // One session in four (chosen by its bytes, so a finding replays) runs again on fresh files:
  // the same typing on the same files must give the same screens and the same files, or some
  // value was never set or some state outlived its run. A session of more than 2 seconds is
  // not run twice, so that it stays within the fuzzer's time for one input.
  const bool long_session = std::chrono::steady_clock::now() - start > std::chrono::seconds(2);
  if (std::hash<std::string_view>{}(input) % 4 == 0 && !long_session &&
      !(run_once(session, prefix) == first)) {
    violated("the same session gave other screens or files when run again");
  }
}

void violated(const std::string& what) {
  std::fprintf(stderr, "\n*** invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void keep_off_ports() {
  for (const char* port : {"QUORVEX_COM1", "QUORVEX_COM2", "QUORVEX_COM3", "QUORVEX_COM4",
                           "QUORVEX_LPT1", "QUORVEX_LPT2", "QUORVEX_LPT3"}) {
    setenv(port, "/nonexistent/quorvex-fuzz-port", 1);
  }
  unsetenv("QUORVEX_SERIAL");
}

}  // namespace quorvex::fuzz
