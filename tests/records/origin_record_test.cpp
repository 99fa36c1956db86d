/*
 * Checks the comment record that keeps a map origin: east, north and the code of its coordinate
 * system. Origins are written as 80-column records and read back, and comments that only resemble
 * one must be refused.
 */
#include "records/origin_record.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorvex::records {
namespace {

TEST(OriginRecord, WrittenAndReadBack) {
  struct Case {
    Origin origin;
    const char* text;
  };
  for (const Case& c :
       {Case{{500000, 5300000, "EPSG:32633"}, "@ ORIGIN E 500000 N 5300000 EPSG:32633"},
        Case{{0, 0, "EPSG:3035"}, "@ ORIGIN E 0 N 0 EPSG:3035"},
        Case{{-12.5, 7000.25, "EPSG:2056"}, "@ ORIGIN E -12.500 N 7000.250 EPSG:2056"}}) {
    SCOPED_TRACE(c.text);
    const std::string record = origin_record(c.origin);
    ASSERT_EQ(record.size(), 80u);
    // Whole coordinates are written without decimals and others with three, so -12.5 becomes
    // -12.500. The padding after the text is left out of this comparison.
    EXPECT_EQ(record.substr(0, std::string(c.text).size()), c.text);
    EXPECT_EQ(record.back(), '.');
    Origin back;
    ASSERT_TRUE(read_origin_record(record, back));
    // Exact equality is fair here, because halves and quarters survive both three decimals and
    // binary.
    EXPECT_EQ(back.east, c.origin.east);
    EXPECT_EQ(back.north, c.origin.north);
    EXPECT_EQ(back.crs, c.origin.crs);
  }
}

TEST(OriginRecord, OtherCommentsAreNoOrigin) {
  for (const char* text : {"@ ORIGIN E 500000 N EPSG:32633", "@ ORIGIN E 500000 N 5300000",
                           "@ ORIGIN E x N 5300000 EPSG:32633", "@ ORIGIN N 1 E 2 EPSG:32633",
                           "@ ORIGIN E 1 N 2 EPSG:32633 AND MORE", "@ ORIGINAL E 1 N 2 EPSG:1",
                           " ORIGIN E 1 N 2 EPSG:1", "@ TRIANGULATED POINTS"}) {
    SCOPED_TRACE(text);
    // The preset code shows whether a refused record has overwritten the caller's.
    Origin origin{1, 2, "kept"};
    EXPECT_FALSE(read_origin_record(text, origin));
    EXPECT_EQ(origin.crs, "kept");
  }
}

}  // namespace
}  // namespace quorvex::records
