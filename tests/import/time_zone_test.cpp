/*
 * Checks the offset from UTC, in seconds and positive to the east, that a zone gives at a UTC
 * instant. Zones come from the machine's tz files through the real file system, and rule strings
 * are also parsed on their own. Many cases sit one second before a change or right on it, so a
 * change taken a second early or late is noticed.
 */
#include "import/time_zone.hpp"

#include <gtest/gtest.h>

#include <string>

#include "import/timestamp.hpp"
#include "io/posix_file_system.hpp"
#include "support/memory_file_system.hpp"

namespace quorvex::importer {
namespace {

int64_t utc(const char* text) {
  Instant instant;
  EXPECT_TRUE(parse_timestamp(text, instant)) << text;
  return instant.seconds;
}

// The zone files of the machine's tz database, read from their transitions and, past the last
// one, from their rule.
TEST(TimeZone, OffsetsOnEitherSideOfTheDaylightSavingChanges) {
  io::PosixFileSystem disk;
  struct Case {
    const char* zone;
    const char* time;
    int32_t offset;
  };
  // The changes follow the local clock: New York's 02:00 is 07:00 UTC in March, at -18000, but
  // 06:00 in November, when summer time ends at -14400. Sydney is the other way round, with summer
  // time in January.
  for (const Case& c : {
           Case{"Europe/Berlin", "2024-03-31 00:59:59Z", 3600},
           Case{"Europe/Berlin", "2024-03-31 01:00:00Z", 7200},
           Case{"Europe/Berlin", "2024-10-27 00:59:59Z", 7200},
           Case{"Europe/Berlin", "2024-10-27 01:00:00Z", 3600},
           Case{"Europe/Berlin", "2070-03-30 00:59:59Z", 3600},  // by the rule at the file's end
           Case{"Europe/Berlin", "2070-03-30 01:00:00Z", 7200},
           Case{"Europe/Berlin", "1960-07-01 00:00:00Z", 3600},
           Case{"America/New_York", "2024-03-10 06:59:59Z", -18000},
           Case{"America/New_York", "2024-03-10 07:00:00Z", -14400},
           Case{"America/New_York", "2024-11-03 05:59:59Z", -14400},
           Case{"America/New_York", "2024-11-03 06:00:00Z", -18000},
           Case{"Australia/Sydney", "2024-04-06 15:59:59Z", 39600},
           Case{"Australia/Sydney", "2024-04-06 16:00:00Z", 36000},
           Case{"Australia/Sydney", "2060-01-15 00:00:00Z", 39600},
           Case{"Australia/Sydney", "2060-07-15 00:00:00Z", 36000},
           Case{"Africa/Nairobi", "2024-07-01 00:00:00Z", 10800},
           Case{"UTC", "2024-07-01 00:00:00Z", 0},
       }) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.time);
    TimeZone zone;
    std::string error;
    ASSERT_EQ(zone.load(disk, c.zone, error), 0) << error;
    EXPECT_EQ(zone.offset(utc(c.time)), c.offset);
  }
}

TEST(TimeZone, NamesOutsideTheDatabaseAndFilesThatAreNoZones) {
  io::PosixFileSystem disk;
  // The path upwards and the absolute path can name real files, and Europe is a folder of the
  // database; all must be refused as zones.
  for (const char* name : {"Mars/Olympus", "../../etc/passwd", "/etc/localtime", "Europe", ""}) {
    SCOPED_TRACE(name);
    TimeZone zone;
    std::string error;
    EXPECT_EQ(zone.load(disk, name, error), 1);
    EXPECT_NE(error.find("time zone"), std::string::npos) << error;
  }
  TimeZone zone;
  EXPECT_FALSE(zone.parse(""));
  EXPECT_FALSE(zone.parse("TZif2 and then nothing of a zone file"));
  // 44 bytes is the length of a TZif header, so here the content decides and not the length.
  EXPECT_FALSE(zone.parse(std::string(44, 'x')));
}

TEST(PosixRule, RulesOfTheTzStrings) {
  struct Case {
    const char* rule;
    const char* time;
    int32_t offset;
  };
  // Signs in the rule are reversed: CET-1 is 3600 and XXX3 is -10800. J60 never counts 29 February
  // and is always 1 March, while a bare 59 counts from 0 and reaches 29 February in 2032. With /0
  // summer time starts at midnight standard time, here 03:00 UTC. When the start month lies after
  // the end month, as in M10 and M4, summer time runs over the new year.
  for (const Case& c : {
           Case{"CET-1CEST,M3.5.0,M10.5.0/3", "2031-03-30 00:59:59Z", 3600},
           Case{"CET-1CEST,M3.5.0,M10.5.0/3", "2031-03-30 01:00:00Z", 7200},
           Case{"EST5EDT,M3.2.0,M11.1.0", "2031-03-09 07:00:00Z", -14400},
           Case{"EST5EDT", "2031-03-09 07:00:00Z", -14400},  // the rule assumed when none is given
           Case{"<+0330>-3:30", "2031-01-01 00:00:00Z", 12600},
           Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", "2031-06-01 00:00:00Z", 36000},
           Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", "2031-12-01 00:00:00Z", 39600},
           Case{"XXX3YYY,J60/0,J300/0", "2031-03-01 03:00:00Z", -7200},  // day 60: March 1st
           Case{"XXX3YYY,J60/0,J300/0", "2031-02-28 23:00:00Z", -10800},
           Case{"XXX3YYY,59/0,299/0", "2032-02-29 03:00:00Z", -7200},  // day 59 of a leap year
           Case{"<-01>1<+00>,M3.5.0/-1,M10.5.0/0", "2031-07-01 00:00:00Z", 0},
       }) {
    SCOPED_TRACE(std::string(c.rule) + " " + c.time);
    PosixRule rule;
    ASSERT_TRUE(rule.parse(c.rule));
    EXPECT_EQ(rule.offset(utc(c.time)), c.offset);
  }
  // In turn: a name under three letters, no offset, month 13, week 6, a start without an end, an
  // open bracket, and an hour out of range.
  for (const char* bad : {"CE-1", "CET", "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0",
                          "CET-1CEST,M3.5.0", "<+03", "CET-200"}) {
    SCOPED_TRACE(bad);
    PosixRule rule;
    EXPECT_FALSE(rule.parse(bad));
  }
}

}  // namespace
}  // namespace quorvex::importer
