// The export's outputs put in place: on the in-memory and failing file systems for every
// failure, on real files where the kernel matters (links, FIFOs, permission bits).
#include "export/output_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "io/posix_file_system.hpp"
#include "support/failing_file_system.hpp"
#include "support/memory_file_system.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::exporter {
namespace {

// A missing file is a non-fatal failure here: it is recorded with its path and the comparison in
// the caller still runs.
std::string contents(const io::MemoryFileSystem& disk, const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(disk.get(path, bytes)) << path;
  return bytes;
}

// Takes the interface, so the same check serves the in-memory disk and real files.
uint32_t permissions(io::FileSystem& system, const std::string& path) {
  io::FileInfo info;
  EXPECT_EQ(system.info(path, info), 0) << path;
  return info.permissions;
}

TEST(ExportOutput, NewAndReplacedFilesWithTheirPermissionBits) {
  io::MemoryFileSystem disk;
  disk.put("old.csv", "earlier\n");
  // Differs from the 0640 passed below, so the test can tell bits that were kept from bits that
  // were newly given.
  disk.set_permissions("old.csv", 0600);
  std::string error;
  // The mode applies only to an output that does not exist yet: new.csv gets 0640, while old.csv
  // keeps 0600 through its replacement.
  ASSERT_EQ(write_outputs(disk, {{"old.csv", "A\n"}, {"new.csv", "B\n"}}, 0640, error), 0) << error;
  EXPECT_EQ(contents(disk, "old.csv"), "A\n");
  EXPECT_EQ(permissions(disk, "old.csv"), 0600u);
  EXPECT_EQ(contents(disk, "new.csv"), "B\n");
  EXPECT_EQ(permissions(disk, "new.csv"), 0640u);
  EXPECT_EQ(disk.temporaries(), 0u);
  // A device is written to, not replaced by a file.
  disk.add_device("dev/sink");
  ASSERT_EQ(write_outputs(disk, {{"dev/sink", "C\n"}}, 0644, error), 0) << error;
  // A regular file put in the device's place would read back as "C\n".
  EXPECT_EQ(contents(disk, "dev/sink"), "");
  io::FileInfo info;
  ASSERT_EQ(disk.info("dev/sink", info), 0);
  EXPECT_FALSE(info.regular);
}

// Every call that can fail leaves every target as it was, no temporary behind, and a message
// with the name and the system's reason.
TEST(ExportOutput, AFailureAtAnyPointChangesNothing) {
  // nth counts the calls of one operation across both outputs, so the second create, write or
  // close is b.csv's. When one of those fails a.csv must still hold its old text, so no target may
  // be replaced until every output is complete. The messages are the C library's texts for the
  // errno values, as glibc words them.
  struct Case {
    io::Operation operation;
    int nth, error;
    const char* message;
  } cases[] = {
      {io::Operation::create, 1, EACCES, "a.csv: Permission denied"},
      {io::Operation::create, 2, ENOSPC, "b.csv: No space left on device"},
      {io::Operation::write, 2, ENOSPC, "b.csv: No space left on device"},
      {io::Operation::sync, 1, EIO, "a.csv: Input/output error"},
      {io::Operation::close, 2, EIO, "b.csv: Input/output error"},
      {io::Operation::rename, 1, EXDEV, "a.csv: Invalid cross-device link"},
  };
  for (const Case& c : cases) {
    io::MemoryFileSystem disk;
    disk.put("a.csv", "old a\n");
    disk.put("b.csv", "old b\n");
    // The wrapper is made anew for each case, so nth counts from the first call. The checks below
    // read the disk directly and cannot meet the planned failure.
    io::FailingFileSystem failing(disk);
    failing.fail(c.operation, c.nth, c.error);
    std::string error;
    EXPECT_EQ(write_outputs(failing, {{"a.csv", "new a\n"}, {"b.csv", "new b\n"}}, 0644, error), 1);
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(contents(disk, "a.csv"), "old a\n");
    EXPECT_EQ(contents(disk, "b.csv"), "old b\n");
    EXPECT_EQ(disk.temporaries(), 0u) << c.message;
  }
  io::MemoryFileSystem disk;
  std::string error;
  // No failure is planned here: the disk itself reports the missing folder, which is not created
  // for the output.
  EXPECT_EQ(write_outputs(disk, {{"nowhere/x.csv", "x\n"}}, 0644, error), 1);
  EXPECT_EQ(error, "nowhere/x.csv: No such file or directory");
}

// Files must be compared by identity, not by name: a hard link has no path that resolves back to
// the other name.
TEST(ExportOutput, AnInputUnderAnySpellingIsRefused) {
  support::ScratchFolder folder;
  folder.make_folder("sub");
  folder.write("animal1.dat", "@ TRIANGULATED POINTS\n");
  std::filesystem::create_symlink(folder.path("animal1.dat"), folder.path("link.dat"));
  std::filesystem::create_hard_link(folder.path("animal1.dat"), folder.path("hard.dat"));
  io::PosixFileSystem system;
  // other.res does not exist and comes first, so a missing input must neither match nor end the
  // search.
  const std::vector<std::string> inputs{folder.path("other.res"), folder.path("animal1.dat")};
  for (const std::string& output :
       {folder.path("animal1.dat"), folder.path("sub/../animal1.dat"), folder.path("./animal1.dat"),
        folder.path("link.dat"), folder.path("hard.dat")}) {
    std::string error;
    EXPECT_EQ(refuse_inputs(system, output, inputs, error), 1) << output;
    // The message gives the output as it was typed and the input as it was listed, so both
    // spellings can be recognised.
    EXPECT_EQ(error, output + ": this is the input file " + folder.path("animal1.dat") +
                         "; nothing is written");
  }
  std::string error;
  EXPECT_EQ(refuse_inputs(system, folder.path("animal1.csv"), inputs, error), 0);
  // Holds where the file system tells upper from lower case.
  EXPECT_EQ(refuse_inputs(system, folder.path("ANIMAL1.DAT"), inputs, error), 0);  // a new file
}

// A link is followed and its target replaced; the link stays a link. A link to nothing is
// refused; a FIFO is written to as it stands.
TEST(ExportOutput, LinksAndFifosOnRealFiles) {
  support::ScratchFolder folder;
  folder.make_folder("data");
  folder.write("data/fox.csv", "earlier\n");
  ::chmod(folder.path("data/fox.csv").c_str(), 0600);
  // The link's text is relative, so it must be resolved from the link's own folder, not from the
  // working directory.
  std::filesystem::create_symlink("data/fox.csv", folder.path("latest.csv"));
  io::PosixFileSystem system;
  std::string error;
  ASSERT_EQ(write_outputs(system, {{folder.path("latest.csv"), "new\n"}}, 0644, error), 0) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path("latest.csv")));
  EXPECT_EQ(folder.read("data/fox.csv"), "new\n");
  EXPECT_EQ(permissions(system, folder.path("data/fox.csv")), 0600u);
  // The link lies in the parent folder, so fox.csv is the one entry expected here.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path("data")),
                          std::filesystem::directory_iterator()),
            1);  // no temporary left beside it

  std::filesystem::create_symlink("data/gone.csv", folder.path("dangling.csv"));
  EXPECT_EQ(write_outputs(system, {{folder.path("dangling.csv"), "x\n"}}, 0644, error), 1);
  EXPECT_NE(error.find("a symbolic link to a file that does not exist"), std::string::npos);
  // Creating the output through the link would have made this file.
  EXPECT_FALSE(std::filesystem::exists(folder.path("data/gone.csv")));

  const std::string fifo = folder.path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader is opened first because opening a FIFO for writing normally waits for one.
  // O_NONBLOCK lets this open return with no writer yet; without it the single thread would hang
  // here.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The text fits the pipe's buffer, so the write ends before anything is read, and the open
  // reader keeps the bytes available.
  ASSERT_EQ(write_outputs(system, {{fifo, "through the pipe\n"}}, 0644, error), 0) << error;
  // Zero-filled, so the 17 bytes read are followed by the terminator that the string comparison
  // needs.
  char bytes[64] = {};
  EXPECT_EQ(::read(reader, bytes, sizeof bytes), 17);
  EXPECT_STREQ(bytes, "through the pipe\n");
  ::close(reader);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
}  // namespace quorvex::exporter
