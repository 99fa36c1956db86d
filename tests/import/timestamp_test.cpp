/*
 * Checks time conversion both ways: timestamp text parsed into UTC seconds since the epoch plus
 * nanoseconds, and such seconds turned into calendar fields at an offset given in seconds.
 * Accepted and refused texts sit in two tables whose rows name themselves in a failure through
 * SCOPED_TRACE. Most expected values are built from one base midnight by adding or subtracting
 * days and seconds.
 */
#include "import/timestamp.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorvex::importer {
namespace {

// 2024-03-31 00:00:00 UTC.
constexpr int64_t MARCH_31 = 1711843200;

TEST(Timestamp, TheLayoutsOfCollarsAndMovebank) {
  struct Case {
    const char* text;
    int64_t seconds;
    int32_t nanoseconds;
  };
  // 12:34:56 is 12 * 3600 + 34 * 60 + 56 = 45296 seconds. The offset is subtracted to reach UTC,
  // so 19:00 at -05 on March 30 is midnight of March 31. Of twelve fraction digits, nine are kept.
  for (const Case& c : {
           Case{"2024-03-31 00:00:00", MARCH_31, 0},
           Case{"2024-03-31 00:00:00.000", MARCH_31, 0},
           Case{"2024-03-31T12:34:56Z", MARCH_31 + 45296, 0},
           Case{"2024-03-31 12:34:56.5", MARCH_31 + 45296, 500000000},
           Case{"2024-03-31 12:34:56.123456789123", MARCH_31 + 45296, 123456789},
           Case{"2024-03-31T02:00:00+02:00", MARCH_31, 0},
           Case{"2024-03-31T02:00:00+0200", MARCH_31, 0},
           Case{"2024-03-30T19:00:00-05", MARCH_31, 0},
           Case{"  2024-03-31 00:00:00  ", MARCH_31, 0},
           Case{"2024-02-29 00:00:00", MARCH_31 - 31 * 86400, 0},
           Case{"1969-12-31 23:59:59", -1, 0},
       }) {
    SCOPED_TRACE(c.text);
    Instant instant;
    ASSERT_TRUE(parse_timestamp(c.text, instant));
    EXPECT_EQ(instant.seconds, c.seconds);
    EXPECT_EQ(instant.nanoseconds, c.nanoseconds);
  }
}

// Hour 24 and second 60 are refused like impossible dates, and so are a blank before Z and a
// one-digit offset. The years 1899 and 2100 are refused even for valid dates.
TEST(Timestamp, TextsThatAreNoTimeOfAClock) {
  for (const char* text : {"",
                           "2024-03-31",
                           "2024-03-31 25:00:00",
                           "2024-03-31 24:00:00",
                           "2024-03-31 12:60:00",
                           "2024-03-31 12:00:60",
                           "2023-02-29 00:00:00",
                           "2024-13-01 00:00:00",
                           "2024-00-10 00:00:00",
                           "2024-04-31 00:00:00",
                           "2024-03-31 12:00:00.",
                           "2024-03-31 12:00:00 Z",
                           "2024-03-31 12:00:00+2",
                           "2024-03-31 12:00:00+02:0x",
                           "2024/03/31 12:00:00",
                           "31.03.2024 12:00:00",
                           "2024-03-31 12:00:00 extra",
                           "1899-12-31 23:59:59",
                           "2100-01-01 00:00:00",
                           "2024-03-31x12:00:00",
                           "+2024-03-31 12:00:00"}) {
    SCOPED_TRACE(text);
    Instant instant;
    EXPECT_FALSE(parse_timestamp(text, instant));
  }
}

TEST(LocalTimeFields, TimeDateAndJulianOfTheLocationRecord) {
  // 2024-12-31 23:59:59 UTC: the 366th day of a leap year; an hour east it is the next year.
  const int64_t new_year_eve = MARCH_31 + (275) * 86400 + 86399;
  LocalTime utc = local_time(new_year_eve, 0);
  EXPECT_EQ(utc.year, 2024);
  EXPECT_EQ(utc.hhmm(), 2359);
  EXPECT_EQ(utc.yymmdd(), 241231);
  EXPECT_EQ(utc.day_of_year, 366);
  // The two-digit year plus the day of the year in thousandths: 24 + 366 / 1000.
  EXPECT_DOUBLE_EQ(utc.julian(), 24.366);
  EXPECT_EQ(utc.mmddyy(), 123124);
  LocalTime east = local_time(new_year_eve, 3600);
  EXPECT_EQ(east.yymmdd(), 250101);
  // 00:59 as hours * 100 + minutes is plain 59.
  EXPECT_EQ(east.hhmm(), 59);
  EXPECT_DOUBLE_EQ(east.julian(), 25.001);
  // Before the epoch, west of Greenwich.
  LocalTime before = local_time(-1, -3600);
  // -1 - 3600 = -3601 seconds, which is 22:59:59 on the day before the epoch.
  EXPECT_EQ(before.yymmdd(), 691231);
  EXPECT_EQ(before.hhmm(), 2259);
}

}  // namespace
}  // namespace quorvex::importer
