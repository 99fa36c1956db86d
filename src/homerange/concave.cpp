#include "homerange/concave.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "command/parameter_value.hpp"
#include "geometry/point_in_polygon.hpp"
#include "geometry/polygon_area.hpp"
#include "homerange/concave_perimeter.hpp"
#include "io/edit.hpp"
#include "records/comment_record.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

namespace {

constexpr const char* ABORTED = "@  HOME RANGE CALCULATION ABORTED.";

double distance_between(const records::PointTable& points, int32_t i, int32_t j) {
  double dx = double(points.at(i, 1)) - double(points.at(j, 1));
  double dy = double(points.at(i, 2)) - double(points.at(j, 2));
  return std::sqrt(dx * dx + dy * dy);
}

// The power of two of the lowest bit set in a REAL: the value is a whole multiple of 2 to that
// power. A zero has no bit set (INT_MAX).
int lowest_bit(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  uint32_t fraction = bits & 0x7FFFFFu;
  const int exponent = int(bits >> 23 & 0xFFu);
  if (exponent == 0) return fraction == 0 ? INT_MAX : -149 + std::countr_zero(fraction);
  fraction |= 0x800000u;
  return exponent - 150 + std::countr_zero(fraction);
}

// A location in whole multiples of the finest step of all coordinates, from the lower-left
// corner of the extent.
struct Step {
  int64_t x, y;
  int32_t row;
};

// The cross product of (b - a) and (c - a): positive when a, b, c turn counter-clockwise.
int64_t turn(const Step& a, const Step& b, const Step& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The pair of rows that lies farthest apart, found among the corners of the convex hull, or
// false when the coordinates do not allow it to be found exactly. Every coordinate is a whole
// multiple of the smallest power of two set in any of them; when the extent spans fewer than
// 2^26 of those steps on each axis, every difference, square and sum of two squares in
// distance_between is exact, its square root is correctly rounded, and so the largest distance
// it gives over all pairs is the one it gives for the pair whose exact distance is largest: two
// corners of the hull (worked exactly here in whole steps).
bool farthest_pair(const records::PointTable& points, int32_t NPTS, int32_t& first,
                   int32_t& second) {
  float XMIN = points.at(1, 1), XMAX = XMIN, YMIN = points.at(1, 2), YMAX = YMIN;
  int finest = INT_MAX;
  for (int32_t k = 1; k <= NPTS; ++k) {
    const float X = points.at(k, 1), Y = points.at(k, 2);
    if (!std::isfinite(X) || !std::isfinite(Y)) return false;
    XMIN = std::min(XMIN, X), XMAX = std::max(XMAX, X);
    YMIN = std::min(YMIN, Y), YMAX = std::max(YMAX, Y);
    finest = std::min({finest, lowest_bit(X), lowest_bit(Y)});
  }
  if (finest == INT_MAX) finest = 0;  // every coordinate is 0
  constexpr double MOST_STEPS = double(int64_t(1) << 26);
  const double width = std::ldexp(double(XMAX) - double(XMIN), -finest);
  const double height = std::ldexp(double(YMAX) - double(YMIN), -finest);
  if (!(width < MOST_STEPS) || !(height < MOST_STEPS)) return false;

  std::vector<Step> steps(static_cast<std::size_t>(NPTS));
  for (int32_t k = 1; k <= NPTS; ++k) {
    steps[std::size_t(k - 1)] = {int64_t(std::ldexp(double(points.at(k, 1)) - XMIN, -finest)),
                                 int64_t(std::ldexp(double(points.at(k, 2)) - YMIN, -finest)), k};
  }
  std::sort(steps.begin(), steps.end(),
            [](const Step& a, const Step& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  // The monotone chain: the lower hull left to right, then the upper hull back, keeping only
  // strict turns (the farthest pair is always two corners).
  std::vector<Step> hull(2 * steps.size());
  std::size_t size = 0;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    while (size >= 2 && turn(hull[size - 2], hull[size - 1], steps[k]) <= 0) --size;
    hull[size++] = steps[k];
  }
  for (std::size_t k = steps.size() - 1, lower = size + 1; k-- > 0;) {
    while (size >= lower && turn(hull[size - 2], hull[size - 1], steps[k]) <= 0) --size;
    hull[size++] = steps[k];
  }
  if (size > 1) --size;  // the last corner is the first again
  int64_t farthest = -1;
  for (std::size_t a = 0; a < size; ++a) {
    for (std::size_t b = a; b < size; ++b) {
      const int64_t dx = hull[a].x - hull[b].x, dy = hull[a].y - hull[b].y;
      if (dx * dx + dy * dy > farthest) {
        farthest = dx * dx + dy * dy;
        first = std::min(hull[a].row, hull[b].row);
        second = std::max(hull[a].row, hull[b].row);
      }
    }
  }
  return true;
}

}  // namespace

double range_length(const records::PointTable& points, int32_t NPTS) {
  if (NPTS < 2) return 0.0;
  if (int32_t first = 1, second = 1; farthest_pair(points, NPTS, first, second)) {
    return distance_between(points, first, second);
  }
  double range = 0.0;
  for (int32_t i = 1; i < NPTS; ++i)
    for (int32_t j = i + 1; j <= NPTS; ++j) range = std::max(range, distance_between(points, i, j));
  return range;
}

namespace {

// Writes the largest step between consecutive locations and the range length (the largest
// distance between any two), both in meters, and the rule of thumb for the connecting distance.
void report_distances(io::Units& units, int32_t out, const records::PointTable& points,
                      int32_t NPTS, float M) {
  double step = 0.0;
  for (int32_t i = 2; i <= NPTS; ++i) step = std::max(step, distance_between(points, i - 1, i));
  const double range = range_length(points, NPTS);
  float step_meters = float(step * M), range_meters = float(range * M);
  units.write(out, " THE MAX. DISTANCE BETWEEN ANY 2 CONSECUTIVE LOCATIONS:" +
                       io::format_fixed(step_meters, 15, 3));
  units.write(out, " THE MAX. DISTANCE BETWEEN ANY LOCATIONS. ie. the range length:" +
                       io::format_fixed(range_meters, 15, 3));
  units.write(out, "");
  units.write(out, " Harvey and Barbour (1965) suggest one-fourth of the range length");
  units.write(out, " as the maximum distance to connect perimeter points");
  units.write(out, "");
}

// Asks for the connecting distance in meters; 0 when none is given. A quoted word (the prompt
// shows 'return' in quotes) would come back from PARM as four packed characters, not a distance.
float ask_distance(io::Units& units, int32_t in, int32_t out) {
  units.write(out, " ENTER THE MAX. DISTANCE TO BE USED IN CONNECTING PERIMETER ");
  units.write(out, "  POINTS OF THE CONCAVE POLYGON HOME RANGE");
  units.write(out, " (or 'return' to stop calculating and exit routine)");
  std::string answer;
  int status = units.read(in, answer);
  if (status != 0) {
    if (status < 0) units.rewind(in);
    return 0.0f;
  }
  answer = io::fit(answer, 80);
  std::size_t first = answer.find_first_not_of(' ');
  if (first != std::string::npos && answer[first] == '\'') return 0.0f;
  float distance = command::parm_value(units, "DIST", answer, 0.0f);
  return std::isfinite(distance) ? distance : 0.0f;
}

// Keeps at the front of the list, in their order, the free points that lie outside the
// perimeter; returns how many there are.
int32_t points_outside(const float* X, const float* Y, int16_t NPER, int16_t* point_numbers,
                       int32_t NREM, const records::PointTable& points) {
  int32_t kept = 0;
  for (int32_t k = 0; k < NREM; ++k) {
    int16_t p = point_numbers[k];
    int16_t position, vertex1, vertex2, turning;
    geometry::INPOLY(NPER, X, Y, points.at(p, 1), points.at(p, 2), position, vertex1, vertex2,
                     turning);
    if (position == geometry::OUTSIDE) point_numbers[kept++] = p;
  }
  return kept;
}

void write_perimeter(io::Units& units, int32_t result_unit, double hectares, const float* X,
                     const float* Y, int16_t NPER) {
  units.write(result_unit,
              records::comment_record("@  SUBAREA (HA)" + io::format_fixed(hectares, 12, 1)));
  units.write(result_unit, records::comment_record("PERIMETER  MINIMUM CONCAVE"));
  units.write(result_unit, records::comment_record("PERIMETER  HOME RANGE"));
  units.write(result_unit, io::format_integer(NPER, 8));
  for (int16_t i = 0; i < NPER; ++i)
    units.write(result_unit, io::format_record("(2F12.3)", {double(X[i]), double(Y[i])}));
}

}  // namespace

void CONCAV(command::Context& context, int32_t result_unit, records::WorkTables& tables,
            int32_t NPTS, float meters_per_unit) {
  io::Units& units = context.units;
  const int32_t IDEBUG = context.IDEBUG, in = context.in, out = context.out;
  const records::PointTable& points = tables.points;
  records::CoordinateTable& coordinates = tables.coordinates;
  int16_t* point_numbers = tables.point_numbers.data();
  const bool debugging = command::detailed_debugging(IDEBUG);
  units.write(out, " BEGINNING MINIMUM CONCAVE POLYGONS HOME RANGE");
  if (NPTS < 3) {
    units.write(out, "");
    units.write(out, " (CONCAV) -- NUMBER OF LOCATIONS =" + io::format_integer(NPTS, 2) +
                         ".  HOME RANGE CALCULATION NOT PERFORMED.");
    units.write(result_unit, ABORTED);
    return;
  }
  for (int32_t i = 0; i < NPTS; ++i) point_numbers[i] = int16_t(i + 1);
  report_distances(units, out, points, NPTS, meters_per_unit);

  float distance = ask_distance(units, in, out);
  if (distance == 0.0f) {
    units.write(out, "");
    units.write(out, " (CONCAV) -- NO DISTANCE GIVEN.  ROUTINE ENDS.");
    units.write(result_unit, ABORTED);
    return;
  }
  distance = distance / meters_per_unit;
  units.write(result_unit, records::comment_record(io::format_record(
                               "(A,I5,A)", {"@  MINIMUM CONCAVE POLYGONS HOME RANGE USING",
                                            int64_t(NPTS), " LOCATIONS"})));
  units.write(result_unit, records::comment_record("@  MAXIMUM OUTER POINT DISTANCE" +
                                                   io::format_fixed(distance, 12, 4)));

  const float* X = coordinates.x();
  const float* Y = coordinates.y();
  const double M = meters_per_unit;
  int32_t NREM = NPTS;
  double total = 0.0;
  while (NREM > 0) {
    int16_t NPER = 0;
    AREACM(units, IDEBUG, out, distance, point_numbers, NREM, points, coordinates, NPER);
    if (NPER > coordinates.capacity() || NPER < 2) {
      // The perimeter did not close within the coordinate table: its area would mean nothing.
      units.write(out, "");
      units.write(out, " (CONCAV) -- PERIMETER NOT CLOSED.  HOME RANGE CALCULATION ABORTED.");
      units.write(result_unit, ABORTED);
      return;
    }
    double subarea = geometry::POLYAR(X, Y, NPER);
    if (debugging) units.write(IDEBUG, " (CONCAV) METER-AREA =" + io::format_fixed(subarea, 16, 6));
    subarea = subarea * M * M / 10000.0;
    if (debugging) units.write(IDEBUG, " (CONCAV) HA-AREA =" + io::format_fixed(subarea, 16, 6));
    total += subarea;
    units.write(out, " NUMBER OF PERIMETER POINTS = " + io::format_integer(NPER, 5));
    units.write(out, " SUBAREA OF MINIMUM CONCAVE POLYGONS HOME RANGE = " +
                         io::format_fixed(subarea, 12, 2) + " HA");
    write_perimeter(units, result_unit, subarea, X, Y, NPER);

    if (IDEBUG > 0) units.write(IDEBUG, " (CONCAV) -- FIND POINTS NOT ENCLOSED BY POLYGON");
    NREM = points_outside(X, Y, NPER, point_numbers, NREM, points);
    if (IDEBUG > 0)
      units.write(IDEBUG,
                  " (CONCAV) -- POINTS NOT ENCLOSED BY POLYGON" + io::format_integer(NREM, 4));
  }
  units.write(out, " TOTAL MINIMUM CONCAVE POLYGONS HOME RANGE = " +
                       io::format_fixed(total, 12, 2) + " HA");
  units.write(result_unit,
              records::comment_record("@  TOTAL AREA (HA)" + io::format_fixed(total, 12, 2)));
}

}  // namespace quorvex::homerange
