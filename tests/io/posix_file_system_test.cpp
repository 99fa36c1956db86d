#include "io/posix_file_system.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace quorvex::io {
namespace {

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
