#include "io/units.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io/edit.hpp"
#include "io/posix_file_system.hpp"
#include "support/failing_file_system.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::io {
namespace {

namespace fs = std::filesystem;

class UnitsTest : public ::testing::Test {
 protected:
  support::ScratchFolder folder;
  ScriptedInput keyboard{"first\nsecond\r\n"};
  CapturedOutput screen;
  Console console{keyboard, screen};
  Units units{console};
};

TEST_F(UnitsTest, MissingFileIsCreatedEmpty) {
  ASSERT_EQ(units.open(9, folder.path("new.dat")), 0);
  std::string record;
  EXPECT_LT(units.read(9, record), 0);
  EXPECT_TRUE(folder.exists("new.dat"));
}

TEST_F(UnitsTest, ReadsRecordsDroppingCarriageReturns) {
  folder.write("obs.dat", "one\r\ntwo\nlast without end");
  ASSERT_EQ(units.open(8, folder.path("obs.dat")), 0);
  std::string record;
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, "one");
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, "two");
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, "last without end");
  EXPECT_EQ(units.read(8, record), END_OF_FILE);
  EXPECT_EQ(units.rewind(8), 0);
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, "one");
}

TEST_F(UnitsTest, OverlongLinesAreCutAndTheRestSkipped) {
  // Three megabytes without a line end, then a line that is one byte too long because of its
  // carriage return: both come back as RECORD_LIMIT bytes, and the records after them are whole.
  folder.write("long.dat", std::string(3'000'000, 'x') + "\nnext\r\n" +
                               std::string(RECORD_LIMIT, 'y') + "\r\nlast");
  ASSERT_EQ(units.open(8, folder.path("long.dat")), 0);
  std::string record;
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, std::string(RECORD_LIMIT, 'x'));
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, "next");
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, std::string(RECORD_LIMIT, 'y'));
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, "last");
  EXPECT_EQ(units.read(8, record), END_OF_FILE);
}

TEST_F(UnitsTest, FirstWriteAfterOpenOrRewindCutsTheFile) {
  folder.write("loc.dat", "old 1\nold 2\nold 3\n");
  ASSERT_EQ(units.open(10, folder.path("loc.dat")), 0);
  EXPECT_EQ(folder.read("loc.dat"), "old 1\nold 2\nold 3\n");  // opening keeps it
  ASSERT_EQ(units.write(10, "new 1"), 0);
  ASSERT_EQ(units.write(10, "new 2"), 0);
  EXPECT_EQ(units.endfile(10), 0);
  EXPECT_EQ(units.rewind(10), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("loc.dat"), "new 1\nnew 2\n");
}

TEST_F(UnitsTest, AppendKeepsTheRecordsAndAddsAfterThem) {
  folder.write("loc.dat", "old 1\nold 2\n");
  ASSERT_EQ(units.open(10, folder.path("loc.dat"), true), 0);
  ASSERT_EQ(units.write(10, "new"), 0);
  EXPECT_EQ(units.endfile(10), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("loc.dat"), "old 1\nold 2\nnew\n");
}

TEST_F(UnitsTest, RecordWrittenAfterAnUnendedLastLineStartsALineOfItsOwn) {
  folder.write("loc.dat", "old 1\nold 2");  // an editor left the last line without its end
  ASSERT_EQ(units.open(10, folder.path("loc.dat"), true), 0);
  ASSERT_EQ(units.write(10, "new 1"), 0);
  ASSERT_EQ(units.write(10, "new 2"), 0);
  units.close(10);
  EXPECT_EQ(folder.read("loc.dat"), "old 1\nold 2\nnew 1\nnew 2\n");

  folder.write("obs.dat", "a\nb");
  ASSERT_EQ(units.open(9, folder.path("obs.dat")), 0);
  std::string record;
  ASSERT_EQ(units.read(9, record), 0);
  ASSERT_EQ(units.read(9, record), 0);
  ASSERT_EQ(units.write(9, "c"), 0);
  units.close(9);
  EXPECT_EQ(folder.read("obs.dat"), "a\nb\nc\n");
}

TEST_F(UnitsTest, WriteAfterReadingReplacesTheRest) {
  folder.write("f.dat", "a\nb\nc\n");
  ASSERT_EQ(units.open(9, folder.path("f.dat")), 0);
  std::string record;
  units.read(9, record);
  units.write(9, "X");
  units.close(9);
  EXPECT_EQ(folder.read("f.dat"), "a\nX\n");
}

TEST_F(UnitsTest, NamesAreFoundBlindToCase) {
  folder.make_folder("Field");
  folder.write("Field/obs.dat", "record\n");
  ASSERT_EQ(units.open(8, folder.path("FIELD/OBS.DAT")), 0);
  std::string record;
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, "record");
  EXPECT_EQ(units.path(8), folder.path("Field/obs.dat"));
  EXPECT_FALSE(folder.exists("FIELD"));
  // A name with no such file in any case is created as typed, in the folder found blind to
  // case; a folder that exists in no case is not made up.
  ASSERT_EQ(units.open(9, folder.path("Field/NEW.DAT")), 0);
  EXPECT_TRUE(folder.exists("Field/NEW.DAT"));
  ASSERT_EQ(units.open(10, folder.path("FIELD/LOC.DAT")), 0);
  EXPECT_EQ(units.path(10), folder.path("Field/LOC.DAT"));
  EXPECT_TRUE(folder.exists("Field/LOC.DAT"));
  EXPECT_FALSE(folder.exists("FIELD"));
  EXPECT_GT(units.open(10, folder.path("FIELDS/LOC.DAT")), 0);
}

TEST_F(UnitsTest, NamesThatCannotBeOpenedGiveTheSystemError) {
  folder.make_folder("folder");
  for (OpenMode mode : {OpenMode::in_place, OpenMode::append, OpenMode::replace}) {
    EXPECT_EQ(units.open(9, folder.path("folder"), mode), EISDIR);
    EXPECT_FALSE(units.connected(9));
    EXPECT_EQ(units.open(9, folder.path("no/such/folder/x.dat"), mode), ENOENT);
    EXPECT_FALSE(units.connected(9));
  }
}

TEST_F(UnitsTest, UnconnectedUnitsAreNeverWritten) {
  EXPECT_EQ(units.write(50, "PA;"), NOT_CONNECTED);
  std::string record;
  EXPECT_EQ(units.read(51, record), NOT_CONNECTED);
  EXPECT_EQ(units.flush(50), 0);
  EXPECT_EQ(units.close(50), 0);
}

// Units used in turn, closed and connected again: each call reaches the file its unit holds now.
TEST_F(UnitsTest, AUnitClosedAndConnectedAgainReachesItsNewFile) {
  folder.write("in.dat", "one\ntwo\n");
  ASSERT_EQ(units.open(8, folder.path("a.dat"), OpenMode::replace), 0);
  ASSERT_EQ(units.open(9, folder.path("in.dat")), 0);
  std::string record;
  ASSERT_EQ(units.write(8, "A1"), 0);
  ASSERT_EQ(units.read(9, record), 0);
  ASSERT_EQ(units.write(8, "A2"), 0);
  ASSERT_EQ(units.close(8), 0);
  EXPECT_EQ(units.write(8, "lost"), NOT_CONNECTED);
  ASSERT_EQ(units.open(8, folder.path("b.dat"), OpenMode::replace), 0);
  ASSERT_EQ(units.write(8, "B1"), 0);
  ASSERT_EQ(units.close(9), 0);
  EXPECT_EQ(units.read(9, record), NOT_CONNECTED);
  ASSERT_EQ(units.close(8), 0);
  EXPECT_EQ(folder.read("a.dat"), "A1\nA2\n");
  EXPECT_EQ(folder.read("b.dat"), "B1\n");
}

TEST_F(UnitsTest, KeyboardAndScreenAreTheConsole) {
  std::string line;
  ASSERT_EQ(units.read(KEYBOARD, line), 0);
  EXPECT_EQ(line, "first" + std::string(75, ' '));
  ASSERT_EQ(units.read(KEYBOARD, line), 0);
  EXPECT_EQ(line, "second" + std::string(74, ' '));
  EXPECT_LT(units.read(KEYBOARD, line), 0);
  units.write(SCREEN, " PROMPT ");
  EXPECT_EQ(screen.text(), "first\nsecond\nPROMPT ");
}

TEST_F(UnitsTest, SameFileComparesFilesNotNames) {
  folder.write("obs.dat", "A\n");
  folder.write("other.dat", "A\n");
  folder.make_folder("sub");
  fs::create_hard_link(folder.path("obs.dat"), folder.path("hard.dat"));
  fs::create_symlink("obs.dat", folder.path("soft.dat"));
  ASSERT_EQ(units.open(8, folder.path("obs.dat")), 0);
  ASSERT_EQ(units.open(9, folder.path("HARD.DAT")), 0);
  ASSERT_EQ(units.open(10, folder.path("other.dat")), 0);
  EXPECT_TRUE(units.same_file(8, 9));
  EXPECT_FALSE(units.same_file(8, 10));
  EXPECT_FALSE(units.same_file(8, 50));        // not connected
  EXPECT_FALSE(units.same_file(8, KEYBOARD));  // the console is no file
  EXPECT_TRUE(units.same_file(8, folder.path("SOFT.DAT")));
  EXPECT_TRUE(units.same_file(10, folder.path() + "/./sub/../other.dat"));
  EXPECT_FALSE(units.same_file(8, folder.path("missing.dat")));
  EXPECT_FALSE(folder.exists("missing.dat"));  // asking creates nothing
  EXPECT_TRUE(units.same_file(folder.path("soft.dat"), folder.path("OBS.dat")));

  // A replace unit is its target until a commit puts a new file in its place; the unit that
  // read the old file still holds the old one (here still named hard.dat).
  ASSERT_EQ(units.open(50, folder.path("obs.dat"), OpenMode::replace), 0);
  EXPECT_TRUE(units.same_file(8, 50));
  ASSERT_EQ(units.write(50, "B"), 0);
  ASSERT_EQ(units.commit(50), 0);
  EXPECT_TRUE(units.same_file(50, folder.path("obs.dat")));
  EXPECT_FALSE(units.same_file(8, 50));
  EXPECT_TRUE(units.same_file(8, folder.path("hard.dat")));
}

// Outputs on a file system that fails where a test says, in front of the real one.
class OutputTest : public ::testing::Test {
 protected:
  static constexpr const char* OLD = "old 1\nold 2\nold 3\n";

  void SetUp() override { folder.write("LOC.DAT", OLD); }

  // Record k of a location file: 80 columns.
  static std::string record(int k) { return fit("   LOCATION " + std::to_string(k), 80); }
  static std::string records(int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) text += record(k) + "\n";
    return text;
  }

  support::ScratchFolder folder;
  ScriptedInput keyboard{""};
  CapturedOutput screen;
  Console console{keyboard, screen};
  PosixFileSystem disk;
  FailingFileSystem failing{disk};
  Units units{console, failing};
};

TEST_F(OutputTest, ReplaceLeavesExactlyTheNewRecordsWithTheTargetsPermissions) {
  ::chmod(folder.path("LOC.DAT").c_str(), 0640);
  ASSERT_EQ(units.open(10, folder.path("loc.dat"), OpenMode::replace), 0);
  for (int k = 1; k <= 5; ++k) ASSERT_EQ(units.write(10, record(k)), 0);
  ASSERT_EQ(units.flush(10), 0);
  // While the run writes, the target is as it was and the records are in a file beside it.
  EXPECT_EQ(folder.read("LOC.DAT"), OLD);
  const std::vector<std::string> names = folder.names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].rfind(".LOC.DAT.", 0), 0u) << names[0];
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), records(1, 5));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"LOC.DAT"});
  struct stat info;
  ASSERT_EQ(::stat(folder.path("LOC.DAT").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(OutputTest, ReplaceThroughALinkReplacesTheFileItLeadsTo) {
  folder.make_folder("data");
  folder.write("data/real.loc", OLD);
  fs::create_symlink("data/real.loc", folder.path("link.loc"));
  ASSERT_EQ(units.open(10, folder.path("link.loc"), OpenMode::replace), 0);
  ASSERT_EQ(units.write(10, record(1)), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_TRUE(fs::is_symlink(folder.path("link.loc")));
  EXPECT_EQ(folder.read("data/real.loc"), records(1, 1));
  EXPECT_EQ(folder.names("data"), std::vector<std::string>{"real.loc"});
}

TEST_F(OutputTest, ReplaceChangesTheTargetOnlyWhenWritten) {
  // A missing target is there, empty, as soon as it is connected.
  ASSERT_EQ(units.open(10, folder.path("NEW.DAT"), OpenMode::replace), 0);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"LOC.DAT", "NEW.DAT"}));
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("NEW.DAT"), "");
  // Connected and closed (a menu that connects its output again before a run): unchanged.
  ASSERT_EQ(units.open(10, folder.path("LOC.DAT"), OpenMode::replace), 0);
  EXPECT_EQ(units.rewind(10), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), OLD);
  // An end-file with no record before it makes the new file empty.
  ASSERT_EQ(units.open(10, folder.path("LOC.DAT"), OpenMode::replace), 0);
  EXPECT_EQ(units.endfile(10), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), "");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"LOC.DAT", "NEW.DAT"}));
}

TEST_F(OutputTest, SortOntoItsOwnInputReadsTheOldRecordsWhileWriting) {
  folder.write("obs.dat", "C\nA\nB\n");
  ASSERT_EQ(units.open(9, folder.path("obs.dat")), 0);
  ASSERT_EQ(units.open(10, folder.path("OBS.DAT"), OpenMode::replace), 0);
  ASSERT_TRUE(units.same_file(9, 10));
  std::vector<std::string> store;
  for (std::string line; units.read(9, line) == 0;) store.push_back(line);
  std::sort(store.begin(), store.end());
  for (const std::string& line : store) ASSERT_EQ(units.write(10, line), 0);
  std::string line;
  ASSERT_EQ(units.read(10, line), 0);
  EXPECT_EQ(line, "C");  // the old first record: the written ones are not there yet
  EXPECT_EQ(units.close(9), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("obs.dat"), "A\nB\nC\n");
}

TEST_F(OutputTest, RewindCommitsAPassAndAbandonDropsOne) {
  ASSERT_EQ(units.open(10, folder.path("LOC.DAT"), OpenMode::replace), 0);
  ASSERT_EQ(units.write(10, "A"), 0);
  ASSERT_EQ(units.write(10, "B"), 0);
  ASSERT_EQ(units.endfile(10), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), OLD);
  ASSERT_EQ(units.rewind(10), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), "A\nB\n");
  std::string line;
  ASSERT_EQ(units.read(10, line), 0);
  EXPECT_EQ(line, "A");  // the unit reads the new file from its start
  ASSERT_EQ(units.write(10, "C"), 0);
  ASSERT_EQ(units.abandon(10), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), "A\nB\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"LOC.DAT"});
}

// A run writes five records to a replace unit and ends it as TRICTL does (end-file, rewind,
// close) or as SORT does (close alone), while one call of the file system fails.
struct ReplaceFailure {
  const char* name;
  Operation operation;
  int nth;  // counted from the open
  int error;
  bool torn;
  bool end_file;         // end-file and rewind before the close
  const char* reported;  // the first call that returns the error
  bool new_file;         // the new records are in place (else the old file is)
};

void PrintTo(const ReplaceFailure& c, std::ostream* out) {
  *out << c.name;
}

class ReplaceFailureTest : public OutputTest,
                           public ::testing::WithParamInterface<ReplaceFailure> {};

TEST_P(ReplaceFailureTest, LeavesTheOldFileOrTheWholeNewOneAndTellsTheCaller) {
  const ReplaceFailure& c = GetParam();
  ASSERT_EQ(units.open(10, folder.path("LOC.DAT"), OpenMode::replace), 0);
  if (c.torn) {
    failing.fail_torn(c.operation, c.nth, c.error);
  } else {
    failing.fail(c.operation, c.nth, c.error);
  }
  std::vector<std::pair<std::string, int>> calls;
  auto call = [&](const std::string& name, int status) {
    // A failure takes the temporary away at once, not only at the close.
    if (status != 0 && calls.back().second == 0 && !c.new_file) {
      EXPECT_EQ(folder.names(), std::vector<std::string>{"LOC.DAT"}) << name;
    }
    calls.emplace_back(name, status);
  };
  calls.emplace_back("open", 0);
  for (int k = 1; k <= 5; ++k) call("write " + std::to_string(k), units.write(10, record(k)));
  if (c.end_file) {
    call("endfile", units.endfile(10));
    call("rewind", units.rewind(10));
  }
  call("close", units.close(10));

  // Every call up to the failing one is good; it and every one after it give the error.
  bool failed = false;
  for (const auto& [call, status] : calls) {
    failed = failed || call == c.reported;
    EXPECT_EQ(status, failed ? c.error : 0) << call;
  }
  EXPECT_TRUE(failed) << "no call named " << c.reported;
  EXPECT_EQ(folder.read("LOC.DAT"), c.new_file ? records(1, 5) : OLD);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"LOC.DAT"});
}

INSTANTIATE_TEST_SUITE_P(
    Replace, ReplaceFailureTest,
    ::testing::Values(
        ReplaceFailure{"DiskFullAtTheThirdRecord", Operation::write, 3, ENOSPC, true, true,
                       "write 3", false},
        ReplaceFailure{"NoRoomForTheTemporary", Operation::create, 1, ENOSPC, false, true,
                       "write 1", false},
        ReplaceFailure{"DiskFullAtTheLastBufferAtEndFile", Operation::flush, 1, ENOSPC, true, true,
                       "endfile", false},
        ReplaceFailure{"DiskFullAtTheLastBufferAtClose", Operation::flush, 1, ENOSPC, true, false,
                       "close", false},
        ReplaceFailure{"FsyncFails", Operation::sync, 1, EIO, false, true, "rewind", false},
        ReplaceFailure{"RenameFails", Operation::rename, 1, EACCES, false, false, "close", false},
        // The worst cases: the system did the work and still reported a failure.
        ReplaceFailure{"RenameDoneButReportedFailed", Operation::rename, 1, EIO, true, true,
                       "rewind", true},
        ReplaceFailure{"CloseOfTheNewFileFails", Operation::close, 2, EIO, false, true, "close",
                       true}),
    [](const ::testing::TestParamInfo<ReplaceFailure>& info) { return info.param.name; });

// A plot file: the target changes only at a commit, each commit puts everything committed so far
// and the new records in place, and a pass that is not committed is dropped.
TEST_F(OutputTest, CommitOnlyPutsEveryCommittedPassInPlaceAndNothingElse) {
  ::chmod(folder.path("LOC.DAT").c_str(), 0600);
  ASSERT_EQ(units.open(50, folder.path("loc.dat"), OpenMode::commit_only), 0);
  ASSERT_EQ(units.write(50, record(1)), 0);  // the set-up of the output
  ASSERT_EQ(units.keep(50), 0);
  ASSERT_EQ(units.write(50, record(2)), 0);  // a plot refused halfway
  ASSERT_EQ(units.abandon(50), 0);
  // Rewind and end-file put nothing in place either.
  ASSERT_EQ(units.endfile(50), 0);
  ASSERT_EQ(units.rewind(50), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), OLD);
  ASSERT_EQ(units.write(50, record(3)), 0);
  ASSERT_EQ(units.commit(50), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), record(1) + "\n" + record(3) + "\n");
  ASSERT_EQ(units.write(50, record(4)), 0);
  ASSERT_EQ(units.abandon(50), 0);  // back to what the commit put in place
  ASSERT_EQ(units.write(50, record(5)), 0);
  ASSERT_EQ(units.commit(50), 0);
  ASSERT_EQ(units.write(50, record(6)), 0);  // never committed
  EXPECT_EQ(units.close(50), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), record(1) + "\n" + record(3) + "\n" + record(5) + "\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"LOC.DAT"});
  struct stat info;
  ASSERT_EQ(::stat(folder.path("LOC.DAT").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(OutputTest, CommitOnlyFailuresKeepTheLastWholeFile) {
  for (Operation operation :
       {Operation::write, Operation::create, Operation::sync, Operation::rename, Operation::read}) {
    folder.write("LOC.DAT", OLD);
    ASSERT_EQ(units.open(50, folder.path("LOC.DAT"), OpenMode::commit_only), 0);
    ASSERT_EQ(units.write(50, record(1)), 0);
    ASSERT_EQ(units.commit(50), 0);
    // The second pass copies the first (a read), then adds a record.
    failing.fail(operation, 1, EIO);
    const int written = units.write(50, record(2));
    const int committed = units.commit(50);
    EXPECT_TRUE(written == EIO || committed == EIO) << int(operation);
    EXPECT_EQ(units.close(50), EIO) << int(operation);
    EXPECT_EQ(folder.read("LOC.DAT"), records(1, 1)) << int(operation);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"LOC.DAT"}) << int(operation);
  }
}

TEST_F(OutputTest, APlotFileThatAnotherOutputWritesIsRefusedInEitherOrder) {
  folder.write("k.res", OLD);
  // Another unit writes the file first (under another spelling): the plot file is refused at open,
  // also once that unit is closed.
  ASSERT_EQ(units.open(10, folder.path("K.RES"), OpenMode::replace), 0);
  EXPECT_EQ(units.open(50, folder.path("./k.res"), OpenMode::commit_only),
            WRITTEN_BY_ANOTHER_OUTPUT);
  ASSERT_EQ(units.write(10, record(1)), 0);
  ASSERT_EQ(units.close(10), 0);
  EXPECT_EQ(units.open(50, folder.path("k.res"), OpenMode::commit_only), WRITTEN_BY_ANOTHER_OUTPUT);
  EXPECT_EQ(folder.read("k.res"), records(1, 1));

  // The plot file first, with a plot committed; then another unit opens it for writing: the plot
  // file fails for good and nothing of it is renamed over the other unit's records.
  ASSERT_EQ(units.open(50, folder.path("LOC.DAT"), OpenMode::commit_only), 0);
  ASSERT_EQ(units.write(50, record(7)), 0);
  ASSERT_EQ(units.commit(50), 0);
  ASSERT_EQ(units.write(50, record(8)), 0);
  ASSERT_EQ(units.open(10, folder.path("loc.dat"), OpenMode::append), 0);
  ASSERT_EQ(units.write(10, record(9)), 0);
  ASSERT_EQ(units.close(10), 0);
  EXPECT_EQ(units.commit(50), WRITTEN_BY_ANOTHER_OUTPUT);
  EXPECT_EQ(units.abandon(50), 0);
  EXPECT_EQ(units.write(50, record(8)), WRITTEN_BY_ANOTHER_OUTPUT);
  units.close(50);
  EXPECT_EQ(folder.read("LOC.DAT"), records(7, 7) + records(9, 9));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"LOC.DAT", "k.res"}));
}

TEST_F(OutputTest, APlotFileReplacedFromOutsideIsNotWrittenOver) {
  ASSERT_EQ(units.open(50, folder.path("LOC.DAT"), OpenMode::commit_only), 0);
  ASSERT_EQ(units.write(50, record(1)), 0);
  folder.write("other", "put in place by another program\n");
  fs::rename(folder.path("other"), folder.path("LOC.DAT"));
  EXPECT_EQ(units.commit(50), REPLACED_SINCE_NAMED);
  units.close(50);
  EXPECT_EQ(folder.read("LOC.DAT"), "put in place by another program\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"LOC.DAT"});
}

TEST_F(OutputTest, AbandonKeepsTheOldFile) {
  ASSERT_EQ(units.open(10, folder.path("LOC.DAT"), OpenMode::replace), 0);
  ASSERT_EQ(units.write(10, record(1)), 0);
  ASSERT_EQ(units.flush(10), 0);
  ASSERT_EQ(units.abandon(10), 0);
  EXPECT_EQ(units.rewind(10), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), OLD);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"LOC.DAT"});
}

TEST_F(OutputTest, AppendFlushPutsEachRunInTheFileAndAFailedRunTakesNothing) {
  ASSERT_EQ(units.open(10, folder.path("LOC.DAT"), OpenMode::append), 0);
  ASSERT_EQ(units.write(10, "run 2"), 0);
  ASSERT_EQ(units.flush(10), 0);
  // The run is in the file while the menu waits: a hangup now loses nothing.
  EXPECT_EQ(folder.read("LOC.DAT"), std::string(OLD) + "run 2\n");

  ASSERT_EQ(units.write(10, "run 3 a"), 0);
  ASSERT_EQ(units.write(10, "run 3 b"), 0);
  failing.fail_torn(Operation::flush, 1, ENOSPC);
  EXPECT_EQ(units.flush(10), ENOSPC);
  EXPECT_EQ(folder.read("LOC.DAT"), std::string(OLD) + "run 2\n");
  EXPECT_EQ(units.write(10, "run 3 c"), ENOSPC);  // nothing more after a failure

  // The caller gave its message and goes on with the next run.
  ASSERT_EQ(units.abandon(10), 0);
  ASSERT_EQ(units.write(10, "run 4"), 0);
  EXPECT_EQ(units.close(10), 0);
  EXPECT_EQ(folder.read("LOC.DAT"), std::string(OLD) + "run 2\nrun 4\n");
}

TEST_F(OutputTest, InPlaceFailureCutsBackToWholeRecords) {
  ASSERT_EQ(units.open(10, folder.path("LOC.DAT")), 0);
  std::string line;
  ASSERT_EQ(units.read(10, line), 0);
  ASSERT_EQ(units.write(10, record(1)), 0);
  failing.fail_torn(Operation::write, 1, ENOSPC);
  EXPECT_EQ(units.write(10, record(2)), ENOSPC);
  EXPECT_EQ(units.endfile(10), ENOSPC);
  EXPECT_EQ(units.rewind(10), ENOSPC);
  EXPECT_EQ(units.close(10), ENOSPC);
  EXPECT_EQ(folder.read("LOC.DAT"), "old 1\n");
}

TEST_F(OutputTest, AReadOnlyFileSystemRefusesOutputsAndLetsInputsBeRead) {
  failing.fail(Operation::open, 1, EROFS);
  ASSERT_EQ(units.open(9, folder.path("LOC.DAT")), 0);
  std::string line;
  ASSERT_EQ(units.read(9, line), 0);
  EXPECT_EQ(units.write(9, "X"), EROFS);
  EXPECT_EQ(units.close(9), 0);
  for (OpenMode mode : {OpenMode::append, OpenMode::replace}) {
    failing.fail(Operation::open, 1, EROFS);
    EXPECT_EQ(units.open(10, folder.path("LOC.DAT"), mode), EROFS);
    EXPECT_FALSE(units.connected(10));
  }
  EXPECT_EQ(folder.read("LOC.DAT"), OLD);
}

TEST_F(OutputTest, AFullDeviceIsReportedAtTheFlush) {
  for (OpenMode mode : {OpenMode::in_place, OpenMode::append, OpenMode::replace}) {
    ASSERT_EQ(units.open(50, "/dev/full", mode), 0);
    EXPECT_EQ(units.write(50, record(1)), 0);  // held in the buffer
    EXPECT_EQ(units.flush(50), ENOSPC);
    EXPECT_EQ(units.write(50, record(2)), ENOSPC);
    EXPECT_EQ(units.close(50), ENOSPC);
  }
  ASSERT_EQ(units.open(50, "/dev/full", OpenMode::replace), 0);
  EXPECT_EQ(units.write(50, record(1)), 0);
  EXPECT_EQ(units.close(50), ENOSPC);
  ASSERT_EQ(units.open(50, "/dev/null", OpenMode::replace), 0);
  EXPECT_EQ(units.write(50, record(1)), 0);
  EXPECT_EQ(units.endfile(50), 0);
  EXPECT_EQ(units.close(50), 0);
}

// The real disk, filled by a limit on the size of a file (ulimit -f) half way through the
// 405th record, with SIGXFSZ ignored so that the write fails with EFBIG instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(OutputTest, ARealDiskThatFillsAtRecord405) {
  const std::string old_records = records(1, 10);
  folder.write("APPEND.DAT", old_records);
  {
    FileSizeLimit limit(404 * 81 + 40);
    ASSERT_EQ(units.open(10, folder.path("LOC.DAT"), OpenMode::replace), 0);
    ASSERT_EQ(units.open(9, folder.path("APPEND.DAT"), OpenMode::append), 0);
    for (int k = 1; k <= 405; ++k) {
      ASSERT_EQ(units.write(10, record(k)), 0);
      ASSERT_EQ(units.write(9, record(k)), 0);
    }
    EXPECT_EQ(units.close(10), EFBIG);
    EXPECT_EQ(units.close(9), EFBIG);
  }
  EXPECT_EQ(folder.read("LOC.DAT"), OLD);
  EXPECT_EQ(folder.read("APPEND.DAT"), old_records);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"APPEND.DAT", "LOC.DAT"}));
}

// Runs `check` as a user who owns none of the test's files, so that permissions are obeyed even
// when the tests run as root: in a child process that gives up root; directly otherwise.
std::string as_another_user(const std::function<std::string()>& check) {
  if (::geteuid() != 0) return check();
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const std::string result =
        ::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : std::string("no setuid");
    [[maybe_unused]] ssize_t written = ::write(channel[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[512];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, std::size_t(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

TEST_F(UnitsTest, OutputsThatCannotBeWrittenAreRefusedAtOpenWithTheSystemsError) {
  folder.write("readonly.dat", "kept\n");
  folder.make_folder("locked");
  folder.write("locked/inside.dat", "kept\n");
  ::chmod(folder.path().c_str(), 0755);
  ::chmod(folder.path("readonly.dat").c_str(), 0444);
  ::chmod(folder.path("locked/inside.dat").c_str(), 0666);
  ::chmod(folder.path("locked").c_str(), 0555);

  const std::string result = as_another_user([&] {
    ScriptedInput no_keys{""};
    CapturedOutput no_screen;
    Console quiet{no_keys, no_screen};
    Units table{quiet};
    std::string said;
    auto open = [&](const std::string& name, OpenMode mode) {
      said += name + ":" + std::to_string(table.open(9, folder.path(name), mode)) + " ";
    };
    // An input that may only be read is read; writing it gives the reason.
    open("readonly.dat", OpenMode::in_place);
    std::string line;
    said += std::to_string(table.read(9, line)) + line + " ";
    said += std::to_string(table.write(9, "X")) + " " + std::to_string(table.endfile(9)) + "\n";
    for (OpenMode mode : {OpenMode::append, OpenMode::replace}) open("readonly.dat", mode);
    said += "\n";
    // A new file where none may be made: the real reason, not "no such file".
    for (OpenMode mode : {OpenMode::in_place, OpenMode::append, OpenMode::replace}) {
      open("locked/new.dat", mode);
    }
    said += "\n";
    // A file that may be written, in a folder where no temporary may be made beside it.
    open("locked/inside.dat", OpenMode::replace);
    table.close(9);
    return said;
  });
  const std::string denied = std::to_string(EACCES);
  EXPECT_EQ(result, "readonly.dat:0 0kept " + denied + " " + denied + "\n" +
                        "readonly.dat:" + denied + " readonly.dat:" + denied + " \n" +
                        "locked/new.dat:" + denied + " locked/new.dat:" + denied +
                        " locked/new.dat:" + denied + " \n" + "locked/inside.dat:" + denied + " ");
  EXPECT_EQ(folder.read("readonly.dat"), "kept\n");
  EXPECT_EQ(folder.names("locked"), std::vector<std::string>{"inside.dat"});
  EXPECT_EQ(folder.read("locked/inside.dat"), "kept\n");
}

// A device opened by its caller: every write the unit table makes is kept as it was made, and
// reads give `input`.
class DeviceFile : public File {
 public:
  DeviceFile(std::vector<std::string>& writes, bool& closed, int info_status = 0)
      : writes_(writes), closed_(closed), info_status_(info_status) {}
  int read(char* buffer, std::size_t size, std::size_t& got) override {
    got = std::min(size, input.size());
    std::copy_n(input.data(), got, buffer);
    input.erase(0, got);
    return 0;
  }
  int write(std::string_view bytes) override {
    writes_.emplace_back(bytes);
    return 0;
  }
  int flush() override { return 0; }
  int seek(int64_t) override { return ESPIPE; }
  int truncate(int64_t) override { return EINVAL; }
  int sync() override { return 0; }
  int info(FileInfo& info) override {
    info = FileInfo{};
    return info_status_;
  }
  int close() override {
    closed_ = true;
    return 0;
  }
  std::string input = "reply\r\n";

 private:
  std::vector<std::string>& writes_;
  bool& closed_;
  int info_status_;
};

TEST_F(UnitsTest, AttachedDeviceGetsEachRecordAsItIsWritten) {
  std::vector<std::string> writes;
  bool closed = false;
  ASSERT_EQ(units.attach(50, "COM1", std::make_unique<DeviceFile>(writes, closed)), 0);
  EXPECT_EQ(units.path(50), "COM1");
  EXPECT_EQ(units.write(50, "PU;"), 0);
  // No flush: the record has reached the device, whole, in one write.
  EXPECT_EQ(writes, std::vector<std::string>{"PU;\n"});
  EXPECT_EQ(units.write(50, "PD1,2;"), 0);
  EXPECT_EQ(writes, (std::vector<std::string>{"PU;\n", "PD1,2;\n"}));
  std::string record;
  EXPECT_EQ(units.read(50, record), 0);
  EXPECT_EQ(record, "reply");
  EXPECT_EQ(units.close(50), 0);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(units.connected(50));

  // A device that cannot tell what it is stays unconnected, and is closed.
  closed = false;
  EXPECT_EQ(units.attach(50, "COM1", std::make_unique<DeviceFile>(writes, closed, EIO)), EIO);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(units.connected(50));
}

TEST_F(UnitsTest, AttachedRegularFileIsWrittenAfresh) {
  folder.write("plot.hgl", "old records\nmore\n");
  std::unique_ptr<File> file;
  PosixFileSystem disk;
  ASSERT_EQ(disk.open(folder.path("plot.hgl"), Access::read_write, file), 0);
  ASSERT_EQ(units.attach(50, "LPT1", std::move(file)), 0);
  EXPECT_EQ(units.write(50, "IN;"), 0);
  EXPECT_EQ(units.close(50), 0);
  EXPECT_EQ(folder.read("plot.hgl"), "IN;\n");
}

}  // namespace
}  // namespace quorvex::io
