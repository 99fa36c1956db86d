#include "homerange/location_reader.hpp"

#include <array>
#include <string>

#include "records/comment_record.hpp"
#include "io/edit.hpp"

namespace quorvex::homerange {

namespace {

void show_batch(io::Units& units, int32_t IDEBUG, const std::string& head1,
                const std::string& head2, int16_t n, const float* X, const float* Y) {
  units.write(IDEBUG, " GETSEG -- GETSEG LEFT=");
  units.write(IDEBUG, " " + io::fit(head1, 80));
  units.write(IDEBUG, " GETSEG -- GETSEG RIGHT=");
  units.write(IDEBUG, " " + io::fit(head2, 80));
  units.write(IDEBUG, " GETSEG -- GETSEG N =" + io::format_integer(n, 6));
  for (int32_t i = 1; i <= n; ++i) {
    units.write(IDEBUG, " GETSEG -- GETSEG XY " + io::format_integer(i, 3) +
                            io::format_fixed(X[i - 1], 12, 2) + io::format_fixed(Y[i - 1], 12, 2));
  }
}

}  // namespace

void GETLOC(io::Units& units, records::SegmentReader& reader, int32_t IDEBUG, int32_t loc_unit,
            int32_t out, bool comments, int32_t result_unit, records::CoordinateTable& coordinates,
            int32_t& count) {
  float* X = coordinates.x();
  float* Y = coordinates.y();
  const int32_t capacity = coordinates.capacity();
  std::string head1, head2;
  int16_t n = 0;
  int32_t status = 0;
  // Once the columns are full the rest of the file is still read, into this spill buffer, so
  // that its comments are copied, a bad record is still found and the points not used are counted.
  std::array<float, 256> spill_x{}, spill_y{};
  int32_t not_used = 0;
  count = 1;
  for (;;) {
    const int32_t room = capacity - count;
    const bool full = room <= 0;
    float* x = full ? spill_x.data() : X + (count - 1);
    float* y = full ? spill_y.data() : Y + (count - 1);
    const int32_t nmax = full ? int32_t(spill_x.size()) : room;
    reader.GETSEG(units, loc_unit, head1, head2, n, x, y, nmax, status, out, false);
    if (IDEBUG > 0) show_batch(units, IDEBUG, head1, head2, n, x, y);
    if (n != 0) {
      if (full) {
        not_used += n;
      } else {
        count += n;
      }
      continue;
    }
    if (status == 0) {
      if (result_unit != 0) units.write(result_unit, head1);
      if (comments && out != 0) units.write(out, " " + head1);
      continue;
    }
    units.rewind(loc_unit);
    units.close(loc_unit);
    // A file that ends inside a segment has lost records: its points are not trusted either.
    if (status > 0 || reader.ended_inside_segment) {
      if (result_unit != 0) {
        units.write(result_unit, records::comment_record("@ HOME RANGE ENDED WITH INPUT DATA ERROR:" +
                                                      io::format_integer(status, 6)));
      }
      if (out != 0) {
        units.write(out, " ");
        units.write(out, " HOME RANGE ENDED WITH INPUT DATA ERROR" + io::format_integer(status, 6));
      }
      count = 0;
      return;
    }
    count -= 1;
    if (not_used > 0 && out != 0) {
      units.write(out, " GETLOC -- ONLY THE FIRST" + io::format_integer(count, 5) +
                           " POINTS ARE USED; THE OTHER" + io::format_integer(not_used, 6) +
                           " ARE LEFT OUT.");
    }
    return;
  }
}

}  // namespace quorvex::homerange
