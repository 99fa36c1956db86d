/*
 * Tests the display with the terminal picture switched off, and the helper that makes the snapshot
 * folder. The display comes first, because the run is built from the keyboard, screen and
 * interpreter it hands out. It is then attached to the run's screen before any drawing, and finish
 * closes the sequence. Scripted input and captured output replace the real terminal, so the tests
 * can compare exact text.
 */
#include "program/display.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "program/run.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::program {
namespace {

// Without a terminal picture the run's console and shell are the process's own, and snapshots
// are saved all the same: each end of graphics mode, and the picture still up at the end.
TEST(DisplayTest, WithoutATerminalPictureSnapshotsAreStillSaved) {
  support::ScratchFolder folder;
  io::ScriptedInput keyboard("\n");
  io::CapturedOutput terminal, errors;
  command::NoCommandInterpreter shell;
  Display display(screen::ScreenMode::none, folder.path("pictures"), keyboard, terminal, shell,
                  errors);
  EXPECT_EQ(&display.keyboard(), &keyboard);
  EXPECT_EQ(&display.screen(), &terminal);
  EXPECT_EQ(&display.interpreter(), &shell);
  std::string message;
  ASSERT_TRUE(prepare_snapshot_folder(folder.path("pictures"), message)) << message;

  auto owned = std::make_unique<program::Run>(display.keyboard(), display.screen(),
                                              display.interpreter(), std::vector<std::string>{});
  program::Run& run = *owned;
  display.attach(run.screen);
  run.screen.GRAFON();
  run.screen.PIXSET(5, 9, 1);
  run.screen.GRAFOF();
  // Graphics mode is left on here, so the second picture can only come from finish; the first came
  // from GRAFOF.
  run.screen.GRAFON();
  display.finish(run.screen);
  EXPECT_EQ(folder.names("pictures"),
            (std::vector<std::string>{"SCREEN-0001.png", "SCREEN-0002.png"}));
  EXPECT_EQ(terminal.text(), "");
  // Two pictures are saved but only the first is announced, and on the error stream, so the
  // program's own output stays empty.
  EXPECT_EQ(errors.text(), "quorvex: the first screen picture of this run is " +
                               folder.path("pictures/SCREEN-0001.png") + "\n");
  EXPECT_EQ(display.unsaved_pictures(), 0);
}

TEST(DisplayTest, NoPresenterAtAllWithoutPictureOrSnapshots) {
  io::ScriptedInput keyboard("");
  io::CapturedOutput terminal, errors;
  command::NoCommandInterpreter shell;
  // The empty folder name is what turns snapshots off.
  Display display(screen::ScreenMode::none, "", keyboard, terminal, shell, errors);
  auto owned = std::make_unique<program::Run>(display.keyboard(), display.screen(),
                                              display.interpreter(), std::vector<std::string>{});
  program::Run& run = *owned;
  display.attach(run.screen);
  run.screen.GRAFON();
  // The leading blank is the carriage-control character, which the console drops, so the expected
  // text starts at TEXT.
  run.units.write(io::SCREEN, " TEXT IN GRAPHICS MODE");
  display.finish(run.screen);
  EXPECT_EQ(terminal.text(), "TEXT IN GRAPHICS MODE");
}

TEST(DisplayTest, TheSnapshotFolderIsMadeOrRefused) {
  support::ScratchFolder folder;
  std::string message;
  EXPECT_TRUE(prepare_snapshot_folder(folder.path("a/b"), message));
  EXPECT_TRUE(folder.exists("a/b"));
  EXPECT_TRUE(prepare_snapshot_folder(folder.path("a/b"), message));  // there already
  folder.write("file", "x");
  EXPECT_FALSE(prepare_snapshot_folder(folder.path("file"), message));
  // Position 0 means the message must begin with this text; the reason after the colon is left
  // unchecked.
  EXPECT_EQ(message.find("the snapshot folder " + folder.path("file") + " cannot be made: "), 0u);
  EXPECT_FALSE(prepare_snapshot_folder(folder.path("file/under"), message));
}

}  // namespace
}  // namespace quorvex::program
