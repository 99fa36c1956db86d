// The command interpreter behind XDOS.
// ends_shell: tells the line that ends the shell (EXIT in any case as its first word).
// SystemShell::run: starts the user's shell with EXIT as a word for exit, hands it the keyboard's
// lines in a scripted session, waits for it and returns its status.
#include "command/system_shell.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace quorvex::command {

namespace {

constexpr std::string_view BLANKS = " \t";

// Shell text that makes every spelling of EXIT but "exit" itself call the shell's own exit with
// the status given, if any: EXIT() { exit "$@"; }, Exit() ..., eXiT() ...
std::string exit_words() {
  std::string text;
  for (int capitals = 1; capitals < 16; ++capitals) {
    std::string word = "exit";
    for (int i = 0; i < 4; ++i) {
      if (capitals & (1 << i)) word[i] = char(std::toupper(static_cast<unsigned char>(word[i])));
    }
    text += word + "() { exit \"$@\"; }\n";
  }
  return text;
}

// `text` in single quotes, as a shell reads it back unchanged.
std::string quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// A shell line that gives a variable back the value the program found, or unsets it.
std::string restore(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return "unset " + std::string(name) + "\n";
  return std::string(name) + "=" + quoted(value) + "\n";
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// A private folder (0700) for the shell's startup files, made at the first file and removed with
// its files when the shell is done.
class StartupFolder {
 public:
  StartupFolder() = default;
  ~StartupFolder() {
    for (const std::string& file : files_) ::unlink(file.c_str());
    if (!path_.empty()) ::rmdir(path_.c_str());
  }
  StartupFolder(const StartupFolder&) = delete;
  StartupFolder& operator=(const StartupFolder&) = delete;

  // The folder's path, or "" when it cannot be made.
  const std::string& path() {
    if (path_.empty()) {
      const char* tmpdir = std::getenv("TMPDIR");
      std::string base = tmpdir != nullptr && *tmpdir == '/' ? tmpdir : "/tmp";
      // sh and dash expand the ENV path that leads into the folder: keep it to plain characters.
      if (base.find_first_of("$`\\\"' \t\n") != std::string::npos) base = "/tmp";
      std::string name = base + "/quorvex-shell-XXXXXX";
      if (::mkdtemp(name.data()) != nullptr) path_ = name;
    }
    return path_;
  }

  // Writes one file (0600) into the folder; returns its path, or "" when it cannot.
  std::string write(const std::string& name, std::string_view text) {
    if (path().empty()) return "";
    std::string file = path_ + "/" + name;
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "";
    files_.push_back(file);
    bool good = write_all(fd, text);
    good = ::close(fd) == 0 && good;
    return good ? file : "";
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

// The command line and the environment settings that start the shell.
struct Start {
  std::vector<std::string> args;  // the shell's path first
  std::vector<std::pair<std::string, std::string>> environment;
};

// How a shell on the terminal is started so that EXIT in any case ends it, the user's own startup
// files being read first as the shell would read them. Any other shell, or one whose startup
// files cannot be written, is started as it is.
Start terminal_start(const std::string& shell, StartupFolder& folder) {
  Start start{{shell}, {}};
  const std::string name = shell.substr(shell.rfind('/') + 1);
  const std::string words = exit_words();
  if (name == "bash") {
    std::string rc = folder.write("bashrc", "if [ -e ~/.bashrc ]; then . ~/.bashrc; fi\n" + words);
    if (!rc.empty()) start.args = {shell, "--rcfile", rc};
  } else if (name == "sh" || name == "dash") {
    // ENV names our file only until it is read; the user's own ENV is put back and read first.
    std::string env =
        folder.write("env", restore("ENV") +
                                "if [ -n \"${ENV-}\" ] && [ -r \"$ENV\" ]; then\n"
                                "  case $ENV in */*) . \"$ENV\" ;; *) . \"./$ENV\" ;; esac\n"
                                "fi\n" +
                                words);
    if (!env.empty()) start.environment = {{"ENV", env}};
  } else if (name == "zsh") {
    // zsh reads .zshenv, then .zshrc, from ZDOTDIR. Ours read the user's own from the user's
    // ZDOTDIR, else HOME (the user's .zshenv may move it), and put ZDOTDIR back before .zshrc.
    const std::string& dir = folder.path();
    std::string zshenv = restore("ZDOTDIR") +
                         "if [[ -r ${ZDOTDIR:-$HOME}/.zshenv ]]; then\n"
                         "  source ${ZDOTDIR:-$HOME}/.zshenv\n"
                         "fi\n"
                         "if (( ${+ZDOTDIR} )); then quorvex_user_zdotdir=$ZDOTDIR; fi\n"
                         "ZDOTDIR=" +
                         quoted(dir) + "\n";
    std::string zshrc =
        "if (( ${+quorvex_user_zdotdir} )); then\n"
        "  ZDOTDIR=$quorvex_user_zdotdir\n"
        "  unset quorvex_user_zdotdir\n"
        "else\n"
        "  unset ZDOTDIR\n"
        "fi\n"
        "if [[ -r ${ZDOTDIR:-$HOME}/.zshrc ]]; then source ${ZDOTDIR:-$HOME}/.zshrc; fi\n" +
        words;
    if (!dir.empty() && !folder.write(".zshenv", zshenv).empty() &&
        !folder.write(".zshrc", zshrc).empty()) {
      start.environment = {{"ZDOTDIR", dir}};
    }
  }
  return start;
}

// Hands the keyboard's lines to the shell's input one at a time, up to and including the line
// that ends the shell (its EXIT handed on as the shell's own exit). Stops early when the keyboard
// runs out or the shell no longer reads.
void feed_lines(io::LineSource& keyboard, int shell_input) {
  // A shell that ends on its own leaves the pipe without a reader: the write then fails with
  // EPIPE instead of the program being killed.
  struct sigaction ignore {
  }, old_pipe{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old_pipe);
  std::string line;
  while (keyboard.read_line(line) == 0) {
    bool last = ends_shell(line);
    if (last) line.replace(line.find_first_not_of(BLANKS), 4, "exit");
    line += '\n';
    if (!write_all(shell_input, line) || last) break;
  }
  ::sigaction(SIGPIPE, &old_pipe, nullptr);
}

}  // namespace

bool ends_shell(std::string_view line) {
  std::size_t start = line.find_first_not_of(BLANKS);
  if (start == std::string_view::npos) return false;
  std::string_view word = line.substr(start);
  word = word.substr(0, word.find_first_of(" \t;&|<>"));
  if (word.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) != "exit"[i]) return false;
  }
  return true;
}

int SystemShell::run() {
  const char* from_environment = std::getenv("SHELL");
  const std::string shell =
      from_environment != nullptr && *from_environment != '\0' ? from_environment : "/bin/sh";
  const bool fed = !keyboard_.interactive();
  StartupFolder folder;  // removed when the shell is done
  Start start = fed ? Start{{shell}, {}} : terminal_start(shell, folder);
  std::vector<char*> argv;
  for (std::string& arg : start.args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The child reports a failed start through a pipe that closes by itself on a good one.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  int feed[2] = {-1, -1};
  if (fed && ::pipe2(feed, O_CLOEXEC) != 0) {
    ::close(report[0]);
    ::close(report[1]);
    return -1;
  }
  // Like system(): an interrupt typed in the shell is the shell's, not ours.
  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);
  pid_t child = ::fork();
  if (child == 0) {
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    ::close(report[0]);
    int error = 0;
    if (fed) {
      // The read end becomes the shell's standard input, kept open across exec.
      if (feed[0] == STDIN_FILENO) {
        if (::fcntl(STDIN_FILENO, F_SETFD, 0) != 0) error = errno;
      } else if (::dup2(feed[0], STDIN_FILENO) < 0) {
        error = errno;
      }
    }
    for (const auto& [name, value] : start.environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (error == 0) {
      ::execv(argv[0], argv.data());
      error = errno;
    }
    ssize_t ignored = ::write(report[1], &error, sizeof error);
    (void)ignored;
    ::_exit(127);
  }
  ::close(report[1]);
  if (fed) ::close(feed[0]);
  int result = -1;
  if (child > 0) {
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // Only a shell that started gets lines: when none could be started the keyboard keeps them.
    if (fed && got == 0) feed_lines(keyboard_, feed[1]);
    if (fed) {
      ::close(feed[1]);  // the shell's end of input
      feed[1] = -1;
    }
    int status = 0;
    pid_t done;
    while ((done = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (got == 0 && done == child && WIFEXITED(status)) result = WEXITSTATUS(status);
  }
  if (feed[1] >= 0) ::close(feed[1]);
  ::close(report[0]);
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  return result;
}

}  // namespace quorvex::command
