#include "homerange/concave.hpp"

#include <algorithm>
#include <cmath>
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

// The largest distance_between of any two of rows 1..NPTS, pair by pair.
double pair_search(const records::PointTable& points, int32_t NPTS) {
  double range = 0.0;
  for (int32_t i = 1; i < NPTS; ++i)
    for (int32_t j = i + 1; j <= NPTS; ++j) range = std::max(range, distance_between(points, i, j));
  return range;
}

// A turn worked in 64 bits is taken as clockwise only when its cross product lies below zero
// by far more than its rounding errors could make up (a few units of the last place of the
// two products).
constexpr double CERTAIN = 1e-13;

}  // namespace

double range_length(const records::PointTable& points, int32_t NPTS) {
  if (NPTS < 2) return 0.0;
  std::vector<int32_t> rows(static_cast<std::size_t>(NPTS));
  for (int32_t k = 1; k <= NPTS; ++k) {
    if (!std::isfinite(points.at(k, 1)) || !std::isfinite(points.at(k, 2))) {
      return pair_search(points, NPTS);
    }
    rows[std::size_t(k - 1)] = k;
  }
  auto X = [&](int32_t row) { return double(points.at(row, 1)); };
  auto Y = [&](int32_t row) { return double(points.at(row, 2)); };
  std::sort(rows.begin(), rows.end(),
            [&](int32_t a, int32_t b) { return X(a) != X(b) ? X(a) < X(b) : Y(a) < Y(b); });
  auto clockwise = [&](int32_t o, int32_t a, int32_t b) {
    const double left = (X(a) - X(o)) * (Y(b) - Y(o)), right = (Y(a) - Y(o)) * (X(b) - X(o));
    return left - right < -CERTAIN * (std::fabs(left) + std::fabs(right));
  };
  // The corners of the convex hull by the monotone chain, the lower side left to right, then
  // the upper side back. A location leaves the chain only when it certainly lies inside, so
  // every corner stays in it (with some locations that lie on or next to the sides).
  std::vector<int32_t> hull(2 * rows.size());
  std::size_t size = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    while (size >= 2 && clockwise(hull[size - 2], hull[size - 1], rows[k])) --size;
    hull[size++] = rows[k];
  }
  for (std::size_t k = rows.size() - 1, lower = size + 1; k-- > 0;) {
    while (size >= lower && clockwise(hull[size - 2], hull[size - 1], rows[k])) --size;
    hull[size++] = rows[k];
  }
  hull.resize(size);

  // The location farthest from any location is a corner of the hull, so each location's
  // largest distance to the corners is its largest distance to all (within the rounding of
  // distance_between, a few units of the last place). A pair whose distance could come out
  // larger than the largest found so lies among the locations whose own largest distance is
  // within rounding of it: that handful is searched pair by pair, so the value is exactly the
  // pair-by-pair search's over all locations.
  std::vector<double> farthest(rows.size() + 1, 0.0);
  double range = 0.0;
  for (int32_t p = 1; p <= NPTS; ++p) {
    for (int32_t corner : hull) {
      farthest[std::size_t(p)] =
          std::max(farthest[std::size_t(p)], distance_between(points, p, corner));
    }
    range = std::max(range, farthest[std::size_t(p)]);
  }
  if (range == 0.0) return range;  // every location lies at the first corner
  std::vector<int32_t> ends;
  for (int32_t p = 1; p <= NPTS; ++p) {
    if (farthest[std::size_t(p)] >= range * (1.0 - CERTAIN)) ends.push_back(p);
  }
  for (std::size_t a = 0; a < ends.size(); ++a)
    for (std::size_t b = a + 1; b < ends.size(); ++b)
      range = std::max(range, distance_between(points, ends[a], ends[b]));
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
    const geometry::PolygonPlace place =
        geometry::INPOLY(NPER, X, Y, points.at(p, 1), points.at(p, 2));
    if (place.position == geometry::OUTSIDE) point_numbers[kept++] = p;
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

void CONCAV(const EstimatorInput& input) {
  io::Units& units = input.diagnostics.units;
  const int32_t IDEBUG = input.diagnostics.IDEBUG, out = input.diagnostics.console;
  const int32_t in = input.context.in;
  const int32_t NPTS = input.count, result_unit = input.result_unit;
  const float meters_per_unit = input.meters_per_unit;
  const records::PointTable& points = input.points;
  records::CoordinateTable& coordinates = input.tables.coordinates;
  int16_t* point_numbers = input.tables.point_numbers.data();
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
    AREACM(input.diagnostics,
           {.points = points,
            .point_numbers = {point_numbers, std::size_t(NREM)},
            .distance = distance},
           coordinates, NPER);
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
