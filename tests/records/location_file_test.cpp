/*
 * Checks the text of a location file: the header that records how a run was made, and the segments
 * of locations after it. One sample run, documented(), feeds the tests, so expected records can be
 * spelled out column by column. Header records are also read back one at a time as selections. The
 * segment tests cover distances between rows, values too wide for their fields and the split of
 * long segments, some through a real file on unit 10 and some in memory.
 */
#include "records/location_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/comment_record.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::records {
namespace {

// Animals and types go together by position: animal 3 has type B and animal 7 type A. Zeros and
// blanks fill the unused places of the ten.
LocationRun documented() {
  LocationRun run;
  run.method = "CONSECUTIVE";
  run.input_name = "OBS.DAT";
  run.output_name = "LOC.DAT";
  run.dates = {0, 123199};
  run.times = {600, 1800, 0, 2400};
  run.minimum_angle = 25.5f;
  run.maximum_minutes = 15;
  run.animals = {3, 7, 0, 0, 0, 0, 0, 0, 0, 0};
  run.types = {'B', 'A', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  return run;
}

// Pads to 79 columns and puts the point in column 80. Text longer than 79 would be cut by the
// resize.
std::string dotted(std::string text) {
  text.resize(79, ' ');
  return text + ".";
}

TEST(LocationFile, HeaderRecordsColumnByColumn) {
  const std::vector<std::string> expected = {
      dotted("@ TRIANGULATED POINTS"),
      dotted("@ CONSECUTIVE"),
      dotted("@ INPUT  OBS.DAT"),
      dotted("@ OUTPUT LOC.DAT"),
      dotted("@ DATE         0 123199"),
      dotted("@ TIME      600.  1800.     0.  2400."),
      dotted("@ ANGLE      26."),  // F7.0 rounds 25.5 to even
      dotted("@ MINUTES     15"),
      dotted("@ ANIMAL     3     7     0     0     0     0     0     0     0     0"),
      dotted("@ TYPE      B      A"),
      "@    X          Y          DIST    TIME    DATE  ANGLE   JULIAN  ANIMAL     TYPE",
  };
  // The last of the eleven records, the column headings, fills its 80 columns without a closing
  // point.
  EXPECT_EQ(location_header(documented()), expected);
  for (const std::string& record : location_header(documented())) EXPECT_EQ(record.size(), 80u);
}

TEST(LocationFile, HeaderRecordsReadBack) {
  using Field = LocationSelection::Field;
  // The angle comes back as 26, not 25.5, because the record holds only the rounded number. The
  // unused types are blanks and drop out of the text, leaving "BA".
  const struct {
    Field field;
    std::vector<double> numbers;
    std::string text;
  } expected[] = {
      {Field::method, {}, "CONSECUTIVE"},
      {Field::input, {}, "OBS.DAT"},
      {Field::output, {}, "LOC.DAT"},
      {Field::dates, {0, 123199}, ""},
      {Field::times, {600, 1800, 0, 2400}, ""},
      {Field::minimum_angle, {26}, ""},
      {Field::maximum_minutes, {15}, ""},
      {Field::animals, {3, 7, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      {Field::types, {}, "BA"},
  };
  const std::vector<std::string> records = location_header(documented());
  EXPECT_EQ(comment_text(records[0]), LOCATIONS_HEADING);
  // Record 0 is the heading, so entry i of the table belongs to record i + 1. Record 10, the
  // column headings, is no selection either and is refused below.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    LocationSelection selection;
    ASSERT_TRUE(read_location_selection(comment_text(records[i + 1]), selection)) << records[i + 1];
    EXPECT_EQ(selection.field, expected[i].field) << records[i + 1];
    EXPECT_EQ(selection.numbers, expected[i].numbers) << records[i + 1];
    EXPECT_EQ(selection.text, expected[i].text) << records[i + 1];
  }
  LocationSelection selection;
  EXPECT_FALSE(read_location_selection(comment_text(records[0]), selection));
  EXPECT_FALSE(read_location_selection(comment_text(records[10]), selection));
}

TEST(LocationFile, LongFileNamesShowTheirFirstFortyCharacters) {
  LocationRun run = documented();
  // The name has 41 characters: 39 of I, then J as the fortieth, which is kept, and K, which is
  // dropped.
  run.input_name = std::string(39, 'I') + "JK";
  auto records = location_header(run);
  EXPECT_EQ(records[2], dotted("@ INPUT  " + std::string(39, 'I') + "J"));
}

TEST(LocationFile, SegmentTitlesCountAndLocationRecords) {
  const std::vector<std::string> head = location_segment_head(documented(), 2);
  EXPECT_EQ(
      head[0],
      dotted(" LOCATIONS ANIMAL     3     7     0     0     0     0     0     0     0     0"));
  EXPECT_EQ(head[1], dotted(" TYPE     B     A"));
  EXPECT_EQ(head[2], "     2");

  // The row holds X, Y, time, date, angle, Julian date, animal and type, the type as its character
  // code: 66 is B. Distance is no part of the row and is passed beside it, since it depends on the
  // row before.
  const float row[8] = {512.5f, 1043.25f, 1435, 880512, 60, 88.133f, 3, 66};
  EXPECT_EQ(location_record(row, 0.0),
            "   512.500    1043.250       0.000 1435. 880512.   60.0   88.133       3.    66.");
}

// A location file, fresh on unit 10.
class LocationFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(units.open(10, folder.path("loc.dat")), 0); }

  // The order of these members matters: the console refers to the keyboard and screen, and the
  // units to the console. Destruction runs backwards, so the units go before the folder that holds
  // their file.
  support::ScratchFolder folder;
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
};

// The rows are 3 apart in X and 4 in Y, so the second distance is 5; the first row has none before
// it and shows 0.
TEST_F(LocationFileOnDisk, DistanceFromThePreviousRowAndEmptySegment) {
  PointTable rows(2);
  const float values[2][8] = {{100, 200, 1200, 880512, 45, 88.133f, 3, 66},
                              {103, 204, 1210, 880512, 50, 88.133f, 3, 66}};
  // The table counts rows and columns from 1, the array from 0.
  for (int32_t r = 1; r <= 2; ++r)
    for (int32_t v = 1; v <= 8; ++v) rows.at(r, v) = values[r - 1][v - 1];
  // Starting at -1 shows that the writer sets the count itself, even when every location fits.
  int32_t unfit = -1;
  ASSERT_EQ(write_location_segment(units, 10, documented(), rows, 2, unfit), 0);
  EXPECT_EQ(unfit, 0);
  ASSERT_EQ(write_location_segment(units, 10, documented(), rows, 0, unfit), 0);
  // The unit stands after the last record written, so reading needs it back at the start.
  units.rewind(10);
  std::vector<std::string> written;
  std::string record;
  while (units.read(10, record) == 0) written.push_back(record);
  units.close(10);

  // The first segment has three head records and two locations; the empty one has its head alone,
  // which puts its count at index 7.
  ASSERT_EQ(written.size(), 3u + 2u + 3u);
  // X takes 10 columns and Y 12, so the distance starts at offset 22.
  EXPECT_EQ(written[3].substr(22, 12), "       0.000");
  EXPECT_EQ(written[4].substr(22, 12), "       5.000");
  EXPECT_EQ(written[7], "     0");
}

// A location whose X needs seven digits before the point is written as asterisks, and counted.
TEST_F(LocationFileOnDisk, CountsTheLocationsThatDoNotFitTheirFields) {
  PointTable rows(3);
  // The X field has ten columns: 999999.000 just fills it, while 1000000.000 and -100000.000 need
  // eleven, the last because of its sign. That makes two.
  const float xy[3][2] = {{999999.0f, 5000000.0f}, {1000000.0f, 5000000.0f}, {-100000.0f, 0.0f}};
  for (int32_t r = 1; r <= 3; ++r) {
    rows.at(r, 1) = xy[r - 1][0];
    rows.at(r, 2) = xy[r - 1][1];
  }
  int32_t unfit = 0;
  ASSERT_EQ(write_location_segment(units, 10, documented(), rows, 3, unfit), 0);
  EXPECT_EQ(unfit, 2);
}

// More locations than one segment's count holds become several segments, each with its title
// and count records; DIST runs on from the last location of the segment before.
TEST(LocationSegment, SplitsWhatOneCountCannotHold) {
  std::vector<LocationValues> values(std::size_t(SEGMENT_POINTS) + 2);
  // Neighbours are 3 apart, so a distance that started again at the second segment would show as 0
  // instead of 3.
  for (std::size_t k = 0; k < values.size(); ++k) values[k].X = double(k) * 3.0;
  int32_t unfit = 0;
  const std::vector<std::string> records = location_segment(documented(), values, unfit);
  EXPECT_EQ(unfit, 0);
  ASSERT_EQ(records.size(), 3u + std::size_t(SEGMENT_POINTS) + 3u + 2u);
  EXPECT_EQ(records[2], " 32767");
  // Index of the second segment's first title, after the first segment's three head records and
  // its 32767 locations.
  const std::size_t second = 3u + std::size_t(SEGMENT_POINTS);
  EXPECT_EQ(records[second + 2], "     2");
  EXPECT_EQ(records[second + 3].substr(22, 12), "       3.000");
  // No locations are one segment of none.
  const std::vector<std::string> none = location_segment(documented(), {}, unfit);
  ASSERT_EQ(none.size(), 3u);
  EXPECT_EQ(none[2], "     0");
}

}  // namespace
}  // namespace quorvex::records
