// The comment records of a home range run, written and read back through the same pair.
#include <gtest/gtest.h>

#include "records/comment_record.hpp"
#include "records/contour_records.hpp"
#include "records/convex_records.hpp"
#include "records/range_header.hpp"

namespace quorvex::records {
namespace {

// The seven records come in a fixed order: the title, the scale, then five selections. The test
// reads each one back with the reader meant for it and checks that the readers refuse records that
// are not theirs.
TEST(RangeHeader, WrittenAndReadBack) {
  const RangeHeader header{2.5f, "FOX.LOC", "FOX.RES", 3, 120, 95};
  const std::vector<std::string> records =
      range_header("@ MINIMUM CONVEX POLYGON HOME RANGE", header);
  ASSERT_EQ(records.size(), 7u);
  for (const std::string& record : records) {
    EXPECT_EQ(record.size(), 80u);
    EXPECT_EQ(record.back(), '.');
  }
  // The label takes 17 columns and the number 10 with four decimals, which makes the 27 compared
  // here.
  EXPECT_EQ(records[1].substr(0, 27), "@ METERS PER UNIT    2.5000");
  double meters = 0;
  EXPECT_FALSE(read_meters_per_unit(comment_text(records[0]), meters));
  ASSERT_TRUE(read_meters_per_unit(comment_text(records[1]), meters));
  EXPECT_EQ(meters, 2.5);

  using Field = RangeSelection::Field;
  const struct {
    Field field;
    std::string name;
    // Only the input file's name comes back. The output file's record is recognised by its field,
    // but FOX.RES is not handed on, so an empty name is expected.
    double number;
  } expected[] = {{Field::input_file, "FOX.LOC", 0},
                  {Field::output_file, "", 0},
                  {Field::starting_point, "", 3},
                  {Field::ending_point, "", 120},
                  {Field::percent, "", 95}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // A fresh selection for each record, so that FOX.LOC from the first cannot linger in the later
    // ones, which expect an empty name.
    RangeSelection selection;
    ASSERT_TRUE(read_range_selection(comment_text(records[i + 2]), selection)) << records[i + 2];
    EXPECT_EQ(selection.field, expected[i].field);
    EXPECT_EQ(selection.name, expected[i].name);
    EXPECT_EQ(selection.number, expected[i].number);
  }
  RangeSelection selection;
  EXPECT_FALSE(read_range_selection(comment_text(records[1]), selection));
}

TEST(RangeHeader, CenterPointReadBackEvenWhenCutShort) {
  const std::string text = center_point_text("ARITHMETIC MEAN", 1234.56f, -7.0f);
  // Each number fills 11 columns with one decimal. 1234.56 is therefore written as 1234.6, and the
  // rounded value is what reads back below.
  EXPECT_EQ(text, "CENTER POINT BY ARITHMETIC MEAN     1234.6       -7.0");
  CenterPoint center;
  ASSERT_TRUE(read_center_point(comment_text(comment_record("@ " + text)), center));
  EXPECT_EQ(center.method, "ARITHMETIC MEAN");
  EXPECT_TRUE(center.has_center);
  EXPECT_DOUBLE_EQ(center.x, 1234.6);
  EXPECT_DOUBLE_EQ(center.y, -7.0);
  // A record that ends with its label, or that lost its numbers, still reads without a center.
  for (const char* cut : {"@CENTER POINT BY", "@ CENTER POINT BY HARMONIC MEAN"}) {
    // The center still holds the numbers of the successful read above, so the reader itself has to
    // clear has_center when a record has none.
    ASSERT_TRUE(read_center_point(comment_text(cut), center)) << cut;
    EXPECT_FALSE(center.has_center) << cut;
  }
  EXPECT_FALSE(read_center_point("CENTER", center));
}

TEST(ContourRecords, WrittenAndReadBack) {
  double number = 0;
  // The two title functions return text without the comment mark, so it is put in front here; the
  // hectares records further down are passed on as they come.
  ASSERT_TRUE(read_contour(comment_text("@" + contour_title(50.0f)), number));
  EXPECT_EQ(number, 50);
  ASSERT_TRUE(read_subcontour(comment_text("@" + subcontour_title(12)), number));
  EXPECT_EQ(number, 12);
  ASSERT_TRUE(read_contour_hectares(comment_text(contour_hectares_record(1.234567)), number));
  // Exact equality holds only if all six decimals are written; a shorter format would lose the
  // last digits.
  EXPECT_EQ(number, 1.234567);
  ASSERT_TRUE(read_total_hectares(comment_text(total_hectares_record(98.5)), number));
  EXPECT_EQ(number, 98.5);
  // Each reader knows only its own record.
  EXPECT_FALSE(read_contour_hectares(comment_text(total_hectares_record(1)), number));
  EXPECT_FALSE(read_contour(comment_text("@" + subcontour_title(1)), number));
}

TEST(ConvexRecords, WrittenAndReadBack) {
  const std::vector<std::string> records = convex_records({42, 12.345, 1500.5, 0.87});
  ASSERT_EQ(records.size(), 4u);
  // The count is right-aligned in five columns: 37 for the words before it, 5 for "   42" and 10
  // for " LOCATIONS" make 52.
  EXPECT_EQ(records[0].substr(0, 52), "@ CONVEX HOME RANGE ANALYSIS BASED ON   42 LOCATIONS");
  using Field = ConvexRecord::Field;
  const struct {
    Field field;
    double number;
  } expected[] = {{Field::locations, 42},
                  {Field::hectares, 12.35},  // F12.2
                  {Field::circumference, 1500.5},
                  {Field::diversity, 0.87}};
  // The records are matched to the expected fields by index, so a change in the order
  // convex_records writes them must be made in the table too.
  for (std::size_t i = 0; i < records.size(); ++i) {
    ConvexRecord record;
    ASSERT_TRUE(read_convex_record(comment_text(records[i]), record)) << records[i];
    EXPECT_EQ(record.field, expected[i].field) << records[i];
    EXPECT_DOUBLE_EQ(record.number, expected[i].number) << records[i];
  }
  ConvexRecord record;
  // An area line of another analysis is refused although it, too, ends in a number.
  EXPECT_FALSE(read_convex_record("AREA (NON-CIRCULAR 95% ELLIPSE)  1.00", record));
}

}  // namespace
}  // namespace quorvex::records
