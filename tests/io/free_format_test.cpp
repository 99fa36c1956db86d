#include "io/free_format.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "io/edit.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::io {
namespace {

class ReadFreeTest : public ::testing::Test {
 protected:
  // Connects unit 8 to a file holding `text`.
  void file_of(const std::string& text) {
    folder.write("points.dat", text);
    ASSERT_EQ(units.open(8, folder.path("points.dat")), 0);
  }

  support::ScratchFolder folder;
  ScriptedInput keyboard{"  12.5,-3 \n"};
  CapturedOutput screen;
  Console console{keyboard, screen};
  Units units{console};
};

TEST_F(ReadFreeTest, ReadsASegmentOfLocationRecords) {
  file_of(
      "    25\n"
      "   512.500    1043.250       0.000 1435. 880512.   47.2   88.366      12.    65.\n"
      "1,2\r\n");
  int64_t count = 0;
  ASSERT_EQ(read_free(units, 8, count), 0);
  EXPECT_EQ(count, 25);
  std::array<float, 2> xy{};
  ASSERT_EQ(read_free(units, 8, std::span<float>(xy)), 0);
  EXPECT_EQ(xy[0], 512.5f);
  EXPECT_EQ(xy[1], 1043.25f);
  // The rest of the record was ignored: the next read starts on the next record.
  ASSERT_EQ(read_free(units, 8, std::span<float>(xy)), 0);
  EXPECT_EQ(xy[0], 1.0f);
  EXPECT_EQ(xy[1], 2.0f);
  EXPECT_EQ(read_free(units, 8, std::span<float>(xy)), END_OF_FILE);
}

TEST_F(ReadFreeTest, GathersValuesAcrossRecordsAndStopsAtASlash) {
  file_of("1.5\n\n  \t\n2 3 4\n7 / 8\n9\n");
  std::array<double, 3> three{};
  ASSERT_EQ(read_free(units, 8, std::span<double>(three)), 0);
  EXPECT_EQ(three, (std::array<double, 3>{1.5, 2, 3}));
  // "/" ends the read: the values after it keep what they held.
  three = {-1, -1, -1};
  ASSERT_EQ(read_free(units, 8, std::span<double>(three)), 0);
  EXPECT_EQ(three, (std::array<double, 3>{7, -1, -1}));
  int64_t value = 0;
  ASSERT_EQ(read_free(units, 8, value), 0);
  EXPECT_EQ(value, 9);
}

TEST_F(ReadFreeTest, PassesStatusesBack) {
  // End of file in the middle of the values.
  file_of("1 2\n");
  std::array<float, 3> three{};
  EXPECT_EQ(read_free(units, 8, std::span<float>(three)), END_OF_FILE);
  // A value that is not a number, a count that is not whole, a unit connected to nothing.
  units.close(8);
  file_of("1 X 3\n2.5\n");
  EXPECT_EQ(read_free(units, 8, std::span<float>(three)), BAD_VALUE);
  EXPECT_EQ(three[0], 1.0f);
  int64_t count = 0;
  EXPECT_EQ(read_free(units, 8, count), BAD_VALUE);
  EXPECT_EQ(read_free(units, 12, count), NOT_CONNECTED);
}

TEST_F(ReadFreeTest, RepeatCountsGiveOnlyTheValuesTaken) {
  // 900 repeats of a hundred thousand values each: the reader takes two and makes no more.
  std::string repeats;
  for (int i = 0; i < 900; ++i) repeats += "100000*1 ";
  file_of(repeats + "\n2*7.5 9\n");
  std::array<float, 2> xy{};
  ASSERT_EQ(read_free(units, 8, std::span<float>(xy)), 0);
  EXPECT_EQ(xy, (std::array<float, 2>{1, 1}));
  // A repeat that ends a read part way still leaves the rest of its record behind.
  std::array<double, 1> one{};
  ASSERT_EQ(read_free(units, 8, std::span<double>(one)), 0);
  EXPECT_EQ(one[0], 7.5);
  EXPECT_EQ(read_free(units, 8, std::span<double>(one)), END_OF_FILE);

  bool ended = false;
  EXPECT_EQ(free_words(repeats, ended, 3), (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_EQ(free_words(repeats).size(), FREE_WORDS_LIMIT);
  EXPECT_EQ(free_words("2*4 / 5", ended, 9), (std::vector<std::string>{"4", "4"}));
  EXPECT_TRUE(ended);
}

TEST_F(ReadFreeTest, ReadsTheKeyboard) {
  std::array<float, 2> values{};
  ASSERT_EQ(read_free(units, KEYBOARD, std::span<float>(values)), 0);
  EXPECT_EQ(values[0], 12.5f);
  EXPECT_EQ(values[1], -3.0f);
  EXPECT_LT(read_free(units, KEYBOARD, std::span<float>(values)), 0);
}

}  // namespace
}  // namespace quorvex::io
