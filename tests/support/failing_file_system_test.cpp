/*
 * Runs one sequence of calls against a real scratch folder to check which calls fail and what they
 * leave on the disk. The steps build on each other: the file's final text and the write count
 * depend on all the writes before.
 */
#include "support/failing_file_system.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "io/posix_file_system.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::io {
namespace {

TEST(FailingFileSystem, FailsTheScriptedCallOnlyAndCountsFromTheScript) {
  support::ScratchFolder folder;
  PosixFileSystem disk;
  FailingFileSystem failing(disk);
  std::unique_ptr<File> file;
  ASSERT_EQ(failing.open(folder.path("f"), Access::read_write, file), 0);
  ASSERT_EQ(file->write("a\n"), 0);
  failing.fail(Operation::write, 2, ENOSPC);  // the 2nd write from now: the 3rd in all
  EXPECT_EQ(file->write("b\n"), 0);
  EXPECT_EQ(file->write("c\n"), ENOSPC);
  EXPECT_EQ(file->write("d\n"), 0);
  failing.fail_torn(Operation::write, 1, EFBIG);
  // 5 bytes halved and rounded down give 2.
  EXPECT_EQ(file->write("torn\n"), EFBIG);  // "to" reaches the file
  failing.fail(Operation::close, 1, EIO);
  EXPECT_EQ(file->close(), EIO);
  EXPECT_EQ(folder.read("f"), "a\nb\nd\nto");  // closed all the same
  // The two failed writes are counted along with the three that passed.
  EXPECT_EQ(failing.calls(Operation::write), 5);

  failing.fail(Operation::open, 1, EMFILE);
  EXPECT_EQ(failing.open(folder.path("f"), Access::read, file), EMFILE);
  // The scripted failure was used up by the open before.
  EXPECT_EQ(failing.open(folder.path("f"), Access::read, file), 0);
  failing.fail_torn(Operation::rename, 1, EIO);
  EXPECT_EQ(failing.rename(folder.path("f"), folder.path("g")), EIO);
  EXPECT_TRUE(folder.exists("g"));  // done, and reported as failed
}

}  // namespace
}  // namespace quorvex::io
