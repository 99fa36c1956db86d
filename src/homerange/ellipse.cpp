/*
 * Estimates home range size from the spread of the locations about their arithmetic mean, as an
 * ellipse area, a circular area and a mean distance from the center. ELLIPS turns away counts
 * below three through refuse, then makes two passes over the table rows: location_sums yields the
 * center and the variances, and distance_total needs that finished center for its own pass. The
 * statistics stay in squared coordinate units in 64 bits and become hectares or meters only as
 * they are narrowed to float for reporting. The report goes to the console and, when the result
 * unit is above 0, to the result file as comment records.
 */
#include "homerange/ellipse.hpp"

#include <cmath>
#include <string>

#include "command/context.hpp"
#include "homerange/distance_total.hpp"
#include "io/edit.hpp"
#include "records/comment_record.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

namespace {

constexpr double PI = 3.141592;
constexpr double AREA_FACTOR = 6.0;
constexpr double SMALLEST_DETERMINANT = 0.0000001;

// The refusal also goes to the result file when there is one, so a reader of that file alone can
// tell why it holds no ellipse figures.
void refuse(io::Units& units, int32_t out, int32_t NPTS, int32_t result_unit) {
  units.write(out, " ");
  units.write(out, " ELLIPS -- AT LEAST 3 LOCATIONS ARE NEEDED, THERE ARE" +
                       io::format_integer(NPTS, 5) + ". NO ELLIPSE COMPUTED.");
  if (result_unit > 0) {
    units.write(result_unit,
                records::comment_record("@ NO ELLIPSE: AT LEAST 3 LOCATIONS ARE NEEDED, THERE ARE" +
                                        io::format_integer(NPTS, 5)));
  }
}

// The sums over the locations of X, Y, X^2, Y^2 and XY in 64 bits, in table order. Worked in a
// function of its own (not folded into ELLIPS, whose size makes the compiler keep the sums in
// memory) so that they stay in registers through the loop.
struct Sums {
  double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
};
// Steps through the rows ROW_VALUES floats at a time, so the NPTS rows must lie contiguously from
// `rows`. A product of two widened floats is exact in 64 bits, which leaves the additions as the
// only source of rounding.
[[gnu::noinline]] Sums location_sums(const float* rows, int32_t NPTS) {
  Sums sums;
  for (int32_t i = 0; i < NPTS; ++i) {
    const double x = rows[std::size_t(i) * records::ROW_VALUES];
    const double y = rows[std::size_t(i) * records::ROW_VALUES + 1];
    sums.sx += x;
    sums.sy += y;
    sums.sxx += x * x;
    sums.syy += y * y;
    sums.sxy += x * y;
  }
  return sums;
}

}  // namespace

void ELLIPS(const EstimatorInput& input) {
  io::Units& units = input.diagnostics.units;
  const int32_t IDEBUG = input.diagnostics.IDEBUG, out = input.diagnostics.console;
  const int32_t NPTS = input.count, result_unit = input.result_unit;
  const float meters_per_unit = input.meters_per_unit;
  const records::PointTable& points = input.points;
  if (command::detailed_debugging(IDEBUG))
    units.write(IDEBUG, " HOME -- NLOC =" + io::format_integer(NPTS, 6));
  // With fewer than three locations the divisors N - 2 (and 2N - 2 for one) are zero.
  if (NPTS < 3) return refuse(units, out, NPTS, result_unit);

  const double n = NPTS;
  // Square coordinate units to hectares: with 100 meters per unit, one square unit is 10000 square
  // meters and the factor is 1.
  const double factor = double(meters_per_unit) * double(meters_per_unit) / 10000.0;
  // The rows as one array (X and Y the first two of each row's values), read straight through.
  const float* const rows = &points.row(1)[0];
  const auto [sx, sy, sxx, syy, sxy] = location_sums(rows, NPTS);
  if (command::detailed_debugging(IDEBUG)) {
    units.write(IDEBUG, " HOME -- CENTER =" + io::format_fixed(sx / n, 12, 1) +
                            io::format_fixed(sy / n, 12, 1));
  }
  // Sums of squares and products about the mean, from the raw sums. For (0,0), (2,0), (0,2): sx =
  // sy = 2, sxx = syy = 4, sxy = 0, so qx = qy = 4 - 4/3 = 2.667 and qxy = -1.333.
  const double qx = sxx - sx * sx / n;
  const double qy = syy - sy * sy / n;
  const double qxy = sxy - sx * sy / n;
  // One variance shared by both axes, for the circular area; in the example 5.333 / 4 = 1.333.
  const double pooled = (qx + qy) / (2.0 * n - 2.0);
  const double vx = qx / (n - 2.0), vy = qy / (n - 2.0), cxy = qxy / (n - 2.0);
  const double mx = sx / n, my = sy / n;

  const double capture_area = PI * pooled * AREA_FACTOR;
  const float capture_hectares = float(capture_area * factor);

  // The determinant of the covariance matrix shrinks as X and Y become more correlated, and the
  // ellipse area with it. The example gives 2.667 * 2.667 - 1.333 * 1.333 = 5.333.
  double det = vx * vy - cxy * cxy;
  if (det < 0.0) {
    // Only rounding makes the determinant negative (locations on a line).
    units.write(out,
                "  WARNING!!!??? SDET= " + io::format_fixed(det, 10, 8) + " SDET SET TO .0000001");
    // Keeps the square root below from yielding a NaN; the area becomes about 0.006 square units.
    // A determinant of exactly 0 does not come here and gives an area of 0.
    det = SMALLEST_DETERMINANT;
  }
  const double ellipse_area = std::sqrt(det) * PI * AREA_FACTOR;
  const float ellipse_hectares = float(ellipse_area * factor);

  // A length, so it is scaled by meters_per_unit once, not by the squared factor used for areas.
  const float radius = float(double(distance_total(rows, std::size_t(NPTS), mx, my)) /
                             double(NPTS) * double(meters_per_unit));

  units.write(out, " ");
  units.write(out, " HOME RANGE ANALYSIS");
  units.write(out, " ");
  units.write(out, " ARITHMETIC MEAN CENTER BASED ON" + io::format_integer(NPTS, 5) + " LOCATIONS");
  units.write(out, " IS LOCATED AT" + io::format_fixed(mx, 12, 3) + io::format_fixed(my, 13, 3));
  units.write(out, " ");
  units.write(out, io::fit(" AREA OF USE EQUALS", 34) + "HECTARES");
  units.write(out, "     NON-CIRCULAR METHOD   = " + io::format_fixed(ellipse_hectares, 12, 2));
  units.write(out, "     CAPTURE RADIUS METHOD = " + io::format_fixed(capture_hectares, 12, 2));
  units.write(out, " MEAN ACTIVITY RADIUS      = " + io::format_fixed(radius, 12, 2) + " METERS");
  units.write(out, " ");

  if (result_unit <= 0) return;
  using records::comment_record;
  units.write(result_unit, comment_record("@ HOME RANGE ANALYSIS BASED ON" +
                                          io::format_integer(NPTS, 5) + " LOCATIONS"));
  units.write(result_unit, comment_record("@ ARITHMETIC MEAN CENTER" + io::format_fixed(mx, 12, 3) +
                                          io::format_fixed(my, 13, 3)));
  units.write(result_unit, comment_record("@ AREA (NON-CIRCULAR 95% ELLIPSE)" +
                                          io::format_fixed(ellipse_hectares, 12, 2)));
  units.write(result_unit, comment_record("@ AREA (CAPTURE RADIUS METHOD)" +
                                          io::format_fixed(capture_hectares, 12, 2)));
  units.write(result_unit,
              comment_record("@ MEAN ACTIVITY RADIUS" + io::format_fixed(radius, 12, 2)));
}

}  // namespace quorvex::homerange
