// Typed sessions for the fuzz targets. A fuzz input is what a user types at the keyboard, then
// the files that stand in the working folder when the program starts:
//
//   lines typed at the keyboard
//   @@@ file: FOX.LOC @@@
//   the bytes of FOX.LOC
//   @@@ file: OBS.DAT @@@
//   ...
//   @@@ fail: write 3 28 @@@
//
// A fail line (on a line of its own, anywhere) makes the Nth call of an operation of the file
// system (open, create, read, write, flush, seek, truncate, sync, close, rename, remove) fail
// with the error number given, as a disk that fills or a network folder that goes away would;
// "fail-torn" makes it fail after doing half of its work.
//
// run_session runs the whole program on such an input in-process, with every file in memory
// (nothing touches the disk, no shell is started, no port is opened), and checks what must hold
// for every session, whatever was typed: the program ends when its input ends, its output stays
// under a bound, it leaves no temporary file behind, also when the disk fails under it, no file
// loses bytes it had unless a run wrote it whole (put it in place by a rename; a plot file so
// put in place holds more than the set-up of its output), and (for one session in four) a
// second run gives the same screens and files.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvex::fuzz {

struct Failure {
  int operation = 0;  // an io::Operation
  int nth = 1;
  int error = 0;
  bool torn = false;
};

struct Session {
  std::string typed;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::vector<Failure> failures;
};

// Splits a fuzz input into its typed lines, its files and its failures. A file line names the
// file up to " @@@"; a name that is empty or holds a "/" (no folders here) makes the line typed
// text, as does a fail line that is not one.
Session split_session(std::string_view input);

// Runs the program on `input` with `prefix` typed first (the main menu's choice of a procedure,
// so each procedure's fuzzer starts in its own menu). A broken invariant ends the process
// through violated().
void run_session(std::string_view input, std::string_view prefix);

// Reports an invariant that does not hold and aborts, so the fuzzer keeps the input.
[[noreturn]] void violated(const std::string& what);

// Points every plotter port (COM1 to COM4, LPT1 to LPT3) at a device that is not there, so a
// session that plots to a port never reaches a real one. Call once, before the first input.
void keep_off_ports();

}  // namespace quorvex::fuzz
