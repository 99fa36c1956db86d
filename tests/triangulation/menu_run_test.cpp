#include "triangulation/menu_run.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "observation_files.hpp"
#include "records/observation.hpp"
#include "support/failing_disk.hpp"
#include "support/scratch_folder.hpp"
#include "triangulation/menu.hpp"

namespace quorvex::triangulation {
namespace {

const std::string OLD_LOCATIONS = "@ AN OLDER RUN\n";

// A run whose location file cannot be written whole changes nothing in it: written afresh, the
// file keeps its old records; extended (APPEND YES), it keeps what it held before the run. The
// console names the file and the system's reason, and no temporary is left beside it.
TEST(TriangulationOnAFailingDisk, TheLocationFileHoldsWhatItHeldBefore) {
  struct Case {
    const char* name;
    const char* append;
    io::Operation operation;
    int nth;
  };
  for (const Case& c : {
           Case{"afresh, the disk full at the 3rd record", "no", io::Operation::write, 3},
           Case{"afresh, the last buffer lost at the close", "no", io::Operation::flush, 1},
           Case{"afresh, the new file not put in place", "no", io::Operation::rename, 1},
           Case{"extended, the disk full at the 14th record", "yes", io::Operation::write, 14},
           Case{"extended, the last buffer lost at the close", "yes", io::Operation::flush, 1},
       }) {
    SCOPED_TRACE(c.name);
    support::ScratchFolder folder;
    folder.write("obs.dat",
                 testing::text({.time = 1200, .bearing = 45, .x = 1000, .y = 1000}) + "\n" +
                     testing::text({.time = 1205, .bearing = 315, .x = 2000, .y = 1000}) + "\n");
    folder.write("loc.dat", OLD_LOCATIONS);
    support::FailingDisk disk("append " + std::string(c.append) + "\ninput " +
                              folder.path("obs.dat") + "\noutput " + folder.path("loc.dat") +
                              "\nconsecutive\n\nreturn\n");
    disk.failing.fail(c.operation, c.nth, ENOSPC);
    TriangulationMenu menu;
    records::PointTable points;
    TRICTL(disk.context, 8, records::observation_format(), 10, points, menu);
    const std::string& screen = disk.screen.text();
    EXPECT_NE(screen.find("(TRICTL) -- WRITING " + folder.path("loc.dat") +
                          " FAILED: No space left on device.\n(TRICTL) -- NOTHING OF THIS RUN IS "
                          "IN THE FILE; IT HOLDS WHAT IT HELD BEFORE."),
              std::string::npos)
        << screen;
    EXPECT_EQ(folder.read("loc.dat"), OLD_LOCATIONS);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"loc.dat", "obs.dat"}));
  }
}

}  // namespace
}  // namespace quorvex::triangulation
