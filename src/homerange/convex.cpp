#include "homerange/convex.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "command/context.hpp"
#include "geometry/compass_bearing.hpp"
#include "geometry/polygon_area.hpp"
#include "io/edit.hpp"
#include "records/comment_record.hpp"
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

  float previous = 0.0f;
  for (;;) {
    const float xv = px[NPER - 1], yv = py[NPER - 1];
    float smallest = NO_BEARING;
    int32_t candidate = 0;
    for (int32_t j = 1; j <= NPTS; ++j) {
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

void HOME(io::Units& units, int32_t IDEBUG, int32_t out, records::PointTable& points, int32_t NPTS,
          float meters_per_unit, records::CoordinateTable& coordinates, int32_t result_unit) {
  if (command::detailed_debugging(IDEBUG))
    units.write(IDEBUG, " HOME -- NLOC =" + io::format_integer(NPTS, 6));
  int16_t NPER = 0;
  CONVEX(units, IDEBUG, out, points, NPTS, coordinates, NPER);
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

  const double m = meters_per_unit;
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
  units.write(result_unit, comment_record("@ CONVEX HOME RANGE ANALYSIS BASED ON" +
                                          io::format_integer(NPTS, 5) + " LOCATIONS"));
  units.write(result_unit,
              comment_record("@ AREA (CONVEX METHOD)" + io::format_fixed(hectares, 12, 2)));
  units.write(result_unit,
              comment_record("@ CIRCUMFERENCE" + io::format_fixed(circumference, 12, 2)));
  units.write(result_unit,
              comment_record("@ DIVERSITY INDEX" + io::format_fixed(diversity, 12, 2)));
  units.write(result_unit, comment_record("CONVEX HOME RANGE"));
  units.write(result_unit, comment_record("PERIMETER"));
  units.write(result_unit, io::format_integer(NPER, 6));
  for (int32_t i = 0; i < NPER; ++i) {
    units.write(result_unit, io::format_fixed(px[i], 12, 3) + io::format_fixed(py[i], 12, 3));
  }
}

}  // namespace quorvex::homerange
