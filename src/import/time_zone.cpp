/*
 * Finds the UTC offset a zone had at a given instant. load checks the zone name, reads the file
 * and hands its bytes to TimeZone::parse, which fills the transition table and passes the text at
 * the file's end to PosixRule::parse. TimeZone::offset then searches the table, or asks the rule
 * once the table has run out, and the rule works out that year's two clock changes. The text
 * readers share the cursor `at` and move it past what they accept, so they must be called in the
 * order of the text.
 */
#include "import/time_zone.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "import/timestamp.hpp"
#include "io/status.hpp"

namespace quorvex::importer {

namespace {

// Reads a number of `count` digits at most from `text` at `at`.
bool number(std::string_view text, std::size_t& at, int max_digits, int& value) {
  // At least one digit is required. A digit beyond max_digits stays unread, so the caller's next
  // check meets it.
  std::size_t first = at;
  value = 0;
  while (at < text.size() && at - first < std::size_t(max_digits) && text[at] >= '0' &&
         text[at] <= '9')
    value = value * 10 + (text[at++] - '0');
  return at > first;
}

// [+-]hh[:mm[:ss]] as seconds; hours up to 167 as TZif version 3 allows for change times.
bool clock(std::string_view text, std::size_t& at, int32_t& seconds) {
  int sign = 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) sign = text[at++] == '-' ? -1 : 1;
  int hours = 0, minutes = 0, secs = 0;
  if (!number(text, at, 3, hours) || hours > 167) return false;
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!number(text, at, 2, minutes) || minutes > 59) return false;
    if (at < text.size() && text[at] == ':') {
      ++at;
      if (!number(text, at, 2, secs) || secs > 59) return false;
    }
  }
  seconds = sign * (hours * 3600 + minutes * 60 + secs);
  return true;
}

// A zone abbreviation: three or more letters, or <...> with signs and digits too.
bool abbreviation(std::string_view text, std::size_t& at) {
  std::size_t first = at;
  if (at < text.size() && text[at] == '<') {
    std::size_t close = text.find('>', at);
    // The distance counts the '<', so 4 means three characters between the brackets, as in <-03>.
    if (close == std::string_view::npos || close - at < 4) return false;
    at = close + 1;
    return true;
  }
  while (at < text.size() &&
         ((text[at] >= 'A' && text[at] <= 'Z') || (text[at] >= 'a' && text[at] <= 'z')))
    ++at;
  return at - first >= 3;
}

int64_t big_endian(std::string_view bytes, std::size_t at, int size) {
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | uint8_t(bytes[at + std::size_t(i)]);
  // The cast through int32_t keeps the sign of a four-byte field: FF FF FF FF gives -1, not
  // 4294967295.
  if (size == 4) return int32_t(uint32_t(value));
  return int64_t(value);
}

}  // namespace

bool PosixRule::parse(std::string_view text) {
  *this = PosixRule{};
  if (text.empty()) return true;
  std::size_t at = 0;
  int32_t west = 0;
  if (!abbreviation(text, at) || !clock(text, at, west)) return false;
  // POSIX counts offsets positive to the west, this class to the east: CET-1 reads as -3600 and is
  // stored as 3600.
  standard_ = -west;
  present_ = true;
  if (at == text.size()) return true;
  if (!abbreviation(text, at)) return false;
  has_daylight_ = true;
  // Daylight time runs one hour ahead of standard time unless the text gives its own offset before
  // the first comma.
  daylight_ = standard_ + 3600;
  if (at < text.size() && text[at] != ',') {
    if (!clock(text, at, west)) return false;
    daylight_ = -west;
  }
  auto change = [&](Change& c) {
    if (at >= text.size() || text[at] != ',') return false;
    ++at;
    if (at < text.size() && text[at] == 'M') {
      ++at;
      c.kind = 'M';
      if (!number(text, at, 2, c.month) || c.month < 1 || c.month > 12) return false;
      if (at >= text.size() || text[at++] != '.') return false;
      if (!number(text, at, 1, c.week) || c.week < 1 || c.week > 5) return false;
      if (at >= text.size() || text[at++] != '.') return false;
      if (!number(text, at, 1, c.weekday) || c.weekday > 6) return false;
    } else if (at < text.size() && text[at] == 'J') {
      ++at;
      c.kind = 'J';
      if (!number(text, at, 3, c.day) || c.day < 1 || c.day > 365) return false;
    } else {
      c.kind = 'n';
      if (!number(text, at, 3, c.day) || c.day > 365) return false;
    }
    // Local 02:00 stands unless a /time follows. That time may be negative or exceed 24 hours;
    // moment just adds it to the day.
    c.time = 7200;
    if (at < text.size() && text[at] == '/') {
      ++at;
      if (!clock(text, at, c.time)) return false;
    }
    return true;
  };
  if (at == text.size()) {
    // No rule given: the United States' rule, as POSIX systems assume.
    start_ = Change{'M', 3, 2, 0, 0, 7200};
    end_ = Change{'M', 11, 1, 0, 0, 7200};
    return true;
  }
  // The start must be read before the end because both advance the same cursor. Text left over
  // makes the rule invalid.
  return change(start_) && change(end_) && at == text.size();
}

int64_t PosixRule::moment(const Change& change, int64_t year, int32_t offset) {
  int64_t day = 0;
  if (change.kind == 'J') {
    // Day 1-365, February 29th never counted.
    const bool leap_year = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // J60 is March 1st in every year, so from there on a leap year needs one more day to step over
    // February 29th.
    day = days_from_civil(year, 1, 1) + change.day - 1 + (leap_year && change.day >= 60 ? 1 : 0);
  } else if (change.kind == 'n') {
    day = days_from_civil(year, 1, 1) + change.day;
  } else {
    const int64_t first = days_from_civil(year, change.month, 1);
    // 1970-01-01 was a Thursday (weekday 4).
    const int first_weekday = int(((first % 7) + 7 + 4) % 7);
    // Goes to the first such weekday of the month, then on by whole weeks. For M10.5.0 in 2024,
    // October 1st is a Tuesday, so the first Sunday is the 6th and week 5 gives November 3rd; the
    // loop below steps back to October 27th.
    day = first + (change.weekday - first_weekday + 7) % 7 + int64_t(change.week - 1) * 7;
    const int next_month = change.month == 12 ? 1 : change.month + 1;
    const int64_t month_end = days_from_civil(change.month == 12 ? year + 1 : year, next_month, 1);
    while (day >= month_end) day -= 7;
  }
  return day * 86400 + change.time - offset;
}

int32_t PosixRule::offset(int64_t seconds) const {
  if (!has_daylight_) return standard_;
  const int64_t year = local_time(seconds, standard_).year;
  const int64_t start = moment(start_, year, standard_);
  // Each change is given in the clock in force just before it: the start in standard time, the end
  // in daylight time. An end at 03:00 with daylight 7200 east is 01:00 UTC.
  const int64_t end = moment(end_, year, daylight_);
  // South of the equator daylight time spans the new year, so start falls after end and daylight
  // is whatever lies outside end to start.
  const bool daylight =
      start < end ? (seconds >= start && seconds < end) : !(seconds >= end && seconds < start);
  return daylight ? daylight_ : standard_;
}

bool TimeZone::parse(std::string_view bytes) {
  transitions_.clear();
  kinds_.clear();
  offsets_.clear();
  rule_ = PosixRule{};
  auto header = [&](std::size_t at, std::array<int64_t, 6>& counts) {
    if (bytes.size() < at + 44 || bytes.substr(at, 4) != "TZif") return false;
    for (int i = 0; i < 6; ++i)
      counts[std::size_t(i)] = big_endian(bytes, at + 20 + 4 * std::size_t(i), 4);
    // Negative or huge counts are refused here, before they enter the size sums and are cast to
    // unsigned.
    for (int64_t count : counts)
      if (count < 0 || count > 100000) return false;
    return true;
  };
  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  std::array<int64_t, 6> c{};
  if (!header(0, c)) return false;
  const char version = bytes[4];
  auto block = [&](const std::array<int64_t, 6>& n, int time_size) {
    return n[3] * time_size + n[3] + n[4] * 6 + n[5] + n[2] * (time_size + 4) + n[1] + n[0];
  };
  std::size_t at = 44;
  int time_size = 4;
  // From version 2 on, the block with 4-byte times is followed by a second header and the same
  // kind of block with 8-byte times. The first is skipped and `c` takes the second header's
  // counts.
  if (version >= '2') {
    at += std::size_t(block(c, 4));
    if (!header(at, c)) return false;
    at += 44;
    time_size = 8;
  }
  // This one check covers the reads of the three loops below. At least one type is needed because
  // before_ is taken from offsets_[0].
  if (c[4] < 1 || bytes.size() < at + std::size_t(block(c, time_size))) return false;
  for (int64_t i = 0; i < c[3]; ++i)
    transitions_.push_back(big_endian(bytes, at + std::size_t(i * time_size), time_size));
  at += std::size_t(c[3] * time_size);
  for (int64_t i = 0; i < c[3]; ++i) {
    const uint8_t kind = uint8_t(bytes[at + std::size_t(i)]);
    // offset() indexes offsets_ with these values unchecked, so a kind outside the table must fail
    // here.
    if (kind >= c[4]) return false;
    kinds_.push_back(kind);
  }
  at += std::size_t(c[3]);
  for (int64_t i = 0; i < c[4]; ++i)
    offsets_.push_back(int32_t(big_endian(bytes, at + std::size_t(i * 6), 4)));
  // The binary search in offset() relies on ascending times.
  if (!std::is_sorted(transitions_.begin(), transitions_.end())) return false;
  before_ = offsets_[0];
  // The cursor already stands past the times and kinds, so only the rest of the block is skipped,
  // which leads to the rule between two newlines.
  at += std::size_t(block(c, time_size) - c[3] * time_size - c[3]);
  if (version >= '2' && at < bytes.size() && bytes[at] == '\n') {
    const std::size_t end = bytes.find('\n', at + 1);
    if (end == std::string_view::npos || !rule_.parse(bytes.substr(at + 1, end - at - 1)))
      return false;
  }
  return true;
}

int TimeZone::load(io::FileSystem& system, const std::string& name, std::string& error) {
  *this = TimeZone{};
  // The reset object already describes UTC: no transitions, no rule and an offset of 0.
  if (name == "UTC" || name == "Z") return 0;
  // A zone is a name of the database, never a path out of it.
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos ||
      name.find_first_not_of(
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/_+-") !=
          std::string::npos) {
    error = "unknown time zone " + name + " (a name of the tz database, e.g. Europe/Berlin)";
    return 1;
  }
  const std::string path = "/usr/share/zoneinfo/" + name;
  std::unique_ptr<io::File> file;
  io::FileInfo info;
  // Requiring a regular file turns away directories of the database, such as Europe.
  if (system.info(path, info) != 0 || !info.regular ||
      system.open(path, io::Access::read, file) != 0) {
    error = "unknown time zone " + name + " (no " + path + "; is tzdata installed?)";
    return 1;
  }
  std::string bytes;
  char buffer[65536];
  for (std::size_t got = 0;;) {
    if (int status = file->read(buffer, sizeof buffer, got); status != 0) {
      error = path + ": " + io::status_message(status);
      return 1;
    }
    if (got == 0) break;
    bytes.append(buffer, got);
    if (bytes.size() > (1u << 20)) break;
  }
  if (!parse(bytes)) {
    error = path + ": not a time zone file of the tz database";
    return 1;
  }
  // Set only after a successful parse, so after a failed load name() still says UTC.
  name_ = name;
  return 0;
}

int32_t TimeZone::offset(int64_t seconds) const {
  if (transitions_.empty()) return rule_.empty() ? before_ : rule_.offset(seconds);
  if (seconds < transitions_.front()) return before_;
  if (seconds >= transitions_.back() && !rule_.empty()) return rule_.offset(seconds);
  // Finds the first transition after `seconds`; the one before it is in force, and an instant
  // equal to a transition already has the new offset. The check against front() keeps the index
  // from going below 0.
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), seconds);
  return offsets_[kinds_[std::size_t(after - transitions_.begin()) - 1]];
}

}  // namespace quorvex::importer
