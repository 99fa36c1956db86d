#include "sorting/menu.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/failing_disk.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::sorting {
namespace {

const std::string UNSORTED = "B  2 ST0001 1000\nA  1 ST0001 1000\nC  3 ST0001 1000\n";
const std::string OLD_SORT = "an older sort\n";

// The sorted records take the place of the output only when every one of them is on the disk:
// whatever fails, the output (which may be the input itself) keeps its old records, no
// temporary file is left beside it, and the console says what failed and that nothing changed.
TEST(SortOnAFailingDisk, TheOutputIsAsItWasAndTheConsoleSaysWhy) {
  struct Case {
    const char* name;
    io::Operation operation;
    int nth;
    const char* output;
  };
  for (const Case& c : {
           Case{"the disk fills at the second record", io::Operation::write, 2, "sorted.dat"},
           Case{"the last buffer is lost at the close", io::Operation::flush, 1, "sorted.dat"},
           Case{"the new file cannot be synced", io::Operation::sync, 1, "sorted.dat"},
           Case{"the new file cannot be put in place", io::Operation::rename, 1, "sorted.dat"},
           Case{"onto its own input, the disk full at the close", io::Operation::flush, 1,
                "raw.dat"},
       }) {
    SCOPED_TRACE(c.name);
    support::ScratchFolder folder;
    folder.write("raw.dat", UNSORTED);
    folder.write("sorted.dat", OLD_SORT);
    support::FailingDisk disk(folder.path("raw.dat") + "\n" + folder.path(c.output) + "\n\n");
    disk.failing.fail(c.operation, c.nth, ENOSPC);
    SRTCTL(disk.context, 9, 10);
    const std::string& screen = disk.screen.text();
    EXPECT_NE(screen.find("(SRTCTL) -- WRITING " + folder.path(c.output) +
                          " FAILED: No space left on device.\n"
                          "(SRTCTL) -- THE SORTED RECORDS ARE NOT WRITTEN; THE FILE IS AS IT WAS."),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("SORT ROUTINE HAS ENDED."), std::string::npos);
    EXPECT_EQ(folder.read("raw.dat"), UNSORTED);
    EXPECT_EQ(folder.read("sorted.dat"), OLD_SORT);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"raw.dat", "sorted.dat"}));
  }
}

// Nothing sorted, nothing written: a read error of the input leaves the old output whole.
TEST(SortOnAFailingDisk, AReadErrorOfTheInputLeavesTheOutputAlone) {
  support::ScratchFolder folder;
  folder.write("raw.dat", UNSORTED);
  folder.write("sorted.dat", OLD_SORT);
  support::FailingDisk disk(folder.path("raw.dat") + "\n" + folder.path("sorted.dat") + "\n\n");
  disk.failing.fail(io::Operation::read, 1, EIO);
  SRTCTL(disk.context, 9, 10);
  EXPECT_NE(disk.screen.text().find("NOTHING WAS SORTED; THE OUTPUT FILE IS NOT WRITTEN."),
            std::string::npos);
  EXPECT_EQ(folder.read("sorted.dat"), OLD_SORT);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"raw.dat", "sorted.dat"}));
}

}  // namespace
}  // namespace quorvex::sorting
