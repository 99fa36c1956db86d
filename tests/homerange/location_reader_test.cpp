#include "homerange/location_reader.hpp"

#include <gtest/gtest.h>

#include "home_fixture.hpp"
#include "io/edit.hpp"

namespace quorvex::homerange {
namespace {

using testing::comment;
using testing::HomeFixture;
using testing::RESULT;
using testing::ROWS;
using testing::SCREEN;

constexpr int32_t LOCATIONS = 9;

class GetlocTest : public HomeFixture {
 protected:
  int32_t read(const std::string& text, bool comments = true, int32_t idebug = 0) {
    folder.write("locations.dat", text);
    EXPECT_EQ(units.open(LOCATIONS, folder.path("locations.dat")), 0);
    int32_t count = -1;
    GETLOC({.units = units, .IDEBUG = idebug, .console = SCREEN}, reader,
           {.loc_unit = LOCATIONS, .result_unit = RESULT, .comments = comments}, coordinates,
           count);
    return count;
  }
  records::SegmentReader reader;
};

TEST_F(GetlocTest, PointsOfAllSegmentsAndTheCommentsBetweenThem) {
  const std::string text =
      "@ FIRST\n S1\n S2\n     2\n1 2\n3 4\n@ BETWEEN\n EMPTY\n SEGMENT\n     0\n"
      " T1\n T2\n 1\n5,6\n";
  EXPECT_EQ(read(text), 3);
  EXPECT_EQ(std::vector<float>(x_column(), x_column() + 3), (std::vector<float>{1, 3, 5}));
  EXPECT_EQ(std::vector<float>(y_column(), y_column() + 3), (std::vector<float>{2, 4, 6}));
  // The first title of a segment without points is copied like a comment, as read (80 columns).
  auto record = [](const std::string& t) { return t + std::string(80 - t.size(), ' ') + "\n"; };
  EXPECT_EQ(result(), record("@ FIRST") + record("@ BETWEEN") + record(" EMPTY"));
  EXPECT_EQ(shown(), record("@ FIRST") + record("@ BETWEEN") + record(" EMPTY").substr(0, 80));
  EXPECT_FALSE(units.connected(LOCATIONS));
}

TEST_F(GetlocTest, CommentsNotPrintedAreStillCopied) {
  EXPECT_EQ(read("@ ONLY A COMMENT\n", false), 0);
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(result(), "@ ONLY A COMMENT" + std::string(64, ' ') + "\n");
}

TEST_F(GetlocTest, ReadErrorGivesNoPoints) {
  EXPECT_EQ(read("@ C\n A\n B\n     3\n1 2\n3 X\n5 6\n"), 0);
  EXPECT_EQ(result(), "@ C" + std::string(77, ' ') + "\n" +
                          comment("@ HOME RANGE ENDED WITH INPUT DATA ERROR:  5010"));
  EXPECT_NE(shown().find("\n\nHOME RANGE ENDED WITH INPUT DATA ERROR  5010"), std::string::npos);
  EXPECT_FALSE(units.connected(LOCATIONS));
}

// A count larger than the records that follow: the file was cut short, and the points of its
// complete segments are not used either.
// A file cut short inside its second segment keeps the points of the first; both units name the
// segment left out (titles without their padding) and how many of its points were there.
TEST_F(GetlocTest, FileEndingInsideASegmentKeepsTheSegmentsBefore) {
  EXPECT_EQ(read(" A\n B\n 1\n1 2\n C   .\n D\n     3\n5 6\n3 4\n", false), 1);
  EXPECT_EQ(x_column()[0], 1.0f);
  EXPECT_EQ(y_column()[0], 2.0f);
  EXPECT_EQ(result(), comment("@ THE LOCATION FILE ENDS INSIDE A SEGMENT; IT IS LEFT OUT:") +
                          comment("@  C") + comment("@  D") +
                          comment("@     2 OF ITS     3 POINTS WERE FOUND."));
  EXPECT_EQ(shown(),
            "GETLOC -- THE LOCATION FILE ENDS INSIDE A SEGMENT; IT IS LEFT OUT:\n"
            "   C\n   D\n"
            "GETLOC --     2 OF ITS     3 POINTS WERE FOUND.");
}

// Cut short in its only segment, the file has no points, and the "-1" of the end of file is
// never shown as an error code.
TEST_F(GetlocTest, FileEndingInsideItsOnlySegmentGivesNoPoints) {
  EXPECT_EQ(read(" A\n B\n 4\n1 2\n", false), 0);
  EXPECT_EQ(result().find("-1"), std::string::npos);
  EXPECT_NE(shown().find("1 OF ITS     4 POINTS WERE FOUND."), std::string::npos);
}

// A blank line after the last point (as an editor leaves it) is the normal end of the file.
TEST_F(GetlocTest, BlankLineAtTheEndKeepsThePoints) {
  EXPECT_EQ(read(" A\n B\n 2\n1 2\n3 4\n\n", false), 2);
  EXPECT_EQ(result(), "");
  EXPECT_EQ(shown(), "");
}

// The columns hold 2000 points; the rest of the file is still read for its comments and its
// errors, and the console says how many points were left out.
TEST_F(GetlocTest, MoreThanTwoThousandPoints) {
  std::string text = " A\n B\n  1500\n";
  for (int i = 1; i <= 1500; ++i) text += std::to_string(i) + " 0\n";
  text += "@ BETWEEN\n C\n D\n  1500\n";
  for (int i = 1501; i <= 3000; ++i) text += std::to_string(i) + " 0\n";
  text += "@ LAST\n";
  EXPECT_EQ(read(text, false), 2000);
  EXPECT_EQ(x_column()[1999], 2000.0f);
  EXPECT_EQ(x_column()[2000], 0.0f);  // nothing stored beyond the room given
  EXPECT_EQ(shown(),
            "GETLOC -- ONLY THE FIRST 2000 POINTS ARE USED; THE OTHER  1000 ARE LEFT OUT.");
  std::string copied = result();
  EXPECT_NE(copied.find("@ BETWEEN"), std::string::npos);
  EXPECT_NE(copied.find("@ LAST"), std::string::npos);
  // Exactly 2000 points fill the columns without a message.
  ASSERT_EQ(units.open(RESULT, folder.path("result.txt")), 0);
  screen.clear();
  text = " A\n B\n  2000\n";
  for (int i = 1; i <= 2000; ++i) text += std::to_string(i) + " 0\n";
  EXPECT_EQ(read(text, false), 2000);
  EXPECT_EQ(shown(), "");
}

TEST_F(GetlocTest, DebuggingShowsEachBatch) {
  EXPECT_EQ(read(" A\n B\n 2\n1 2\n3 4\n", false, SCREEN), 2);
  // Each title is shown after the record's carriage-control blank, all 80 columns of it.
  const std::string blank78(78, ' '), blank80(80, ' ');
  EXPECT_EQ(shown(), "GETSEG -- GETSEG LEFT=\n A" + blank78 + "\nGETSEG -- GETSEG RIGHT=\n B" +
                         blank78 + "\nGETSEG -- GETSEG N =     2\n" +
                         "GETSEG -- GETSEG XY   1        1.00        2.00\n" +
                         "GETSEG -- GETSEG XY   2        3.00        4.00\n" +
                         "GETSEG -- GETSEG LEFT=\n" + blank80 + "\nGETSEG -- GETSEG RIGHT=\n" +
                         blank80 + "\nGETSEG -- GETSEG N =     0");
}

// A comment record may hold escape sequences (a window title, a screen clear): the console shows
// them in caret notation, the result file gets the record byte for byte.
TEST_F(GetlocTest, CommentsReachTheTerminalWithTheirControlsShown) {
  const std::string comment_text = "@ \x1b]0;owned\x07\x1b[2J";
  EXPECT_EQ(read(comment_text + "\n", true), 0);
  EXPECT_EQ(shown(), "@ ^[]0;owned^G^[[2J" + std::string(80 - comment_text.size(), ' '));
  EXPECT_EQ(result(), io::fit(comment_text, 80) + "\n");
}

}  // namespace
}  // namespace quorvex::homerange
