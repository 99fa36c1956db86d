/*
 * Checks how FILEC connects a file name to a unit, where it finds a name when none is given, and
 * what it reports on failure. The fixture's connect builds a new keyboard, console and set of
 * units for each call, while the scratch folder and the captured screen last for the whole test,
 * so the messages of several calls add up. The last test keeps one set of units and passes the
 * typed name and a message string as well.
 */
#include "command/file_connection.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "io/edit.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::command {
namespace {

using NoShell = NoCommandInterpreter;

class FilecTest : public ::testing::Test {
 protected:
  // Connects `name` on `unit` with a keyboard that holds `typed`; returns IERR.
  int32_t connect(int32_t unit, std::string name, const std::string& typed = "",
                  std::vector<std::string> words = {}) {
    io::ScriptedInput keyboard{typed};
    io::Console console{keyboard, screen};
    io::Units units{console};
    NoShell shell;
    Context context{units, shell, std::move(words), 0};
    // A value that no test expects, so an IERR left unset shows up.
    int32_t IERR = -99;
    FILEC(context, unit, "OLD", name, io::SCREEN, IERR);
    // FILEC may replace a blank name. The copy and the connection state are taken here because
    // both locals are gone after the return.
    used_name = name;
    connected = units.connected(unit);
    return IERR;
  }

  support::ScratchFolder folder;
  std::string used_name;
  bool connected = false;
  io::CapturedOutput screen;
};

TEST_F(FilecTest, UnitOutOfRange) {
  // The units just outside the range at either end; 91 comes back and no file is made.
  EXPECT_EQ(connect(0, folder.path("a.dat")), 91);
  EXPECT_EQ(connect(100, folder.path("a.dat")), 91);
  EXPECT_EQ(screen.text(),
            "(FILEC)  -- UNIT NUMER   0 IS OUT OF RANGE 1-99"
            "(FILEC)  -- UNIT NUMER 100 IS OUT OF RANGE 1-99");
  EXPECT_FALSE(folder.exists("a.dat"));
}

TEST_F(FilecTest, MissingFileIsCreatedWhateverTheMode) {
  // The mode is OLD and the file is missing, yet it is made, and the trailing blanks are no part
  // of its name.
  EXPECT_EQ(connect(99, folder.path("new.dat") + "   "), 0);
  EXPECT_TRUE(connected);
  EXPECT_TRUE(folder.exists("new.dat"));
  EXPECT_EQ(screen.text(), "");
}

TEST_F(FilecTest, FailedOpenNamesTheCodeAndTheFile) {
  // A folder cannot be opened as a file. The code is left to the system, so the expected message
  // is built from the one returned.
  folder.make_folder("dir");
  std::string name = folder.path("dir");
  int32_t code = connect(9, name);
  EXPECT_GT(code, 0);
  EXPECT_FALSE(connected);
  EXPECT_EQ(screen.text(), "(FILEC) --  OPEN FOR UNIT  9 FAILED.  CODE=" +
                               io::format_integer(code, 4) + "  " + io::fit(name, 80));
}

TEST_F(FilecTest, BlankNameTakesTheNextCommandLineWord) {
  // The keyboard is empty, so a question would end in an error: 0 shows that the word was taken.
  std::vector<std::string> words = {folder.path("first.dat")};
  EXPECT_EQ(connect(9, "   ", "", words), 0);
  EXPECT_EQ(used_name, folder.path("first.dat"));
  EXPECT_TRUE(folder.exists("first.dat"));
}

TEST_F(FilecTest, BlankNameIsAskedForUntilOneIsTyped) {
  // An empty line and a line of blanks each bring the question back, so it stands on the screen
  // three times.
  EXPECT_EQ(connect(10, "", "\n   \n" + folder.path("typed.dat") + "\n"), 0);
  EXPECT_EQ(used_name, folder.path("typed.dat"));
  const std::string ask = "File name missing or blank - please enter file name\nUNIT 10? ";
  EXPECT_EQ(screen.text(), ask + "\n" + ask + "   \n" + ask + folder.path("typed.dat") + "\n");
}

TEST_F(FilecTest, EndOfInputAtTheNameQuestionFails) {
  EXPECT_NE(connect(10, "", ""), 0);
  EXPECT_FALSE(connected);
}

TEST(NotEstablished, FirstFifteenCharactersCount) {
  EXPECT_TRUE(is_not_established("NOT ESTABLISHED"));
  EXPECT_TRUE(is_not_established(io::fit("NOT ESTABLISHED", 80)));
  // Text after the fifteenth character is ignored, so this file name counts as not established
  // too.
  EXPECT_TRUE(is_not_established("NOT ESTABLISHED.DAT"));
  EXPECT_FALSE(is_not_established("NOT ESTABLISHE"));
  EXPECT_FALSE(is_not_established("OBS.DAT"));
}

// A menu upper-cases what is typed: a missing file is created under the name as typed, an
// existing one is found whatever the case typed, and the messages name the file as shown.
TEST_F(FilecTest, NamesAsTypedBesideTheUpperCasedOnes) {
  io::ScriptedInput keyboard{""};
  io::Console console{keyboard, screen};
  io::Units units{console};
  NoShell shell;
  Context context{units, shell, {}};
  folder.write("obs.dat", "record\n");
  struct Case {
    std::string shown, typed, file;
  };
  const Case cases[] = {{"LOC.DAT", "loc.dat", "loc.dat"}, {"OBS.DAT", "OBS.DAT", "obs.dat"}};
  for (const Case& c : cases) {
    // `message` starts as "old", so finding it empty proves that a success clears it. Unit 8 is
    // connected again without a close in between.
    std::string shown = folder.path(c.shown), typed = folder.path(c.typed), message = "old";
    int32_t IERR = -99;
    FILEC(context, 8, "OLD", shown, typed, io::SCREEN, IERR, &message);
    EXPECT_EQ(IERR, 0);
    EXPECT_EQ(message, "");
    EXPECT_EQ(units.path(8), folder.path(c.file));
  }
  EXPECT_FALSE(folder.exists("LOC.DAT"));
  // The folder itself is missing, so the file cannot be made under either name.
  std::string shown = folder.path("NONE/X.DAT"), typed = folder.path("none/x.dat"), message;
  int32_t IERR = 0;
  FILEC(context, 8, "OLD", shown, typed, io::SCREEN, IERR, &message);
  EXPECT_EQ(IERR, ENOENT);
  EXPECT_NE(message.find("FAILED.  CODE=   2  " + folder.path("NONE/X.DAT")), std::string::npos);
  EXPECT_NE(screen.text().find(message.substr(1)), std::string::npos);
}

}  // namespace
}  // namespace quorvex::command
