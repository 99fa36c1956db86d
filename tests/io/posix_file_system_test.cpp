#include "io/posix_file_system.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/temporaries.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::io {
namespace {

// In a child process: two outputs are being written, one is already put in place, and an ending
// signal comes. The temporary of the other one goes with the program; the finished one stays.
TEST(PosixFileSystem, AnEndingSignalRemovesTheTemporariesOfTheRun) {
  for (int signal_number : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) {
    support::ScratchFolder folder;
    folder.write("k.res", "old results\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      remove_temporaries_on_ending_signals();
      PosixFileSystem system;
      std::string first, second;
      std::unique_ptr<File> a, b;
      if (system.create_temporary(folder.path("k.res"), 0644, first, a) != 0 ||
          system.create_temporary(folder.path("plot.hpg"), 0644, second, b) != 0 ||
          b->write("PU;\n") != 0 || b->close() != 0 ||
          system.rename(second, folder.path("plot.hpg")) != 0) {
        ::_exit(3);
      }
      ::raise(signal_number);
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_number << " exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"k.res", "plot.hpg"})) << signal_number;
    EXPECT_EQ(folder.read("k.res"), "old results\n");
  }
}

// A pipe that nobody reads, named as an output: the open does not wait for a reader, and a write
// that nothing is taken of fails after the wait instead of holding the program for ever.
TEST(PosixFileSystem, APipeThatNobodyReadsNeverHoldsTheProgram) {
  support::ScratchFolder folder;
  ASSERT_EQ(::mkfifo(folder.path("plot.fifo").c_str(), 0600), 0);
  PosixFileSystem system(100);
  std::unique_ptr<File> file;
  ASSERT_EQ(system.open(folder.path("plot.fifo"), Access::read, file), 0);
  ASSERT_EQ(file->close(), 0);
  ASSERT_EQ(system.open(folder.path("plot.fifo"), Access::read_write, file), 0);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  for (int i = 0; i < 1000 && status == 0; ++i) status = file->write(std::string(4096, 'P'));
  if (status == 0) status = file->flush();
  EXPECT_EQ(status, DEVICE_STALLED);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(status_message(DEVICE_STALLED), "the device took nothing for 60 seconds");
}

TEST(PosixFileSystem, OpensReadsWritesAndCutsFiles) {
  support::ScratchFolder folder;
  PosixFileSystem system;
  std::unique_ptr<File> file;
  EXPECT_EQ(system.open(folder.path("missing"), Access::read, file), ENOENT);
  EXPECT_EQ(system.open(folder.path(""), Access::read, file), EISDIR);
  ASSERT_EQ(system.open(folder.path("f"), Access::read_write, file), 0);
  ASSERT_EQ(file->write("one\ntwo\n"), 0);
  ASSERT_EQ(file->truncate(4), 0);  // pushes the buffer first
  ASSERT_EQ(file->seek(0), 0);
  char buffer[16];
  std::size_t got = 0;
  ASSERT_EQ(file->read(buffer, sizeof buffer, got), 0);
  EXPECT_EQ(std::string(buffer, got), "one\n");
  ASSERT_EQ(file->read(buffer, sizeof buffer, got), 0);
  EXPECT_EQ(got, 0u);
  FileInfo info;
  ASSERT_EQ(file->info(info), 0);
  EXPECT_TRUE(info.regular);
  EXPECT_EQ(info.size, 4);
  EXPECT_EQ(file->close(), 0);
  EXPECT_EQ(file->close(), 0);  // a second close does nothing
}

TEST(PosixFileSystem, MakesATemporaryBesideTheTargetThatARenamePutsInItsPlace) {
  support::ScratchFolder folder;
  folder.make_folder("data");
  folder.write("data/LOC.DAT", "old\n");
  PosixFileSystem system;
  std::string real;
  std::filesystem::create_symlink("data/LOC.DAT", folder.path("link"));
  ASSERT_EQ(system.resolve(folder.path("link"), real), 0);
  EXPECT_EQ(real, std::filesystem::canonical(folder.path("data/LOC.DAT")).string());

  std::string temporary;
  std::unique_ptr<File> file;
  ASSERT_EQ(system.create_temporary(real, 0604, temporary, file), 0);
  EXPECT_EQ(std::filesystem::path(temporary).parent_path(),
            std::filesystem::path(real).parent_path());
  ASSERT_EQ(file->write("new\n"), 0);
  ASSERT_EQ(file->sync(), 0);
  FileInfo made;
  ASSERT_EQ(file->info(made), 0);
  EXPECT_EQ(made.permissions, 0604u);  // exactly, whatever the umask
  ASSERT_EQ(system.rename(temporary, real), 0);
  EXPECT_EQ(folder.read("data/LOC.DAT"), "new\n");
  FileInfo now;
  ASSERT_EQ(system.info(folder.path("link"), now), 0);
  EXPECT_TRUE(now.same_file(made));
  std::vector<std::string> names;
  ASSERT_EQ(system.list(folder.path("data"), names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"LOC.DAT"});
  EXPECT_EQ(system.remove(folder.path("data/LOC.DAT")), 0);
  EXPECT_EQ(system.remove(folder.path("data/LOC.DAT")), ENOENT);
  EXPECT_TRUE(system.exists(folder.path("link")));  // a link that leads nowhere is a name
}

}  // namespace
}  // namespace quorvex::io
