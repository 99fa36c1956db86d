#include "sorting/menu.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "io/edit.hpp"
#include "keyed_records.hpp"
#include "support/failing_disk.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::sorting {
namespace {

using testing::record;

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

class SortFiles : public ::testing::Test {
 protected:
  // Runs the SORT dialogue with the two names typed; returns the screen text.
  std::string sort(const std::string& input, const std::string& output) {
    return dialogue(folder.path(input) + "\n" + folder.path(output) + "\n\n");
  }
  // Runs the SORT dialogue on the lines typed, on a disk that fails nowhere; returns the screen
  // text. Both files are closed after it, however it ended.
  std::string dialogue(const std::string& typed) {
    support::FailingDisk disk(typed);
    SRTCTL(disk.context, 9, 10);
    EXPECT_FALSE(disk.units.connected(9));
    EXPECT_FALSE(disk.units.connected(10));
    return disk.screen.text();
  }
  static std::string lines(int count) {
    std::string text;
    for (int i = count; i > 0; --i)
      text += record("A" + io::format_integer(i % 900, 3), " 1000", "  5", "12", "88") + "\n";
    return text;
  }

  support::ScratchFolder folder;
};

TEST_F(SortFiles, RecordsAreWrittenOfEightyColumns) {
  folder.write("raw.dat", "B  1 short\r\n" + std::string("A  1") + std::string(86, 'x') + "\n");
  std::string screen = sort("raw.dat", "sorted.dat");
  EXPECT_NE(screen.find("number of records = 2"), std::string::npos) << screen;
  EXPECT_EQ(folder.read("sorted.dat"),
            "A  1" + std::string(76, 'x') + "\n" + io::fit("B  1 short", 80) + "\n");
}

TEST_F(SortFiles, OldContentsOfTheOutputAreReplaced) {
  folder.write("raw.dat", "");
  folder.write("sorted.dat", "an older sort\nof other records\n");
  sort("raw.dat", "sorted.dat");
  EXPECT_EQ(folder.read("sorted.dat"), "");
}

// A file may be sorted onto itself; when it is refused, its records must stay.
TEST_F(SortFiles, SortingAFileOntoItself) {
  folder.write("raw.dat", lines(3));
  sort("raw.dat", "raw.dat");
  EXPECT_EQ(folder.read("raw.dat").substr(0, 5), "A  1 ");
  EXPECT_EQ(folder.read("raw.dat").size(), 3u * 81);

  const std::string too_many = lines(1001);
  folder.write("big.dat", too_many);
  std::string screen = sort("big.dat", "big.dat");
  EXPECT_NE(screen.find("Too many records in the input file. Maximum allowed is 1000"),
            std::string::npos);
  EXPECT_EQ(folder.read("big.dat"), too_many);
}

TEST_F(SortFiles, EndOfFileAtEitherQuestionEndsTheProcedure) {
  for (const std::string typed : {"", "raw.dat"}) {
    folder.write("raw.dat", lines(2));
    const std::string screen = dialogue(typed.empty() ? "" : folder.path(typed) + "\n");
    EXPECT_NE(screen.find("SORT ROUTINE HAS ENDED."), std::string::npos);
    EXPECT_EQ(folder.read("raw.dat"), lines(2));
  }
}

}  // namespace
}  // namespace quorvex::sorting
