#include "io/units.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorvex::io {
namespace {

namespace fs = std::filesystem;

class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorvex-units-XXXXXX";
    folder = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string path(const std::string& name) { return folder + "/" + name; }
  void make(const std::string& name, const std::string& text) {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string contents(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string folder;
  ScriptedInput keyboard{"first\nsecond\r\n"};
  CapturedOutput screen;
  Console console{keyboard, screen};
  Units units{console};
};

TEST_F(UnitsTest, MissingFileIsCreatedEmpty) {
  ASSERT_EQ(units.open(9, path("new.dat")), 0);
  std::string record;
  EXPECT_LT(units.read(9, record), 0);
  EXPECT_TRUE(fs::exists(path("new.dat")));
}

TEST_F(UnitsTest, ReadsRecordsDroppingCarriageReturns) {
  make("obs.dat", "one\r\ntwo\nlast without end");
  ASSERT_EQ(units.open(8, path("obs.dat")), 0);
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

TEST_F(UnitsTest, FirstWriteAfterOpenOrRewindCutsTheFile) {
  make("loc.dat", "old 1\nold 2\nold 3\n");
  ASSERT_EQ(units.open(10, path("loc.dat")), 0);
  EXPECT_EQ(contents("loc.dat"), "old 1\nold 2\nold 3\n");  // opening keeps it
  ASSERT_EQ(units.write(10, "new 1"), 0);
  ASSERT_EQ(units.write(10, "new 2"), 0);
  units.endfile(10);
  units.rewind(10);
  units.close(10);
  EXPECT_EQ(contents("loc.dat"), "new 1\nnew 2\n");
}

TEST_F(UnitsTest, AppendKeepsTheRecordsAndAddsAfterThem) {
  make("loc.dat", "old 1\nold 2\n");
  ASSERT_EQ(units.open(10, path("loc.dat"), true), 0);
  ASSERT_EQ(units.write(10, "new"), 0);
  units.endfile(10);
  units.close(10);
  EXPECT_EQ(contents("loc.dat"), "old 1\nold 2\nnew\n");
}

TEST_F(UnitsTest, RecordWrittenAfterAnUnendedLastLineStartsALineOfItsOwn) {
  make("loc.dat", "old 1\nold 2");  // an editor left the last line without its end
  ASSERT_EQ(units.open(10, path("loc.dat"), true), 0);
  ASSERT_EQ(units.write(10, "new 1"), 0);
  ASSERT_EQ(units.write(10, "new 2"), 0);
  units.close(10);
  EXPECT_EQ(contents("loc.dat"), "old 1\nold 2\nnew 1\nnew 2\n");

  make("obs.dat", "a\nb");
  ASSERT_EQ(units.open(9, path("obs.dat")), 0);
  std::string record;
  ASSERT_EQ(units.read(9, record), 0);
  ASSERT_EQ(units.read(9, record), 0);
  ASSERT_EQ(units.write(9, "c"), 0);
  units.close(9);
  EXPECT_EQ(contents("obs.dat"), "a\nb\nc\n");
}

TEST_F(UnitsTest, WriteAfterReadingReplacesTheRest) {
  make("f.dat", "a\nb\nc\n");
  ASSERT_EQ(units.open(9, path("f.dat")), 0);
  std::string record;
  units.read(9, record);
  units.write(9, "X");
  units.close(9);
  EXPECT_EQ(contents("f.dat"), "a\nX\n");
}

TEST_F(UnitsTest, NamesAreFoundBlindToCase) {
  fs::create_directory(path("Field"));
  make("Field/obs.dat", "record\n");
  ASSERT_EQ(units.open(8, path("FIELD/OBS.DAT")), 0);
  std::string record;
  ASSERT_EQ(units.read(8, record), 0);
  EXPECT_EQ(record, "record");
  EXPECT_EQ(units.path(8), path("Field/obs.dat"));
  EXPECT_FALSE(fs::exists(path("FIELD")));
  // A name with no such file in any case is created as typed, in the folder found blind to
  // case; a folder that exists in no case is not made up.
  ASSERT_EQ(units.open(9, path("Field/NEW.DAT")), 0);
  EXPECT_TRUE(fs::exists(path("Field/NEW.DAT")));
  ASSERT_EQ(units.open(10, path("FIELD/LOC.DAT")), 0);
  EXPECT_EQ(units.path(10), path("Field/LOC.DAT"));
  EXPECT_TRUE(fs::exists(path("Field/LOC.DAT")));
  EXPECT_FALSE(fs::exists(path("FIELD")));
  EXPECT_GT(units.open(10, path("FIELDS/LOC.DAT")), 0);
}

TEST_F(UnitsTest, NamesThatCannotBeOpenedGiveTheSystemError) {
  fs::create_directory(path("folder"));
  EXPECT_GT(units.open(9, path("folder")), 0);
  EXPECT_FALSE(units.connected(9));
  EXPECT_GT(units.open(9, path("no/such/folder/x.dat")), 0);
  EXPECT_FALSE(units.connected(9));
}

TEST_F(UnitsTest, UnconnectedUnitsAreNeverWritten) {
  EXPECT_EQ(units.write(50, "PA;"), NOT_CONNECTED);
  std::string record;
  EXPECT_EQ(units.read(51, record), NOT_CONNECTED);
  EXPECT_EQ(units.close(50), 0);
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

TEST(Console, CarriageControlStartsLinesBeforeTheText) {
  ScriptedInput keyboard{"reply\n"};
  CapturedOutput screen;
  Console console{keyboard, screen};
  console.write_record(" one");
  console.write_record("0two");
  console.write_record(" ");
  console.write_record("-three");
  console.write_record("+ more");
  console.write_record(" ASK: ");
  std::string line;
  console.read(line);
  console.write_record(" after");  // the typed line ended the line: no empty line
  console.write_record("0gap");
  console.end_line();
  EXPECT_EQ(screen.text(), "one\n\ntwo\n\n\n\nthree more\nASK: reply\nafter\n\ngap\n");
}

}  // namespace
}  // namespace quorvex::io
