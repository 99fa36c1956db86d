#include "records/segment_reader.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "io/edit.hpp"
#include "io/free_format.hpp"
#include "io/status.hpp"

namespace quorvex::records {

namespace {

constexpr std::size_t TITLE_WIDTH = 80;

// Reads the count record: the first whole number on it. A count that is negative or does not
// fit the 16-bit counter cannot be a number of points; it is a bad record, not a reason to store
// outside the caller's buffers.
int read_count(io::Units& units, int32_t unit, int16_t& count) {
  int64_t value = 0;
  int status = io::read_free(units, unit, value);
  if (status != 0) return status;
  if (value < 0 || value > std::numeric_limits<int16_t>::max()) return io::BAD_VALUE;
  count = int16_t(value);
  return 0;
}

}  // namespace

void SegmentReader::GETSEG(io::Units& units, const Call& call) {
  const int32_t LUNIT = call.LUNIT;
  std::string& HEAD1 = call.HEAD1;
  std::string& HEAD2 = call.HEAD2;
  int16_t& N = call.N;
  const std::span<float> X = call.X, Y = call.Y;
  const int32_t NMAX = int32_t(std::min<std::size_t>(
      {X.size(), Y.size(), std::size_t(std::numeric_limits<int32_t>::max())}));
  int32_t& IOSTAT = call.IOSTAT;
  const bool CARRY = call.CARRY;
  IOSTAT = 0;
  ended_inside_segment = false;
  int32_t first = 1;
  int32_t to_come = remaining;
  bool inside = to_come > 0;

  // Any failure leaves the reader at a segment start, with nothing returned.
  auto fail = [&](int status) {
    IOSTAT = status;
    ended_inside_segment = status < 0 && inside;
    HEAD1.assign(TITLE_WIDTH, ' ');
    HEAD2.assign(TITLE_WIDTH, ' ');
    N = 0;
    remaining = 0;
  };

  if (to_come > 0) {
    // Carrying needs the previous batch's last point and room for one new point beside it.
    if (CARRY && N >= 1 && N <= NMAX && NMAX >= 2) {
      X[0] = X[N - 1];
      Y[0] = Y[N - 1];
      first = 2;
      to_come += 1;
    }
  } else {
    std::string record;
    int status = units.read(LUNIT, record);
    if (status != 0) return fail(status);
    HEAD1 = io::fit(record, TITLE_WIDTH);
    if (HEAD1[0] == '@') {
      HEAD2.assign(TITLE_WIDTH, ' ');
      N = 0;
      return;
    }
    status = units.read(LUNIT, record);
    if (status != 0) return fail(status);
    HEAD2 = io::fit(record, TITLE_WIDTH);
    int16_t count = 0;
    status = read_count(units, LUNIT, count);
    if (status != 0) return fail(status);
    // Only now are points announced; an end of file before the count (blank lines at the end of
    // a file, say) loses none and stays the normal end.
    inside = true;
    to_come = count;
    segment = Segment{HEAD1, HEAD2, count, 0};
  }

  int32_t batch = std::max<int32_t>(0, std::min(to_come, NMAX));
  for (int32_t k = first; k <= batch; ++k) {
    std::array<float, 2> xy{};
    int status = io::read_free(units, LUNIT, std::span<float>(xy));
    if (status != 0) return fail(status);
    X[k - 1] = xy[0];
    Y[k - 1] = xy[1];
    ++segment.found;
  }
  remaining = int16_t(to_come - batch);
  N = int16_t(batch);
}

SegmentFailure segment_failure(const SegmentReader& reader, int64_t record, int32_t IOSTAT,
                               std::string_view not_a_record) {
  const SegmentReader::Segment& s = reader.segment;
  const int64_t at = s.announced > 0 ? record + 3 + s.found + 1 : record + 3;
  if (IOSTAT < 0) {
    return {at, "the file ends inside a segment (" + std::to_string(s.found) + " of " +
                    std::to_string(s.announced) + " points)"};
  }
  return {at, std::string(not_a_record) + " (" + io::status_message(IOSTAT) + ")"};
}

}  // namespace quorvex::records
