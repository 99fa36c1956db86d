#include "homerange/location_reader.hpp"

#include <array>
#include <string>

#include "io/control_characters.hpp"
#include "io/edit.hpp"
#include "records/comment_record.hpp"

namespace quorvex::homerange {

namespace {

void show_batch(io::Units& units, int32_t IDEBUG, const std::string& head1,
                const std::string& head2, int16_t n, const float* X, const float* Y) {
  units.write(IDEBUG, " GETSEG -- GETSEG LEFT=");
  units.write(IDEBUG, " " + io::visible_controls(io::fit(head1, 80)));
  units.write(IDEBUG, " GETSEG -- GETSEG RIGHT=");
  units.write(IDEBUG, " " + io::visible_controls(io::fit(head2, 80)));
  units.write(IDEBUG, " GETSEG -- GETSEG N =" + io::format_integer(n, 6));
  for (int32_t i = 1; i <= n; ++i) {
    units.write(IDEBUG, " GETSEG -- GETSEG XY " + io::format_integer(i, 3) +
                            io::format_fixed(X[i - 1], 12, 2) + io::format_fixed(Y[i - 1], 12, 2));
  }
}

// A file cut short inside a segment (a torn last record, a lost end of a copy): the points of
// the complete segments before it are used; the console and the result file say which segment
// was left out and how much of it was there.
void cut_short(io::Units& units, int32_t out, int32_t result_unit,
               const records::SegmentReader::Segment& segment) {
  // A title without its trailing blanks and the "." that pads a record to column 80.
  auto title = [](const std::string& record) {
    std::string head = io::without_trailing_blanks(record);
    if (head.size() >= 2 && head.back() == '.' && head[head.size() - 2] == ' ') {
      head = io::without_trailing_blanks(head.substr(0, head.size() - 1));
    }
    return head;
  };
  const std::string found = io::format_integer(segment.found, 6) + " OF ITS" +
                            io::format_integer(segment.announced, 6) + " POINTS WERE FOUND.";
  if (result_unit != 0) {
    for (const std::string& text :
         {std::string("@ THE LOCATION FILE ENDS INSIDE A SEGMENT; IT IS LEFT OUT:"),
          "@ " + title(segment.HEAD1), "@ " + title(segment.HEAD2), "@" + found}) {
      units.write(result_unit, records::comment_record(text));
    }
  }
  if (out != 0) {
    units.write(out, " ");
    units.write(out, " GETLOC -- THE LOCATION FILE ENDS INSIDE A SEGMENT; IT IS LEFT OUT:");
    units.write(out, "   " + io::visible_controls(title(segment.HEAD1)));
    units.write(out, "   " + io::visible_controls(title(segment.HEAD2)));
    units.write(out, " GETLOC --" + found);
  }
}

}  // namespace

void GETLOC(const io::Diagnostics& diagnostics, records::SegmentReader& reader,
            const LocationFiles& files, records::CoordinateTable& coordinates, int32_t& count) {
  io::Units& units = diagnostics.units;
  const int32_t IDEBUG = diagnostics.IDEBUG, out = diagnostics.console;
  const int32_t loc_unit = files.loc_unit, result_unit = files.result_unit;
  const bool comments = files.comments;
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
    reader.GETSEG(units, {.LUNIT = loc_unit,
                          .HEAD1 = head1,
                          .HEAD2 = head2,
                          .N = n,
                          .X = records::batch_room(x, nmax),
                          .Y = records::batch_room(y, nmax),
                          .IOSTAT = status});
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
      // A comment shown on the terminal cannot retitle it or clear it: its control characters
      // are shown, not obeyed. The result file gets the record as it is.
      if (comments && out != 0) units.write(out, " " + io::visible_controls(head1));
      continue;
    }
    units.rewind(loc_unit);
    units.close(loc_unit);
    if (status > 0) {
      if (result_unit != 0) {
        units.write(result_unit,
                    records::comment_record("@ HOME RANGE ENDED WITH INPUT DATA ERROR:" +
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
    if (reader.ended_inside_segment) cut_short(units, out, result_unit, reader.segment);
    if (not_used > 0 && out != 0) {
      units.write(out, " GETLOC -- ONLY THE FIRST" + io::format_integer(count, 5) +
                           " POINTS ARE USED; THE OTHER" + io::format_integer(not_used, 6) +
                           " ARE LEFT OUT.");
    }
    return;
  }
}

}  // namespace quorvex::homerange
