// The field observation record decoder, on any line, with the program's run-time format or
// (when the input starts with "(") the format on the input's first line. What must hold: an
// observation read and written back with the format reads again to a record that writes the
// same line, so a sorted or matched observation file keeps its records; the dates of a record
// that is read give days of the year within the year.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/edit.hpp"
#include "records/observation.hpp"
#include "session_harness.hpp"

using namespace quorvex;

namespace {

std::string written(const io::Format& edits, const records::Observation& r) {
  const std::string type(1, r.TYPE), kind(1, r.KIND);
  return io::format_record(
      edits, {std::string_view(type), int64_t(r.ANIMAL), std::string_view(r.STATION),
              double(r.TIME), double(r.BEARING), int64_t(r.MONTH), int64_t(r.DAY), int64_t(r.YEAR),
              double(r.OFFSET_BEARING), double(r.OFFSET_DISTANCE), std::string_view(kind),
              double(r.DISTANCE), double(r.X), double(r.Y)});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string format = records::observation_format();
  bool own_format = false;
  if (!input.empty() && input[0] == '(') {
    const std::size_t end = input.find('\n');
    format = std::string(input.substr(0, end));
    input = end == std::string_view::npos ? "" : input.substr(end + 1);
    own_format = true;
  }
  const io::Format edits = io::parse_format(format);
  records::Observation first;
  if (records::decode_observation(input, edits, first) != 0) return 0;
  if (first.MONTH >= 1 && first.MONTH <= 12 && first.DAY >= 0 && first.DAY <= 31) {
    const int day = records::day_of_year(first.YEAR, first.MONTH, first.DAY);
    if (day < 0 || day > 366) fuzz::violated("a day of the year outside the year");
    records::julian(first.YEAR, day);
    records::date_number(first.YEAR, first.MONTH, first.DAY);
  }
  // The round trip holds for the program's own format, whose fields never overlap.
  if (own_format) return 0;
  const std::string line = written(edits, first);
  records::Observation second;
  if (records::decode_observation(line, edits, second) != 0) {
    if (line.find('*') == std::string::npos) {
      fuzz::violated("an observation written back does not read: [" + line + "]");
    }
    return 0;
  }
  if (written(edits, second) != line) {
    fuzz::violated("an observation written back and read again changed: [" + line + "]");
  }
  return 0;
}
