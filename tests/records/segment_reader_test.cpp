#include "records/segment_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/edit.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::records {
namespace {

constexpr int32_t UNIT = 9;
constexpr int32_t NMAX = 2001;

class GetsegTest : public ::testing::Test {
 protected:
  void open(const std::string& text) {
    folder.write("segments.dat", text);
    ASSERT_EQ(units.open(UNIT, folder.path("segments.dat")), 0);
  }
  // One call; N carries the previous count in, as every caller passes it.
  void call(bool carry) {
    reader.GETSEG(units, {.LUNIT = UNIT,
                          .HEAD1 = head1,
                          .HEAD2 = head2,
                          .N = n,
                          .X = x,
                          .Y = y,
                          .IOSTAT = iostat,
                          .CARRY = carry});
  }

  support::ScratchFolder folder;
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  SegmentReader reader;
  std::string head1, head2;
  int16_t n = 0;
  int32_t iostat = 0;
  std::vector<float> x = std::vector<float>(NMAX), y = std::vector<float>(NMAX);
};

const std::string BLANK(80, ' ');

TEST_F(GetsegTest, CommentsComeOneByOneThenEndOfFile) {
  open(
      "@ TRIANGULATED POINTS\n"
      "@    X          Y          DIST    TIME    DATE  ANGLE   JULIAN  ANIMAL     TYPE\n");
  call(false);
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(head1, io::fit("@ TRIANGULATED POINTS", 80));
  EXPECT_EQ(head2, BLANK);
  call(false);
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(head1.substr(0, 6), "@    X");
  EXPECT_EQ(head1.size(), 80u);
  call(false);
  EXPECT_LT(iostat, 0);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(reader.ended_inside_segment);  // the normal end of a file
}

TEST_F(GetsegTest, LocationRecordGivesItsFirstTwoNumbersAndTitlesArePadded) {
  open(
      " LOCATIONS ANIMAL  12\n TYPE\n     1\n"
      "   512.500    1043.250       0.000 1435.  880512.   45.0   88.133      12.     65.\n");
  call(false);
  EXPECT_EQ(iostat, 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(x[0], 512.5f);
  EXPECT_EQ(y[0], 1043.25f);
  EXPECT_EQ(head1, io::fit(" LOCATIONS ANIMAL  12", 80));
  EXPECT_EQ(head2, io::fit(" TYPE", 80));
  EXPECT_EQ(reader.remaining, 0);
}

// A 5000-point segment comes back in batches of at most NMAX; with CARRY each later batch starts
// with the last point of the one before, without it the batches are disjoint.
TEST_F(GetsegTest, LongSegmentInBatchesWithAndWithoutCarry) {
  std::string text = "LINE\nTITLE\n  5000\n";
  for (int i = 1; i <= 5000; ++i) text += std::to_string(i) + ".0, " + std::to_string(-i) + "\n";
  text += "@ AFTER\n";
  struct Case {
    bool carry;
    std::vector<int> sizes;
    std::vector<int> first_x;
  };
  for (const Case& c : {Case{true, {2001, 2001, 1000}, {1, 2001, 4001}},
                        Case{false, {2001, 2001, 998}, {1, 2002, 4003}}}) {
    SCOPED_TRACE(c.carry ? "carry" : "no carry");
    open(text);
    n = 0;
    int total_new = 0;
    for (std::size_t b = 0; b < c.sizes.size(); ++b) {
      call(c.carry);
      ASSERT_EQ(iostat, 0);
      ASSERT_EQ(n, c.sizes[b]);
      EXPECT_EQ(x[0], float(c.first_x[b]));
      EXPECT_EQ(x[n - 1], float(c.first_x[b] + n - 1));
      EXPECT_EQ(y[n - 1], -x[n - 1]);
      total_new += (c.carry && b > 0) ? n - 1 : n;
    }
    EXPECT_EQ(total_new, 5000);
    EXPECT_EQ(reader.remaining, 0);
    call(c.carry);  // the segment is done: the next record is read as a segment start
    EXPECT_EQ(n, 0);
    EXPECT_EQ(head1, io::fit("@ AFTER", 80));
  }
}

// The room for a batch is the smaller buffer: a Y buffer shorter than X must not be written past.
TEST_F(GetsegTest, BatchFitsTheSmallerBuffer) {
  open("LINE\nTITLE\n     3\n1 10\n2 20\n3 30\n");
  std::vector<float> wide(3, -1), narrow(3, -1);
  reader.GETSEG(units, {.LUNIT = UNIT,
                        .HEAD1 = head1,
                        .HEAD2 = head2,
                        .N = n,
                        .X = wide,
                        .Y = std::span(narrow).first(2),
                        .IOSTAT = iostat});
  ASSERT_EQ(iostat, 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(wide, (std::vector<float>{1, 2, -1}));
  EXPECT_EQ(narrow, (std::vector<float>{10, 20, -1}));
  // No room at all reads no point; the segment's points stay to come.
  reader.GETSEG(units, {.LUNIT = UNIT,
                        .HEAD1 = head1,
                        .HEAD2 = head2,
                        .N = n,
                        .X = batch_room(wide.data(), -5),
                        .Y = batch_room(narrow.data(), -5),
                        .IOSTAT = iostat});
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(reader.remaining, 1);
}

TEST_F(GetsegTest, CountZeroReturnsNoPointsAndTheTitles) {
  open(" LOCATIONS ANIMAL\n TYPE\n     0\n@ NEXT\n");
  call(false);
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(head1, io::fit(" LOCATIONS ANIMAL", 80));
  EXPECT_EQ(head2, io::fit(" TYPE", 80));
  call(false);
  EXPECT_EQ(head1, io::fit("@ NEXT", 80));
}

TEST_F(GetsegTest, PointRecordSplitOverTwoLines) {
  open("A\nB\n2\n1.5\n2.5 99 99\n3,4\n");
  call(false);
  ASSERT_EQ(iostat, 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(x[0], 1.5f);
  EXPECT_EQ(y[0], 2.5f);
  EXPECT_EQ(x[1], 3.0f);
  EXPECT_EQ(y[1], 4.0f);
}

// A failure inside a segment returns nothing, blanks the titles and leaves the reader at a
// segment start for the next call. Only an end of file while announced points are still to come
// is a file cut short; one before the count record has lost nothing.
TEST_F(GetsegTest, FailuresInsideASegment) {
  struct Case {
    const char* name;
    std::string text;
    bool error;      // positive status; otherwise end of file
    bool cut_short;  // ended_inside_segment
  };
  for (const Case& c : {Case{"not a number", "A\nB\n3\n1 2\nX Y\n5 6\n@ C\n", true, false},
                        Case{"bad count", "A\nB\nTHREE\n@ C\n", true, false},
                        Case{"negative count", "A\nB\n-3\n@ C\n", true, false},
                        Case{"count past the end", "A\nB\n3\n1 2\n", false, true},
                        Case{"no count", "A\nB\n", false, false}}) {
    SCOPED_TRACE(c.name);
    open(c.text);
    call(false);
    if (c.error) {
      EXPECT_GT(iostat, 0);
    } else {
      EXPECT_LT(iostat, 0);
    }
    EXPECT_EQ(reader.ended_inside_segment, c.cut_short);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(head1, BLANK);
    EXPECT_EQ(head2, BLANK);
    EXPECT_EQ(reader.remaining, 0);
  }
}

// Blank lines after the last segment are read as the titles (and count) of a segment that never
// starts: the normal end of the file, as an editor's trailing empty line must be.
TEST_F(GetsegTest, BlankLinesAfterTheLastSegmentAreTheNormalEnd) {
  for (int blank_lines = 1; blank_lines <= 3; ++blank_lines) {
    SCOPED_TRACE(blank_lines);
    open(" A\n B\n     2\n1 2\n3 4\n" + std::string(std::size_t(blank_lines), '\n'));
    n = 0;
    call(false);
    ASSERT_EQ(iostat, 0);
    ASSERT_EQ(n, 2);
    call(false);
    EXPECT_LT(iostat, 0);
    EXPECT_FALSE(reader.ended_inside_segment);
  }
}

TEST_F(GetsegTest, AfterABadRecordTheNextCallStartsASegment) {
  open("A\nB\n2\nX 1\n@ C\n");
  call(false);
  ASSERT_GT(iostat, 0);
  call(false);
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(head1, io::fit("@ C", 80));
}

}  // namespace
}  // namespace quorvex::records
