// GETLOC: reads every point of a location file for the home range menu.
#pragma once

#include <cstdint>

#include "io/diagnostics.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::homerange {

// The files of one reading: the location file and the result file its comments are copied to.
struct LocationFiles {
  int32_t loc_unit = 0;
  int32_t result_unit = 0;
  bool comments = false;  // show the comment records on the console too
};

// Reads the location file on loc_unit to its end with GETSEG: X and Y of the points of all its
// segments go one after another into entries 1..count of the coordinate table; comment records (and
// the first title of a segment without points) are copied to the result file and, when `comments`
// is set, shown on the console. At most its capacity - 1 points are kept; the console says how many
// more the file held. A read error is reported on both units with its status and gives count 0. A
// file that ends inside a segment (a count larger than the records that follow) keeps the points of
// the segments before it; both units name the segment left out and how many of its points were
// there. The location file is
// rewound and closed on return. A unit number of 0 means that unit is not written.
// The console is the diagnostics' `out`; IDEBUG above 0 shows every batch GETSEG returns.
void GETLOC(const io::Diagnostics& diagnostics, records::SegmentReader& reader,
            const LocationFiles& files, records::CoordinateTable& coordinates, int32_t& count);

}  // namespace quorvex::homerange
