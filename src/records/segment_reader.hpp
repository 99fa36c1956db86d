// GETSEG: the one reader of segment files (location files, home range results, line files).
// A segment is two title records, a count record and that many point records; records whose
// column 1 is "@" are comments and may stand between segments.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "io/units.hpp"

namespace quorvex::records {

// What GETSEG keeps between calls for the whole run: the points of the current segment not yet
// returned (0: the next call starts a new segment). Shared by the home range and plot menus.
struct SegmentReader {
  int16_t remaining = 0;
  // Set by a call that met the end of the file while points that a count record announced were
  // still to come: the file was cut short inside a segment, which is not the normal end of a file.
  bool ended_inside_segment = false;

  // The segment being read: its titles, the points its count announced and the points read so
  // far. After a call that set ended_inside_segment it describes the segment the file was cut
  // short in (`found` of its `announced` points were there).
  struct Segment {
    std::string HEAD1, HEAD2;
    int32_t announced = 0;
    int32_t found = 0;
  };
  Segment segment;

  // One call of GETSEG: the unit it reads and where its results go. The caller's own variables
  // are bound by name, so a call cannot swap the titles or the two coordinate buffers unseen.
  struct Call {
    int32_t LUNIT;
    std::string& HEAD1;
    std::string& HEAD2;
    int16_t& N;
    std::span<float> X;  // room for the batch: NMAX is the smaller of the two sizes
    std::span<float> Y;
    int32_t& IOSTAT;
    bool CARRY = false;
  };

  // Returns the next batch of at most NMAX points of the current segment in X(1..N), Y(1..N),
  // or, at a segment start, the next comment record in HEAD1 (N = 0, HEAD2 blank). A segment
  // with count 0 also returns N = 0 and IOSTAT 0, with its titles in HEAD1 and HEAD2.
  // N on entry is the count the previous call returned; with CARRY a batch that continues a
  // segment starts with the last point of the batch before (NMAX must then be at least 2).
  // IOSTAT: 0 good, negative at end of file, positive on a read error (then HEAD1 and HEAD2
  // are blank, N is 0 and the next call starts a new segment).
  void GETSEG(io::Units& units, const Call& call);
};

// The first NMAX places of a caller's coordinate buffer, none when NMAX is not positive.
inline std::span<float> batch_room(float* X, int32_t NMAX) {
  return {X, NMAX > 0 ? std::size_t(NMAX) : std::size_t(0)};
}

// Where and why a GETSEG call failed (IOSTAT != 0), for a reader that counts the records it
// has been given: `record` is that count before the call, the failing record is the count
// record or, after it, the next point record. `reason` is "the file ends inside a segment (F of
// A points)" for a file cut short, else `not_a_record` with the status's text in brackets.
struct SegmentFailure {
  int64_t record;
  std::string reason;
};
SegmentFailure segment_failure(const SegmentReader& reader, int64_t record, int32_t IOSTAT,
                               std::string_view not_a_record);

}  // namespace quorvex::records
