#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "io/posix_file_system.hpp"
#include "io/temporaries.hpp"
#include "screen/terminal.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::screen {
namespace {

// With the picture up, an ending signal gives the terminal back and still removes the
// temporary of the result file being written (HARMONIC writes while its picture is shown).
TEST(TerminalSignals, AnEndingSignalWithThePictureUpRemovesTheTemporaries) {
  for (int signal_number : {SIGINT, SIGHUP, SIGTERM}) {
    support::ScratchFolder folder;
    folder.write("k.res", "old results\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      io::remove_temporaries_on_ending_signals();
      PosixTerminal terminal;
      terminal.take();
      io::PosixFileSystem system;
      std::string path;
      std::unique_ptr<io::File> file;
      if (system.create_temporary(folder.path("k.res"), 0644, path, file) != 0) ::_exit(3);
      ::raise(signal_number);
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_number;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"k.res"}) << signal_number;
  }
}

}  // namespace
}  // namespace quorvex::screen
