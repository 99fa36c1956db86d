/*
 * Turns the loose segments of one contour into closed polygons and reports each with its area.
 * report_contour first turns away lists that are empty or too long for the fixed arrays, then lets
 * join_sub_areas chain the segments through repeated calls of one_pass. Nothing goes to the result
 * file until the joining has succeeded, so a skipped contour leaves only console messages. Each
 * sub-area is then flattened by polygon, measured, converted to hectares and added to the total.
 */
#include "harmonic/sub_areas.hpp"

#include <string>
#include <vector>

#include "command/screen.hpp"
#include "geometry/polygon_area.hpp"
#include "io/edit.hpp"
#include "records/comment_record.hpp"
#include "records/contour_records.hpp"

namespace quorvex::harmonic {

namespace {

using command::bold;
using records::comment_record;

constexpr const char* CONTACT = " Contact the QUORVEX maintainer for help.";

// Walks the list once for sub-area `sub`, appending every unused segment that goes on from its
// current end. Returns how many comparisons were made and whether anything was appended.
bool one_pass(SegmentList& list, SubArea& sub, int32_t& used, int32_t& comparisons) {
  bool appended = false;
  // Segment 1 is left out because the first sub-area takes it as its opening element before any
  // pass runs.
  for (int32_t c = 2; c <= list.count; ++c) {
    ++comparisons;
    // Read afresh for each segment, since an append moves the end and one pass can so join
    // several. With the end at B and the segments B-C and A-C to come, the first moves the end to
    // C and the second is turned round to C-A, closing a polygon that began at A.
    const Point end = sub.elements[std::size_t(sub.n - 1)].end;
    Segment& segment = list.at(c);
    if (segment.used != 0) continue;
    if (segment.start == end) {
      sub.elements[std::size_t(sub.n++)] = {segment.start, segment.end};
    } else if (segment.end == end) {
      sub.elements[std::size_t(sub.n++)] = {segment.end, segment.start};
    } else {
      continue;
    }
    // The mark keeps this and later sub-areas from taking the segment again, which also keeps
    // sub.n within the list's count.
    segment.used = 1;
    ++used;
    appended = true;
  }
  return appended;
}

// The polygon of a sub-area: the start of every element and, last, the end of the last one.
void polygon(const SubArea& sub, std::vector<float>& X, std::vector<float>& Y) {
  X.clear();
  Y.clear();
  for (int32_t e = 0; e < sub.n; ++e) {
    X.push_back(sub.elements[std::size_t(e)].start.X);
    Y.push_back(sub.elements[std::size_t(e)].start.Y);
  }
  // In a closed sub-area this repeats the first point, so three elements give four points.
  X.push_back(sub.elements[std::size_t(sub.n - 1)].end.X);
  Y.push_back(sub.elements[std::size_t(sub.n - 1)].end.Y);
}

std::string percent(float C) {
  return io::format_fixed(C, 4, 0);
}

}  // namespace

// The used marks have to be zero on entry: the count starts at 0, and a segment marked beforehand
// would never be counted.
Joining join_sub_areas(SegmentList& list, SubAreas& sub_areas) {
  sub_areas.S = 0;
  int32_t used = 0;
  for (;;) {
    if (++sub_areas.S > MOST_SUB_AREAS) return Joining::too_many_sub_areas;
    SubArea& sub = sub_areas.areas[std::size_t(sub_areas.S - 1)];
    // The search stops inside the list because at least one segment is still unused whenever a new
    // sub-area begins.
    int32_t first = 1;
    while (list.at(first).used != 0) ++first;
    Segment& segment = list.at(first);
    sub.n = 1;
    sub.elements[0] = {segment.start, segment.end};
    segment.used = 1;
    ++used;
    int32_t comparisons = 0;
    for (;;) {
      const bool appended = one_pass(list, sub, used, comparisons);
      // Closure is tested before lack of progress, so a lone segment whose two ends coincide
      // closes although nothing was appended.
      if (sub.elements[std::size_t(sub.n - 1)].end == sub.elements[0].start) break;
      if (comparisons > MOST_COMPARISONS || !appended) return Joining::out_of_focal_area;
    }
    if (used >= list.count) return Joining::closed;
  }
}

void report_contour(io::Units& units, int32_t out, int32_t result_unit, float C, SegmentList& list,
                    float meters_per_unit) {
  if (list.count == 0) return;
  if (list.count > MOST_SEGMENTS) {
    units.write(out, " More than 175 perimeter points in the contour. " + percent(C) +
                         "percent contour skipped");
    units.write(out, CONTACT);
    return;
  }
  SubAreas sub_areas;
  switch (join_sub_areas(list, sub_areas)) {
    case Joining::too_many_sub_areas:
      units.write(out, " Too many sub-areas within the " + percent(C) +
                           "percent contour. It will be skipped.");
      units.write(out,
                  " You need more animal locations or a larger minimum distance between animal");
      units.write(out, " locations and grid intersections.");
      return;
    case Joining::out_of_focal_area:
      units.write(out,
                  " Contour goes out of focal area. " + percent(C) + "percent contour skipped.");
      units.write(out, " Try a smaller contour and contact the QUORVEX maintainer for help.");
      return;
    case Joining::closed:
      break;
  }

  const std::string contour = records::contour_title(C);
  units.write(result_unit, comment_record("@" + contour));
  units.write(out, "------- Contour = " + bold(percent(C)) + "percent");
  const double square_meters = double(meters_per_unit) * double(meters_per_unit);
  double T = 0.0;
  std::vector<float> X, Y;
  for (int32_t s = 1; s <= sub_areas.S; ++s) {
    const SubArea& sub = sub_areas.areas[std::size_t(s - 1)];
    const std::string number = io::format_integer(s, 4);
    const std::string subcontour = records::subcontour_title(s);
    units.write(result_unit, comment_record("@" + subcontour));
    units.write(out, "------------ subcontour = " + bold(number));

    // The polygon as a segment that the segment reader (and so PLOT) reads back.
    polygon(sub, X, Y);
    units.write(result_unit, contour);
    units.write(result_unit, subcontour);
    units.write(result_unit, io::format_integer(int64_t(X.size()), 6));
    for (std::size_t i = 0; i < X.size(); ++i) {
      units.write(result_unit, io::format_record("(2F12.3)", {double(X[i]), double(Y[i])}));
    }

    double A = geometry::POLYAR(X.data(), Y.data(), int32_t(X.size()));
    units.write(out, " (contour) UNIT-AREA =" + io::format_fixed(A, 16, 6));
    units.write(result_unit,
                comment_record("@ (contour) UNIT-AREA =" + io::format_fixed(A, 16, 6)));
    // With 10 meters per unit, 250 square units become 250 * 100 / 10000 = 2.5 hectares. From here
    // on A is in hectares, and the total adds it unrounded.
    A = A * square_meters / 10000.0;
    units.write(out, " (contour) Hectare-AREA =" + io::format_fixed(A, 16, 6));
    units.write(result_unit, records::contour_hectares_record(A));
    T += A;
  }
  units.write(out, " " + bold("total contour Hectare-AREA =" + io::format_fixed(T, 16, 6)));
  units.write(result_unit, records::total_hectares_record(T));
}

}  // namespace quorvex::harmonic
