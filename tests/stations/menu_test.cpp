#include "stations/menu.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/failing_disk.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::stations {
namespace {

const std::string OBSERVATIONS = "A 12 S00001 1435 275  5 12 88\nA 12 S00001 1440 280  5 12 88\n";
const std::string STATIONS = "S00001      1000.0    2000.0\n";
const std::string OLD_EDIT = "an older edit\n";

// The edited records take the place of the output only when all of them are on the disk.
TEST(StationsOnAFailingDisk, TheOutputIsAsItWasAndTheConsoleSaysWhy) {
  for (auto [operation, nth] : {std::pair{io::Operation::write, 2}, {io::Operation::flush, 1},
                                {io::Operation::rename, 1}}) {
    SCOPED_TRACE(int(operation));
    support::ScratchFolder folder;
    folder.write("obs.dat", OBSERVATIONS);
    folder.write("stations.dat", STATIONS);
    folder.write("edited.dat", OLD_EDIT);
    support::FailingDisk disk(folder.path("obs.dat") + "\n" + folder.path("stations.dat") + "\n" +
                              folder.path("edited.dat") + "\n\n");
    disk.failing.fail(operation, nth, ENOSPC);
    STXCTL(disk.context, 8, 9, 10);
    const std::string& screen = disk.screen.text();
    EXPECT_NE(screen.find("(STXCTL) -- WRITING " + folder.path("edited.dat") +
                          " FAILED: No space left on device.\n(STXCTL) -- THE EDITED RECORDS ARE "
                          "NOT WRITTEN; THE FILE IS AS IT WAS."),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("STATION X,Y ROUTINE HAS ENDED."), std::string::npos);
    EXPECT_EQ(folder.read("edited.dat"), OLD_EDIT);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"edited.dat", "obs.dat", "stations.dat"}));
  }
}

}  // namespace
}  // namespace quorvex::stations
