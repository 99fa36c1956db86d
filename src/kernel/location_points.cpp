#include "kernel/location_points.hpp"

#include <cmath>

#include "io/console.hpp"
#include "io/units.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::kernel {

namespace {

constexpr int32_t FILE_UNIT = 9;
constexpr int32_t BATCH = 32767;  // the most points a count record can announce
constexpr double FARTHEST = 1e8;  // larger coordinates are no grid of a study area

class Silent : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

}  // namespace

int read_locations(io::FileSystem& system, const std::string& name, LocationFile& file,
                   std::string& error) {
  file = LocationFile{};
  auto fail = [&](int64_t record, const std::string& why) {
    error = name + ": " + (record > 0 ? "record " + std::to_string(record) + ": " : "") + why;
    return 1;
  };
  io::FileInfo info;
  const std::string path = io::find_file(system, name);
  if (system.info(path, info) != 0) return fail(0, "no such file");
  if (!info.regular) return fail(0, "not a plain file");

  Silent sink;
  io::ScriptedInput keyboard("");
  io::Console console(keyboard, sink);
  io::Units units(console, system);
  if (int status = units.open(FILE_UNIT, name, io::OpenMode::in_place); status != 0)
    return fail(0, io::status_message(status));

  records::SegmentReader reader;
  std::vector<float> x(BATCH), y(BATCH);
  std::string head1, head2;
  int16_t n = 0;
  int64_t record = 0;  // records read so far, as far as the segments tell
  for (;;) {
    int32_t status = 0;
    reader.GETSEG(units, {.LUNIT = FILE_UNIT,
                          .HEAD1 = head1,
                          .HEAD2 = head2,
                          .N = n,
                          .X = x,
                          .Y = y,
                          .IOSTAT = status});
    if (status < 0 && !reader.ended_inside_segment) break;
    if (status != 0) {
      units.close(FILE_UNIT);
      const records::SegmentFailure failure =
          records::segment_failure(reader, record, status, "not a location file record");
      return fail(failure.record, failure.reason);
    }
    if (n == 0) {
      // A comment, or a segment without points, whose title counts as one.
      record += head1[0] == '@' ? 1 : 3;
      file.comments.push_back(head1);
      continue;
    }
    // A batch holds a whole segment: no count exceeds BATCH.
    const int64_t first = record + 4;
    for (int16_t i = 0; i < n; ++i) {
      if (!(std::fabs(x[std::size_t(i)]) < FARTHEST && std::fabs(y[std::size_t(i)]) < FARTHEST)) {
        units.close(FILE_UNIT);
        return fail(first + i, "a coordinate beyond 100000000 is no study area's");
      }
      file.points.x.push_back(double(x[std::size_t(i)]));
      file.points.y.push_back(double(y[std::size_t(i)]));
    }
    record = first + n - 1;
  }
  units.close(FILE_UNIT);
  return 0;
}

}  // namespace quorvex::kernel
