/*
 * Checks console output against scripted input, and line reading against the process's real
 * standard input, which is swapped for a scratch file while the test runs.
 */
#include "io/console.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "io/status.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::io {
namespace {

// The first character of a record is consumed as control: blank starts a new line, 0 leaves one
// empty line, - leaves two, and + continues the current line. The very first record gets no line
// break before it.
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

// Standard input redirected from a file for the life of the object.
class InputFrom {
 public:
  explicit InputFrom(const std::string& path)
      : saved_(::dup(STDIN_FILENO)), file_(::open(path.c_str(), O_RDONLY)) {
    ::dup2(file_, STDIN_FILENO);
  }
  ~InputFrom() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
    ::close(file_);
  }

 private:
  // Declared before file_, so it is initialised first and keeps the original input for the
  // destructor to put back.
  int saved_;
  int file_;
};

TEST(StandardInput, AnOverlongLineIsCutAndTheNextLineIsReadWhole) {
  support::ScratchFolder folder;
  folder.write("typed", std::string(200'000, 'k') + "\r\nreturn\r\nlast");
  InputFrom typed(folder.path("typed"));
  StandardInput keyboard;
  std::string line;
  ASSERT_EQ(keyboard.read_line(line), 0);
  EXPECT_EQ(line, std::string(RECORD_LIMIT, 'k'));
  ASSERT_EQ(keyboard.read_line(line), 0);
  EXPECT_EQ(line, "return");
  // The last line has no line end, yet it reads with status 0; end of file comes on the next call.
  ASSERT_EQ(keyboard.read_line(line), 0);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(keyboard.read_line(line), END_OF_FILE);
}

}  // namespace
}  // namespace quorvex::io
