#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "homerange/menu.hpp"
#include "screen/screen.hpp"
#include "support/failing_disk.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::homerange {
namespace {

const std::string SQUARE = " SQUARE\n CORNERS\n     4\n0 0\n0 100\n100 100\n100 0\n";
const std::string OLD_RESULTS = "@ AN OLDER RUN\n";

// The typed lines of a session that connects the two files and runs the convex polygon.
std::string session(const support::ScratchFolder& folder, const std::string& append,
                    const std::string& runs) {
  return "append " + append + "\ninput " + folder.path("square.loc") + "\noutput " +
         folder.path("square.res") + "\n" + runs;
}

int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// A run whose records cannot all be written leaves the result file as it was, and says so
// after the areas it has shown.
TEST(HomeRangeOnAFailingDisk, TheResultFileHoldsWhatItHeldBefore) {
  struct Case {
    const char* name;
    const char* append;
    io::Operation operation;
    int nth;
  };
  for (const Case& c : {
           Case{"afresh, the disk full at the 3rd record", "no", io::Operation::write, 3},
           Case{"afresh, the last buffer lost at the close", "no", io::Operation::flush, 1},
           Case{"extended, the disk full at the 9th record", "yes", io::Operation::write, 9},
           Case{"extended, the last buffer lost at the close", "yes", io::Operation::flush, 1},
       }) {
    SCOPED_TRACE(c.name);
    support::ScratchFolder folder;
    folder.write("square.loc", SQUARE);
    folder.write("square.res", OLD_RESULTS);
    support::FailingDisk disk(session(folder, c.append, "convex\n\nreturn\n"));
    disk.failing.fail(c.operation, c.nth, ENOSPC);
    HomeRangeMenu menu;
    records::WorkTables tables;
    records::SegmentReader reader;
    screen::Screen graphics;
    HMRCTL(disk.context, 9, 10, tables, menu, reader, graphics);
    const std::string& screen = disk.screen.text();
    EXPECT_NE(screen.find("CONVEX POLYGON METHOD =         1.00"), std::string::npos) << screen;
    EXPECT_NE(screen.find("(HMRCTL) -- WRITING " + folder.path("square.res") +
                          " FAILED: No space left on device.\n(HMRCTL) -- THE RECORDS OF THIS RUN "
                          "ARE NOT IN THE FILE; IT HOLDS WHAT IT HELD BEFORE."),
              std::string::npos)
        << screen;
    EXPECT_EQ(folder.read("square.res"), OLD_RESULTS);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"square.loc", "square.res"}));
  }
}

// With Append YES every finished run is in the file while the menu waits: a hangup, or a menu
// left by the end of the keyboard, loses none of the runs the console has shown.
TEST(HomeRangeAppend, EachRunIsInTheFileWhenItEnds) {
  support::ScratchFolder folder;
  folder.write("square.loc", SQUARE);
  folder.write("square.res", OLD_RESULTS);
  support::FailingDisk disk(session(folder, "yes", "convex\n\nconvex\n"));
  HomeRangeMenu menu;
  records::WorkTables tables;
  records::SegmentReader reader;
  screen::Screen graphics;
  HMRCTL(disk.context, 9, 10, tables, menu, reader,
         graphics);  // left by two ends of file, units connected
  const std::string result = folder.read("square.res");
  EXPECT_EQ(result.rfind(OLD_RESULTS, 0), 0u);
  EXPECT_EQ(count(result, "@ MINIMUM CONVEX POLYGON HOME RANGE"), 2) << result;
  EXPECT_EQ(count(result, "CONVEX HOME RANGE   "), 2);
}

}  // namespace
}  // namespace quorvex::homerange
