// The second half of CONTUR: the loose segments of each contour joined end to end into closed
// sub-areas, which are written to the result file as plottable segments with their areas in
// square units and hectares, and the contour's total.
#pragma once

#include <array>
#include <cstdint>

#include "harmonic/contour_segments.hpp"
#include "io/units.hpp"

namespace quorvex::harmonic {

constexpr int32_t MOST_SUB_AREAS = 8;
// Comparisons allowed while closing one sub-area. Every pass that joins nothing ends the
// joining, so this only guards against a loop: no sub-area that can close needs as many.
constexpr int32_t MOST_COMPARISONS = MOST_SEGMENTS * MOST_SEGMENTS;

// One closed polygon of a contour: its segments in walking order, each from `start` to `end`.
struct SubArea {
  struct Element {
    Point start, end;
  };
  int32_t n = 0;
  std::array<Element, MOST_SEGMENTS> elements{};
};

struct SubAreas {
  int32_t S = 0;  // sub-areas begun
  std::array<SubArea, MOST_SUB_AREAS> areas{};
};

enum class Joining { closed, too_many_sub_areas, out_of_focal_area };

// Joins the segments of a contour (1 to MOST_SEGMENTS of them) into sub-areas: each begins with
// the lowest-numbered segment not yet used and grows, pass by pass over the list, by every
// unused segment that has an end exactly at its current end point (turned round where needed),
// until it ends where it began. Returns closed when every segment is in a closed sub-area,
// too_many_sub_areas when a ninth would be begun, out_of_focal_area when a sub-area cannot be
// closed (the contour leaves the grid). Marks the segments used.
Joining join_sub_areas(SegmentList& list, SubAreas& sub_areas);

// Everything the result file and the console get for the C percent contour: nothing for a
// contour without segments; a message for one of too many segments, too many sub-areas or a
// line that does not close; else each sub-area with its polygon and areas, and the total in
// hectares (square units times the square of the meters per unit, over 10000).
void report_contour(io::Units& units, int32_t out, int32_t result_unit, float C, SegmentList& list,
                    float meters_per_unit);

}  // namespace quorvex::harmonic
