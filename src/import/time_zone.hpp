// Time zones of the tz database (Debian's tzdata in /usr/share/zoneinfo), so that fixes taken in
// UTC carry the local date and time of the study area.
//
// TimeZone::load: reads a compiled zone file (TZif, versions 1 to 4) through the file seam.
// TimeZone::offset: the offset from UTC, in seconds east, in force at an instant: from the
//   file's transitions, and past the last of them from the POSIX rule at the file's end.
// PosixRule: a POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3") read and applied on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_system.hpp"

namespace quorvex::importer {

class PosixRule {
 public:
  // Reads a rule; false for a text that is not one. An empty text is no rule.
  bool parse(std::string_view text);
  bool empty() const { return !present_; }
  // The offset (seconds east of UTC) at `seconds` since the epoch.
  int32_t offset(int64_t seconds) const;

 private:
  // A day of the year as the rule names it: Jn (1-365, no February 29th), n (0-365) or
  // Mm.w.d (day d of week w of month m, week 5 the last), and the local time of the change.
  struct Change {
    char kind = 'M';
    int month = 0, week = 0, weekday = 0, day = 0;
    int32_t time = 7200;
  };
  // The change in `year` as seconds since the epoch, UTC, for a clock `offset` east of UTC.
  static int64_t moment(const Change& change, int64_t year, int32_t offset);

  bool present_ = false;
  int32_t standard_ = 0;  // seconds east of UTC
  int32_t daylight_ = 0;
  bool has_daylight_ = false;
  Change start_, end_;
};

class TimeZone {
 public:
  // "UTC" (no file). Returns 0, or 1 with the reason in `error`.
  int load(io::FileSystem& system, const std::string& name, std::string& error);
  // Reads a zone from the bytes of a TZif file.
  bool parse(std::string_view bytes);

  const std::string& name() const { return name_; }
  int32_t offset(int64_t seconds) const;

 private:
  std::string name_ = "UTC";
  std::vector<int64_t> transitions_;  // UTC seconds, ascending
  std::vector<uint8_t> kinds_;        // the local time type from each transition on
  std::vector<int32_t> offsets_;      // of each local time type
  int32_t before_ = 0;                // before the first transition
  PosixRule rule_;
};

}  // namespace quorvex::importer
