// The table of the run's temporaries, its removal from a signal handler and the handler itself.
#include "io/temporaries.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

namespace quorvex::io {

namespace {

constexpr std::array<int, 4> ENDING_SIGNALS = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

// One entry: free, being filled or emptied, or holding a name. A handler looks only at entries
// that hold a name, so it never sees half of one.
enum : int { FREE = 0, BUSY = 1, HELD = 2 };

struct Entry {
  volatile sig_atomic_t state = FREE;
  char path[PATH_MAX] = {};
};

struct Table {
  std::array<Entry, MOST_TEMPORARIES> entries;
};

// The one table of the process (see the header).
Table table;  // NOLINT: reached from signal handlers

extern "C" void remove_and_end(int signal_number) {
  const int saved_errno = errno;
  remove_temporaries();
  errno = saved_errno;
  // The action is back at the default (SA_RESETHAND): the signal ends the program once this
  // handler returns.
  ::raise(signal_number);
}

}  // namespace

void remember_temporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  for (Entry& entry : table.entries) {
    if (entry.state != FREE) continue;
    entry.state = BUSY;
    std::memcpy(entry.path, path.c_str(), path.size() + 1);
    entry.state = HELD;
    return;
  }
}

void forget_temporary(const std::string& path) {
  for (Entry& entry : table.entries) {
    if (entry.state == HELD && path == entry.path) {
      entry.state = BUSY;
      entry.path[0] = '\0';
      entry.state = FREE;
      return;
    }
  }
}

void remove_temporaries() {
  for (Entry& entry : table.entries) {
    if (entry.state != HELD) continue;
    ::unlink(entry.path);
    entry.state = FREE;
  }
}

void remove_temporaries_on_ending_signals() {
  struct sigaction ending {};
  ending.sa_handler = remove_and_end;
  ending.sa_flags = SA_RESETHAND;
  sigemptyset(&ending.sa_mask);
  for (int signal_number : ENDING_SIGNALS) {
    struct sigaction current {};
    ::sigaction(signal_number, nullptr, &current);
    // A signal the program was started to ignore stays ignored.
    if (current.sa_handler != SIG_IGN) ::sigaction(signal_number, &ending, nullptr);
  }
}

TemporariesGuard::TemporariesGuard() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal_number : ENDING_SIGNALS) sigaddset(&ending, signal_number);
  ::sigprocmask(SIG_BLOCK, &ending, &before_);
}

TemporariesGuard::~TemporariesGuard() {
  ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace quorvex::io
