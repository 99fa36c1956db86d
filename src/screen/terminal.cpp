#include "screen/terminal.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "io/temporaries.hpp"

namespace quorvex::screen {

namespace {

constexpr std::array<int, 4> ENDING_SIGNALS = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

void write_all(std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (put <= 0 && errno != EINTR) break;
    if (put > 0) done += std::size_t(put);
  }
}

// An ending signal while the picture is up: the terminal is given back, the run's temporaries
// are removed, and the signal then ends the program as it would have (the action was reset to the
// default on entry).
extern "C" void give_back_and_end(int signal_number) {
  const int saved_errno = errno;
  write_all(GIVE_TERMINAL_BACK);
  io::remove_temporaries();
  errno = saved_errno;
  ::raise(signal_number);  // delivered as soon as this handler returns
}

// A resize only has to interrupt the wait for a line.
extern "C" void note_resize(int) {}

// A stop while the picture is up (Ctrl-Z): the terminal is given back to the shell, the program
// stops as it would have, and when it goes on (fg) it takes the terminal again and raises a
// resize, which wakes the wait for a line, so the picture is drawn afresh.
extern "C" void give_back_and_stop(int) {
  const int saved_errno = errno;
  write_all(GIVE_TERMINAL_BACK);
  struct sigaction stop {
  }, ours{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t only_stop;
  sigemptyset(&only_stop);
  sigaddset(&only_stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &only_stop, nullptr);
  ::raise(SIGTSTP);  // stops here until the shell continues the program
  ::sigaction(SIGTSTP, &ours, nullptr);
  write_all(TAKE_TERMINAL);
  ::raise(SIGWINCH);
  errno = saved_errno;
}

std::string environment_value(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

struct PosixTerminal::Saved {
  std::array<struct sigaction, ENDING_SIGNALS.size()> ending{};
  struct sigaction resize {};
  struct sigaction stop {};
};

PosixTerminal::PosixTerminal()
    : saved_(std::make_unique<Saved>()), keyboard_is_terminal_(::isatty(STDIN_FILENO) == 1) {}

PosixTerminal::~PosixTerminal() {
  give_back();
}

TerminalSize PosixTerminal::size() {
  struct winsize window {};
  TerminalSize size;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
    size.columns = window.ws_col;
    size.rows = window.ws_row;
    size.pixel_width = window.ws_xpixel;
    size.pixel_height = window.ws_ypixel;
  }
  return size;
}

void PosixTerminal::take() {
  if (taken_) return;
  struct sigaction ending {};
  ending.sa_handler = give_back_and_end;
  ending.sa_flags = SA_RESETHAND;
  sigemptyset(&ending.sa_mask);
  for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
    ::sigaction(ENDING_SIGNALS[i], nullptr, &saved_->ending[i]);
    // A signal the program was started to ignore stays ignored.
    if (saved_->ending[i].sa_handler != SIG_IGN) ::sigaction(ENDING_SIGNALS[i], &ending, nullptr);
  }
  struct sigaction resize {};
  resize.sa_handler = note_resize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  ::sigaction(SIGWINCH, &resize, &saved_->resize);
  struct sigaction stop {};
  ::sigaction(SIGTSTP, nullptr, &saved_->stop);
  if (saved_->stop.sa_handler == SIG_DFL) {
    stop.sa_handler = give_back_and_stop;
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
  }
  taken_ = true;
}

void PosixTerminal::give_back() {
  if (!taken_) return;
  for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
    ::sigaction(ENDING_SIGNALS[i], &saved_->ending[i], nullptr);
  }
  ::sigaction(SIGWINCH, &saved_->resize, nullptr);
  ::sigaction(SIGTSTP, &saved_->stop, nullptr);
  taken_ = false;
}

bool PosixTerminal::wait_for_keyboard(const TerminalSize& drawn) {
  if (!keyboard_is_terminal_ || !taken_) return false;
  // The resize is held back from the size check to the wait and let in only during the wait, so
  // that one arriving between them still wakes it.
  sigset_t resize, during_wait;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  ::sigprocmask(SIG_BLOCK, &resize, &during_wait);
  bool resized = !(size() == drawn);
  while (!resized) {
    sigdelset(&during_wait, SIGWINCH);
    struct pollfd keyboard {
      STDIN_FILENO, POLLIN, 0
    };
    if (::ppoll(&keyboard, 1, nullptr, &during_wait) >= 0 || errno != EINTR) break;
    // A resize, or a return from a stop that took the terminal again: draw afresh.
    resized = true;
  }
  ::sigprocmask(SIG_UNBLOCK, &resize, nullptr);
  return resized;
}

bool standard_output_is_terminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

TerminalEnvironment terminal_environment() {
  return {environment_value("TERM"), environment_value("TERM_PROGRAM"), environment_value("TMUX"),
          environment_value("STY"), environment_value("KONSOLE_VERSION")};
}

}  // namespace quorvex::screen
