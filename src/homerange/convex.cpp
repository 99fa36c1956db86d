#include "homerange/convex.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "command/context.hpp"
#include "geometry/compass_bearing.hpp"
#include "geometry/polygon_area.hpp"
#include "io/edit.hpp"
#include "records/comment_record.hpp"
#include "records/convex_records.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29578;
constexpr double PI = 3.141592;
constexpr float NO_BEARING = 360.0f;

// Compass bearing from (xv, yv) to (x, y). The angle to the east-west line never exceeds 90, so
// points due north of the vertex get 0 and points due south 180 whatever their distance.
double bearing(double xv, double yv, double x, double y) {
  return geometry::compass_bearing(x - xv, y - yv, DEGREES_PER_RADIAN, 90.0);
}

void perimeter_point(io::Units& units, int32_t IDEBUG, int16_t NPER, float x, float y) {
  if (!command::detailed_debugging(IDEBUG)) return;
  units.write(IDEBUG, " CONVEX -- PERIM POINT =" + io::format_integer(NPER, 5) +
                          io::format_fixed(x, 12, 2) + io::format_fixed(y, 12, 2));
}

// The rows that may become perimeter points, in table order: all but those that lie deep inside
// the octagon of the extreme locations (least and greatest X, Y, X + Y and X - Y). The octagon
// lies within the polygon, so such a location lies deep inside it: seen from any perimeter point
// its bearing is larger than the next perimeter point's by far more than the rounding of a
// bearing, so the walk never takes it, and leaving it out changes nothing.
std::vector<int32_t> possible_perimeter_points(const records::PointTable& points, int32_t NPTS) {
  std::vector<int32_t> rows;
  rows.reserve(std::size_t(NPTS));
  // The extremes in the order they lie round the octagon, counter-clockwise from the west.
  std::array<int32_t, 8> extreme;
  extreme.fill(1);
  auto X = [&](int32_t row) { return double(points.at(row, 1)); };
  auto Y = [&](int32_t row) { return double(points.at(row, 2)); };
  bool finite = true;
  for (int32_t j = 1; j <= NPTS; ++j) {
    const double x = X(j), y = Y(j);
    finite = finite && std::isfinite(x) && std::isfinite(y);
    const auto below = [&](int32_t k, double value, double (*of)(double, double)) {
      if (value < of(X(extreme[std::size_t(k)]), Y(extreme[std::size_t(k)]))) {
        extreme[std::size_t(k)] = j;
      }
    };
    below(0, x, [](double u, double) { return u; });              // west: least X
    below(1, x + y, [](double u, double v) { return u + v; });    // south-west: least X + Y
    below(2, y, [](double, double v) { return v; });              // south: least Y
    below(3, y - x, [](double u, double v) { return v - u; });    // south-east: greatest X - Y
    below(4, -x, [](double u, double) { return -u; });            // east: greatest X
    below(5, -x - y, [](double u, double v) { return -u - v; });  // north-east
    below(6, -y, [](double, double v) { return -v; });            // north: greatest Y
    below(7, x - y, [](double u, double v) { return u - v; });    // north-west: least X - Y
  }
  const double XMIN = X(extreme[0]), XMAX = X(extreme[4]);
  const double YMIN = Y(extreme[2]), YMAX = Y(extreme[6]);
  // Deep: a thousandth of the extent inside every side, far beyond any rounding of a bearing.
  const double deep = 1e-3 * std::max(XMAX - XMIN, YMAX - YMIN);
  if (!finite || !(deep > 0.0)) {
    for (int32_t j = 1; j <= NPTS; ++j) rows.push_back(j);
    return rows;
  }
  // Each side as a line: a location lies deep inside it when ex * (y - ay) - ey * (x - ax)
  // exceeds deep * length (sides of no length, where two extremes coincide, are left out).
  struct Side {
    double ax, ay, ex, ey, least;
  };
  std::array<Side, 8> sides;
  std::size_t count = 0;
  for (std::size_t k = 0; k < 8; ++k) {
    const int32_t a = extreme[k], b = extreme[(k + 1) % 8];
    const double ex = X(b) - X(a), ey = Y(b) - Y(a);
    const double length = std::sqrt(ex * ex + ey * ey);
    if (length > 0.0) sides[count++] = {X(a), Y(a), ex, ey, deep * length};
  }
  for (int32_t j = 1; j <= NPTS; ++j) {
    const double x = X(j), y = Y(j);
    bool inside = true;
    for (std::size_t k = 0; k < count && inside; ++k) {
      const Side& side = sides[k];
      inside = side.ex * (y - side.ay) - side.ey * (x - side.ax) > side.least;
    }
    if (!inside) rows.push_back(j);
  }
  return rows;
}

// "HECTARES" starting in console column 35.
std::string area_heading() {
  return io::fit(" AREA OF USE EQUALS", 34) + "HECTARES";
}

}  // namespace

void CONVEX(io::Units& units, int32_t IDEBUG, int32_t out, records::PointTable& points,
            int32_t NPTS, records::CoordinateTable& coordinates, int16_t& NPER) {
  float* px = coordinates.x();
  float* py = coordinates.y();
  const int32_t capacity = coordinates.capacity();
  if (command::detailed_debugging(IDEBUG))
    units.write(IDEBUG, " CONVEX -- NLOC =" + io::format_integer(NPTS, 6));
  NPER = 0;
  if (NPTS <= 0 || capacity < 1) return;

  int32_t start = 1;
  double x_minimum = 9.0E37;
  for (int32_t j = 1; j <= NPTS; ++j) {
    float x = points.at(j, 1), y = points.at(j, 2);
    if (x < x_minimum || (double(x) == x_minimum && y < points.at(start, 2))) {
      start = j;
      x_minimum = x;
    }
  }
  if (command::detailed_debugging(IDEBUG)) {
    units.write(IDEBUG, " CONVEX -- X MINIMUM =" + io::format_fixed(x_minimum, 12, 2));
  }
  NPER = 1;
  px[0] = points.at(start, 1);
  py[0] = points.at(start, 2);
  perimeter_point(units, IDEBUG, NPER, px[0], py[0]);

  const std::vector<int32_t> possible = possible_perimeter_points(points, NPTS);
  float previous = 0.0f;
  for (;;) {
    const float xv = px[NPER - 1], yv = py[NPER - 1];
    float smallest = NO_BEARING;
    int32_t candidate = 0;
    for (int32_t j : possible) {
      float x = points.at(j, 1), y = points.at(j, 2);
      if (x == xv && y == yv) continue;
      // The quarter of the compass a point lies in bounds its bearing: a point whose quarter
      // lies wholly behind the previous bearing, or wholly beyond the smallest bearing found so
      // far, cannot be taken, and its arc tangent is not needed.
      const double dx = double(x) - xv, dy = double(y) - yv;
      const float low = dx >= 0.0 ? (dy >= 0.0 ? 0.0f : 90.0f) : (dy < 0.0 ? 180.0f : 270.0f);
      if (low + 90.0f < previous || low > smallest) continue;
      float b = float(bearing(xv, yv, x, y));
      points.at(j, 3) = b;
      if (b <= smallest && b >= previous) {
        candidate = j;
        smallest = b;
      }
    }
    // All locations coincide with the vertex: the perimeter is the vertex alone. Should rounding
    // leave no location ahead of a later vertex, the walk closes at the start.
    if (candidate == 0) {
      if (NPER == 1 || NPER >= capacity) return;
      ++NPER;
      px[NPER - 1] = px[0];
      py[NPER - 1] = py[0];
      perimeter_point(units, IDEBUG, NPER, px[0], py[0]);
      return;
    }
    previous = points.at(candidate, 3);
    if (NPER >= capacity) {
      units.write(out, " CONVEX -- TOO MANY PERIMETER POINTS:" + io::format_integer(NPER, 7));
      return;
    }
    ++NPER;
    px[NPER - 1] = points.at(candidate, 1);
    py[NPER - 1] = points.at(candidate, 2);
    perimeter_point(units, IDEBUG, NPER, px[NPER - 1], py[NPER - 1]);
    if (px[NPER - 1] == px[0] && py[NPER - 1] == py[0]) return;
  }
}

void HOME(const EstimatorInput& input) {
  io::Units& units = input.diagnostics.units;
  const int32_t IDEBUG = input.diagnostics.IDEBUG, out = input.diagnostics.console;
  const int32_t NPTS = input.count, result_unit = input.result_unit;
  records::CoordinateTable& coordinates = input.tables.coordinates;
  if (command::detailed_debugging(IDEBUG))
    units.write(IDEBUG, " HOME -- NLOC =" + io::format_integer(NPTS, 6));
  int16_t NPER = 0;
  CONVEX(units, IDEBUG, out, input.points, NPTS, coordinates, NPER);
  const float* px = coordinates.x();
  const float* py = coordinates.y();

  double perimeter = 0.0;
  for (int32_t i = 1; i < NPER; ++i) {
    double dx = double(px[i]) - px[i - 1], dy = double(py[i]) - py[i - 1];
    perimeter += std::sqrt(dx * dx + dy * dy);
  }
  if (command::detailed_debugging(IDEBUG)) {
    units.write(IDEBUG, " HOME -- PERIMETER LENGTH =" + io::format_fixed(perimeter, 12, 2));
  }
  double area = geometry::POLYAR(px, py, NPER);
  if (command::detailed_debugging(IDEBUG))
    units.write(IDEBUG, " HOME -- AREA =" + io::format_fixed(area, 12, 2));

  if (area < 0.00001) {
    units.write(out, " AREA = 0.0, ANIMAL NEVER MOVED OR ONLY MOVED LINEARLY");
    units.write(out, "  PROGRAM CONTINUED ???????");
    return;
  }

  const double m = input.meters_per_unit;
  const double factor = m * m / 10000.0;
  const float hectares = float(factor * area);
  const float circumference = float(m * perimeter);
  const float diversity = float(perimeter / (std::sqrt(area * PI) * 2.0));

  units.write(out, " ");
  units.write(out, " HOME RANGE ANALYSIS");
  units.write(out, " ");
  units.write(out, " BASED ON" + io::format_integer(NPTS, 5) + " LOCATIONS");
  units.write(out, area_heading());
  units.write(out, "     CONVEX POLYGON METHOD = " + io::format_fixed(hectares, 12, 2));
  units.write(out, " CIRCUMFERENCE OF THIS AREA OF USE = " +
                       io::format_fixed(circumference, 12, 2) + " METERS");
  units.write(out, " DIVERSITY INDEX FOR THIS AREA OF USE = " + io::format_fixed(diversity, 12, 2));
  units.write(out, " ");

  if (result_unit <= 0) return;
  using records::comment_record;
  for (const std::string& record :
       records::convex_records({NPTS, hectares, circumference, diversity}))
    units.write(result_unit, record);
  units.write(result_unit, comment_record("CONVEX HOME RANGE"));
  units.write(result_unit, comment_record("PERIMETER"));
  units.write(result_unit, io::format_integer(NPER, 6));
  for (int32_t i = 0; i < NPER; ++i) {
    units.write(result_unit, io::format_fixed(px[i], 12, 3) + io::format_fixed(py[i], 12, 3));
  }
}

}  // namespace quorvex::homerange
