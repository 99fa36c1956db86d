/*
 * Checks that the pictures drawn on a Screen end up as numbered PNG files. Snapshots is handed to
 * the Screen as its presenter, so GRAFOF makes it save the picture before the pixels are cleared,
 * and finish saves one that is still on at the end. The tests then list the folder, decode the
 * files with libpng and read the captured messages. Numbering, failed saves and files already in
 * the folder are each covered by a test of their own.
 */
#include "screen/snapshots.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "io/posix_file_system.hpp"
#include "support/failing_file_system.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::screen {
namespace {

// A PNG file decoded by libpng to one gray byte a pixel, row 0 first.
struct Picture {
  // Stays false when the file cannot be opened or decoded, so callers check it before they use
  // at().
  bool read = false;
  unsigned width = 0, height = 0;
  std::vector<png_byte> gray;
  // Returns int because a png_byte is an unsigned char, which a failure message would print as a
  // character instead of a number.
  int at(int column, int row) const { return gray[std::size_t(row) * width + std::size_t(column)]; }
};

Picture decoded(const std::string& path) {
  Picture picture;
  png_image image{};
  // libpng's simplified API wants the version set and the rest of the structure zero before the
  // read begins.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
  // The format is chosen after the header is read and before the size is taken, since
  // PNG_IMAGE_SIZE depends on it; libpng converts the pixels to gray on the way.
  image.format = PNG_FORMAT_GRAY;
  picture.width = image.width;
  picture.height = image.height;
  picture.gray.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, top row first, which is the layout at()
  // counts on.
  picture.read = png_image_finish_read(&image, nullptr, picture.gray.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return picture;
}

// The small known picture of fixtures/screen_picture.png (see make_screen_picture.py there).
void draw_known_picture(Screen& screen) {
  screen.PIXLIN(0, 10, 5, 10, 1);
  screen.PIXLIN(20, 8, 23, 11, 1);
  // The four sides of a rectangle run head to tail: PIXLIN leaves out the end pixel of a line, and
  // the next side draws it as its first.
  screen.PIXLIN(100, 50, 200, 50, 1);
  screen.PIXLIN(200, 50, 200, 150, 1);
  screen.PIXLIN(200, 150, 100, 150, 1);
  screen.PIXLIN(100, 150, 100, 50, 1);
  const float x[] = {0.0f, 8.0f, 8.0f, 0.0f, 0.0f};
  // The first four points are the corners (0,199), (639,199), (639,8) and (0,8). The fifth, at 6.2
  // inches, falls on row 1 inside the text line and must not appear.
  const float y[] = {0.0f, 0.0f, 6.0f, 6.0f, 6.2f};
  screen.SCRPLT(x, y, 5, {0, 0, 1}, 1);
}

TEST(SnapshotsTest, SavesThePictureBeforeGrafofClearsItPixelForPixel) {
  support::ScratchFolder folder;
  io::CapturedOutput errors;
  Snapshots snapshots(folder.path("pictures"), errors);
  // The folder is made after Snapshots is constructed, so it has to exist only by the time a
  // picture is saved.
  folder.make_folder("pictures");
  Screen screen(snapshots);
  screen.GRAFON();
  draw_known_picture(screen);
  screen.GRAFOF();
  EXPECT_EQ(folder.names("pictures"), std::vector<std::string>{"SCREEN-0001.png"});
  EXPECT_EQ(errors.text(), "quorvex: the first screen picture of this run is " +
                               folder.path("pictures/SCREEN-0001.png") + "\n");

  const Picture saved = decoded(folder.path("pictures/SCREEN-0001.png"));
  const Picture expected = decoded(std::string(QUORVEX_TEST_DATA) + "/fixtures/screen_picture.png");
  ASSERT_TRUE(saved.read);
  ASSERT_TRUE(expected.read);
  ASSERT_EQ(saved.width, 640u);
  ASSERT_EQ(saved.height, 200u);
  ASSERT_EQ(expected.width, 640u);
  ASSERT_EQ(expected.height, 200u);
  int differences = 0;
  for (int row = 0; row < 200; ++row) {
    for (int column = 0; column < 640; ++column) {
      // The count goes up for every differing pixel, but only the first five are reported, so a
      // wholly wrong picture does not flood the output.
      if (saved.at(column, row) != expected.at(column, row) && ++differences <= 5) {
        ADD_FAILURE() << "pixel " << column << "," << row << " is " << saved.at(column, row)
                      << ", expected " << expected.at(column, row);
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(SnapshotsTest, NumbersEachEndOfGraphicsAndTheOneStillOnAtTheEnd) {
  support::ScratchFolder folder;
  io::CapturedOutput errors;
  Snapshots snapshots(folder.path(), errors);
  Screen screen(snapshots);
  screen.PIXSET(10, 10, 1);
  // This call must not use up a number either: the first real picture below is still SCREEN-0001.
  snapshots.finish(screen);  // graphics mode was never on: no picture
  screen.GRAFON();
  screen.PIXSET(1, 9, 1);
  screen.GRAFOF();
  screen.GRAFON();
  screen.PIXSET(2, 9, 1);
  screen.GRAFOF();
  screen.GRAFON();
  screen.PIXSET(3, 9, 1);
  snapshots.finish(screen);
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"SCREEN-0001.png", "SCREEN-0002.png", "SCREEN-0003.png"}));
  for (int number = 1; number <= 3; ++number) {
    const Picture picture = decoded(folder.path("SCREEN-000" + std::to_string(number) + ".png"));
    ASSERT_TRUE(picture.read);
    for (int column = 0; column < 5; ++column) {
      // Picture 1 has only column 1 lit, picture 2 only column 2, and so on. A pixel left over
      // from an earlier picture would show up here.
      EXPECT_EQ(picture.at(column, 9), column == number ? 255 : 0) << number << ": " << column;
    }
  }
}

TEST(SnapshotsTest, APictureThatCannotBeSavedIsReportedAndLeavesNoFile) {
  support::ScratchFolder folder;
  io::CapturedOutput errors;
  Snapshots snapshots(folder.path("missing"), errors);
  Screen screen(snapshots);
  screen.GRAFON();
  screen.GRAFOF();
  // The folder does not exist yet, so the save fails; the error goes to the message and the count
  // while the Screen carries on.
  EXPECT_EQ(errors.text(), "quorvex: the screen picture " + folder.path("missing/SCREEN-0001.png") +
                               " was not saved: No such file or directory\n");
  EXPECT_EQ(snapshots.unsaved(), 1);
  // The next picture has the next number, into a folder that is there now.
  folder.make_folder("missing");
  screen.GRAFON();
  screen.GRAFOF();
  // The failed picture used up number 1, and the later success does not lower the unsaved count.
  EXPECT_EQ(folder.names("missing"), std::vector<std::string>{"SCREEN-0002.png"});
  EXPECT_EQ(snapshots.unsaved(), 1);
}

// The pictures of an earlier run stay: this run goes on after the highest number in the folder,
// passes over a name that is taken meanwhile, and says where its first picture went.
TEST(SnapshotsTest, ARunGoesOnAfterThePicturesOfEarlierRuns) {
  support::ScratchFolder folder;
  // The highest finished picture is 9, so this run starts at 10. The .part file with 77 and the
  // name without a number do not count.
  for (const char* name : {"SCREEN-0002.png", "SCREEN-0009.png", "SCREEN-0077.png.part",
                           "SCREEN-x.png", "notes.txt"}) {
    folder.write(name, "earlier\n");
  }
  io::CapturedOutput errors;
  Snapshots snapshots(folder.path(), errors);
  Screen screen(snapshots);
  screen.GRAFON();
  screen.GRAFOF();
  // Taken after the run chose its numbers, so the second picture has to skip from 10 to 12.
  folder.write("SCREEN-0011.png", "another run's\n");
  screen.GRAFON();
  screen.GRAFOF();
  EXPECT_EQ(errors.text(), "quorvex: the first screen picture of this run is " +
                               folder.path("SCREEN-0010.png") + "\n");
  for (const char* name : {"SCREEN-0002.png", "SCREEN-0009.png", "SCREEN-0011.png"}) {
    EXPECT_NE(folder.read(name), "") << name;
    // The earlier files hold plain text, so failing to decode shows that no picture was written
    // over them.
    EXPECT_FALSE(decoded(folder.path(name)).read) << name;
  }
  EXPECT_TRUE(decoded(folder.path("SCREEN-0010.png")).read);
  EXPECT_TRUE(decoded(folder.path("SCREEN-0012.png")).read);
}

// The picture goes through a temporary of its own: a link planted under the old fixed name
// ".part" leads nowhere it could write, and a failure at any step leaves no file behind.
TEST(SnapshotsTest, APictureIsWrittenWholeThroughATemporaryOfItsOwn) {
  support::ScratchFolder folder;
  folder.write("victim", "keep me\n");
  ASSERT_EQ(::symlink(folder.path("victim").c_str(), folder.path("SCREEN-0001.png.part").c_str()),
            0);
  io::CapturedOutput errors;
  io::PosixFileSystem disk;
  io::FailingFileSystem failing(disk);
  // The failing file system wraps the real disk: the first picture is really written, and later a
  // chosen step can be made to fail.
  Snapshots snapshots(folder.path(), errors, failing);
  Screen screen(snapshots);
  screen.GRAFON();
  screen.GRAFOF();
  EXPECT_EQ(folder.read("victim"), "keep me\n");
  EXPECT_TRUE(decoded(folder.path("SCREEN-0001.png")).read);
  for (io::Operation operation :
       {io::Operation::create, io::Operation::write, io::Operation::sync, io::Operation::rename}) {
    // One step fails for each picture, so pictures 2 to 5 are lost one after another, which gives
    // the four unsaved below.
    failing.fail(operation, 1, ENOSPC);
    screen.GRAFON();
    screen.GRAFOF();
  }
  EXPECT_EQ(snapshots.unsaved(), 4);
  // Only the first picture, the planted link and its target remain; a temporary left behind by any
  // of the four failures would be listed too.
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"SCREEN-0001.png", "SCREEN-0001.png.part", "victim"}));
  EXPECT_NE(errors.text().find("SCREEN-0005.png was not saved: No space left on device\n"),
            std::string::npos)
      << errors.text();
}

}  // namespace
}  // namespace quorvex::screen
