// GETSEG on any bytes as a location, result or line file. The input's first byte picks the
// batch size and whether batches carry their last point on; the rest is the file. What must
// hold: every call gives between 0 and NMAX points, a read error gives none, the reading ends
// at the end of the file within a bounded number of calls, and a segment never yields more
// points than its count record announced.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "records/segment_reader.hpp"
#include "session_harness.hpp"
#include "support/memory_file_system.hpp"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool carry = (data[0] & 0x80) != 0;
  const int32_t NMAX = int32_t(data[0] & 0x7F) % 40 + (carry ? 2 : 1);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  io::MemoryFileSystem files;
  files.put("LOC.DAT", bytes);
  io::ScriptedInput keyboard("");
  io::CapturedOutput screen;
  io::Console console(keyboard, screen);
  io::Units units(console, files);
  if (units.open(9, "LOC.DAT") != 0) fuzz::violated("the location file did not open");

  records::SegmentReader reader;
  std::string HEAD1, HEAD2;
  std::vector<float> X(std::size_t(NMAX) + 1), Y(std::size_t(NMAX) + 1);
  int16_t N = 0;
  int32_t IOSTAT = 0;
  // A call returns a comment, a segment's titles or a batch of at least one point, so there
  // are never more calls than records, plus the end.
  std::size_t records = 1;
  for (char c : bytes) records += c == '\n' ? 1 : 0;
  int64_t points = 0;  // of the current segment, the carried ones not counted twice
  for (std::size_t calls = 0;; ++calls) {
    if (calls > records + 2) fuzz::violated("GETSEG did not reach the end of the file");
    const bool starts = reader.remaining == 0;
    reader.GETSEG(units, {.LUNIT = 9,
                          .HEAD1 = HEAD1,
                          .HEAD2 = HEAD2,
                          .N = N,
                          .X = std::span(X).first(NMAX),
                          .Y = std::span(Y).first(NMAX),
                          .IOSTAT = IOSTAT,
                          .CARRY = carry});
    if (N < 0 || N > NMAX) fuzz::violated("GETSEG returned more points than NMAX");
    if (IOSTAT > 0 && N != 0) fuzz::violated("GETSEG returned points with a read error");
    if (IOSTAT != 0) break;
    if (starts) points = 0;
    points += N - (carry && !starts && N > 0 ? 1 : 0);
    if (points > reader.segment.announced && reader.segment.announced >= 0) {
      fuzz::violated("a segment gave more points than its count record announced");
    }
  }
  if (reader.ended_inside_segment && reader.segment.found >= reader.segment.announced) {
    fuzz::violated("a segment cut short found all the points it announced");
  }
  units.close(9);
  return 0;
}
