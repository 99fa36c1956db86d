// quorvex-import's CSV reader, its timestamp parser and its reading of rows into fixes, on any
// bytes. What must hold: the records read, written again as CSV with every field quoted, read
// back as the same fields; a timestamp the parser takes, written again in UTC with nine
// decimals, parses to the same instant and lies within the years it accepts; every row read is
// either a fix or counted under one reason for leaving it out.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_reader.hpp"
#include "import/fix_table.hpp"
#include "import/options.hpp"
#include "import/timestamp.hpp"
#include "session_harness.hpp"

using namespace quorvex;

namespace {

std::string quoted(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    line += i ? ",\"" : "\"";
    for (char c : fields[i]) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  return line + "\r\n";
}

void check_timestamp(std::string_view text) {
  importer::Instant instant;
  if (!importer::parse_timestamp(text, instant)) return;
  if (instant.nanoseconds < 0 || instant.nanoseconds >= 1000000000)
    fuzz::violated("a fraction of a second outside 0 to 1");
  const int64_t earliest = importer::days_from_civil(1900, 1, 1) * 86400 - 15 * 3600;
  const int64_t latest = importer::days_from_civil(2100, 1, 1) * 86400 + 15 * 3600;
  if (instant.seconds < earliest || instant.seconds > latest)
    fuzz::violated("a time outside the years 1900 to 2099");
  const importer::LocalTime t = importer::local_time(instant.seconds, 0);
  char again[64];
  std::snprintf(again, sizeof again, "%04lld-%02d-%02dT%02d:%02d:%02d.%09dZ", (long long)t.year,
                t.month, t.day, t.hour, t.minute, t.second, int(instant.nanoseconds));
  importer::Instant back;
  if (t.year >= 1900 && t.year <= 2099 &&
      (!importer::parse_timestamp(again, back) || back != instant))
    fuzz::violated(std::string("the time written again does not read back: ") + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Records, and the same records quoted.
  std::vector<std::vector<std::string>> records;
  importer::CsvReader reader(text);
  std::vector<std::string> fields;
  int64_t line = 0, previous_line = 0;
  bool torn = false;
  for (;;) {
    const importer::CsvReader::Status status = reader.next(fields, line);
    if (status == importer::CsvReader::Status::end) break;
    if (line <= previous_line) fuzz::violated("a record that does not start on a later line");
    previous_line = line;
    records.push_back(fields);
    for (const std::string& field : fields) check_timestamp(field);
    if (status == importer::CsvReader::Status::open_quote) {
      torn = true;
      break;
    }
    if (records.size() > size + 1) fuzz::violated("more records than bytes");
  }
  if (!torn) {
    std::string again;
    for (const auto& record : records) again += quoted(record);
    importer::CsvReader second(again);
    for (const auto& record : records) {
      if (second.next(fields, line) != importer::CsvReader::Status::record || fields != record)
        fuzz::violated("a record written again with quotes reads back otherwise");
    }
    if (second.next(fields, line) != importer::CsvReader::Status::end)
      fuzz::violated("records written again read back with one more");
  }
  check_timestamp(text);

  // Rows into fixes, as a Movebank file.
  importer::Options options;
  importer::FixTable table;
  std::ostringstream messages;
  std::string error;
  if (table.read(text, 0, "fuzz.csv", options, messages, error) == 0) {
    const importer::Counts& c = table.counts;
    if (c.rows !=
        c.unreadable + c.invisible + c.outliers + c.no_position + int64_t(table.fixes.size()))
      fuzz::violated("rows that are neither fixes nor counted as left out");
    for (const importer::Fix& fix : table.fixes)
      if (fix.animal < 1 || fix.animal > int32_t(table.animals.size()))
        fuzz::violated("a fix of an animal that has no number");
    if (table.arrange(options, error) != 0) fuzz::violated("arranging all animals refused");
    for (std::size_t i = 1; i < table.fixes.size(); ++i) {
      const importer::Fix& a = table.fixes[i - 1];
      const importer::Fix& b = table.fixes[i];
      if (a.animal > b.animal || (a.animal == b.animal && !(a.time < b.time)))
        fuzz::violated("fixes not in the order of animal and time, or a duplicate kept");
    }
  } else if (error.rfind("fuzz.csv: ", 0) != 0) {
    fuzz::violated("a refusal that does not name the file: " + error);
  }
  return 0;
}
