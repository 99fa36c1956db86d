#include "harmonic/harmonic_mean.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "harmonic/contours.hpp"
#include "harmonic/grid_pass.hpp"
#include "harmonic/grid_questions.hpp"
#include "io/edit.hpp"
#include "records/comment_record.hpp"

namespace quorvex::harmonic {

namespace {

using records::comment_record;

constexpr float FAR_ABOVE = 100000000.0f;  // where the search for the smallest value starts
constexpr const char* ROW_24 = "\x1b[24;1f";

// Tells the console and the result file why no harmonic mean is computed.
void refuse(io::Units& units, int32_t out, int32_t result_unit, Extent extent, int32_t N) {
  std::string reason;
  switch (extent) {
    case Extent::too_few:
      reason = "AT LEAST 2 LOCATIONS ARE NEEDED, THERE ARE" + io::format_integer(N, 5);
      break;
    case Extent::one_point:
      reason = "ALL" + io::format_integer(N, 5) + " LOCATIONS LIE AT ONE POINT";
      break;
    case Extent::out_of_range:
    case Extent::usable:
      reason = "THE LOCATIONS SPREAD TOO FAR OR TOO LITTLE FOR A GRID";
      break;
  }
  units.write(out, "");
  units.write(out, " HARMON -- " + reason + ". NO HARMONIC MEAN COMPUTED.");
  units.write(result_unit, comment_record("@ NO HARMONIC MEAN: " + reason));
}

void report_settings(io::Units& units, int32_t out, int32_t result_unit, const Grid& grid,
                     int32_t N) {
  const std::string based_on =
      "HARMONIC-MEAN HOME RANGE BASED ON" + io::format_integer(N, 5) + " LOCATIONS";
  const std::string divisions = "Number of grid divisions =    " + io::format_integer(grid.NDIV, 4);
  const std::string distance =
      "Min. distance from locations to grid intersections =  " + io::format_fixed(grid.MD, 14, 6);
  units.write(out, comment_record("  " + based_on));
  units.write(out, "  " + divisions);
  units.write(out, "  X grid increment =    " + io::format_fixed(grid.DX, 12, 4));
  units.write(out, "  Y grid increment =    " + io::format_fixed(grid.DY, 12, 4));
  units.write(out, "  " + distance);
  units.write(out, "");
  units.write(out, "  Calculating harmonic-means of grid intersections");
  units.write(out, "    Row");
  units.write(out, "");
  units.write(result_unit, comment_record("@ " + based_on));
  units.write(result_unit, comment_record("@ " + divisions));
  units.write(result_unit,
              comment_record("@ Grid increment =    " + io::format_fixed(grid.DX, 12, 4)));
  units.write(result_unit, comment_record("@ " + distance));
}

// The smallest and largest intersection values, searched row by row of I and along J, so the
// first intersection in that order wins a tie for the smallest.
void find_extremes(Grid& grid) {
  grid.HMIN = FAR_ABOVE;
  grid.HMAX = 0.0f;
  grid.IMIN = 0;
  grid.JMIN = 0;
  for (int32_t I = 0; I <= grid.NDIV; ++I) {
    for (int32_t J = 0; J <= grid.NDIV; ++J) {
      const float value = grid.H[std::size_t(I)][std::size_t(J)];
      if (value < grid.HMIN) {
        grid.HMIN = value;
        grid.IMIN = I;
        grid.JMIN = J;
      }
      if (value > grid.HMAX) grid.HMAX = value;
    }
  }
}

// The cell of a coordinate: the whole number of increments from the grid's lower edge, kept to
// the cells of the grid.
int32_t cell_of(float coordinate, float low, float increment, int16_t NDIV) {
  const double cells = std::trunc((double(coordinate) - double(low)) / double(increment));
  return int32_t(std::clamp(cells, 0.0, double(NDIV - 1)));
}

// Rows 1..N ascending by value 3 with the plain exchange sort of whole rows: the passes M = N
// down to 2, each swapping neighbours J, J + 1 when value 3 of J + 1 is strictly smaller.
void exchange_sort_by_value(records::PointTable& points, int32_t N) {
  for (int32_t M = N; M >= 2; --M) {
    for (int32_t J = 1; J < M; ++J) {
      if (points.at(J + 1, 3) < points.at(J, 3)) {
        records::Row lower = points.row(J), upper = points.row(J + 1);
        std::swap_ranges(lower.begin(), lower.end(), upper.begin());
      }
    }
  }
}

}  // namespace

Extent lay_grid_square(Grid& grid, const records::PointTable& points, int32_t N) {
  if (N < 2) return Extent::too_few;
  grid.XMIN = grid.XMAX = points.at(1, 1);
  grid.YMIN = grid.YMAX = points.at(1, 2);
  for (int32_t k = 2; k <= N; ++k) {
    grid.XMIN = std::min(grid.XMIN, points.at(k, 1));
    grid.XMAX = std::max(grid.XMAX, points.at(k, 1));
    grid.YMIN = std::min(grid.YMIN, points.at(k, 2));
    grid.YMAX = std::max(grid.YMAX, points.at(k, 2));
  }
  // The grid values are REALs, each worked out in 64 bits from the REALs before it.
  const double range =
      std::max(double(grid.XMAX) - double(grid.XMIN), double(grid.YMAX) - double(grid.YMIN));
  grid.L = float(2.0 * range);
  if (grid.L == 0.0f) return Extent::one_point;
  const double L = grid.L;
  grid.XLO = float(double(grid.XMIN) - L / 4.0);
  grid.YLO = float(double(grid.YMIN) - L / 4.0);
  grid.SX = float(430.0 / L);
  grid.SY = float(200.0 / L);
  // The grid square and its screen factors must be numbers a REAL can hold, and grid lines the
  // smallest increment (L / 30) apart must be told apart, as REALs, at the coordinates of the
  // locations. The area of the square must be a REAL too: beyond that, the harmonic means,
  // levels and areas of the contours are no numbers a REAL (or the result file) can hold.
  const double smallest = L / 30.0;
  const float XHI = float(double(grid.XLO) + L), YHI = float(double(grid.YLO) + L);
  auto apart = [smallest](float low, float high) {
    return float(double(low) + smallest) > low && float(double(high) - smallest) < high;
  };
  if (!(L * L <= double(std::numeric_limits<float>::max())) || !std::isfinite(XHI) ||
      !std::isfinite(YHI) || !std::isfinite(grid.SX) || !apart(grid.XLO, XHI) ||
      !apart(grid.YLO, YHI)) {
    return Extent::out_of_range;
  }
  return Extent::usable;
}

void location_values(const Grid& grid, records::PointTable& points, int32_t N) {
  for (int32_t k = 1; k <= N; ++k) {
    const float X = points.at(k, 1), Y = points.at(k, 2);
    const std::size_t IX = std::size_t(cell_of(X, grid.XLO, grid.DX, grid.NDIV));
    const std::size_t IY = std::size_t(cell_of(Y, grid.YLO, grid.DY, grid.NDIV));
    const float A = LININT(X, grid.GX[IX], grid.GX[IX + 1], grid.H[IX][IY], grid.H[IX + 1][IY]);
    const float B =
        LININT(X, grid.GX[IX], grid.GX[IX + 1], grid.H[IX][IY + 1], grid.H[IX + 1][IY + 1]);
    points.at(k, 3) = LININT(Y, grid.GY[IY], grid.GY[IY + 1], A, B);
  }
}

void sort_by_value(records::PointTable& points, int32_t N) {
  if (N < 2) return;
  // The exchange sort swaps neighbours only when the later value is strictly smaller, so its
  // result is the stable ascending order, which a stable merge sort gives in N log N. A value
  // that is not a number is ordered by no rule a sort may rely on: the exchange sort runs then.
  std::vector<int32_t> order(static_cast<std::size_t>(N));
  for (int32_t k = 1; k <= N; ++k) {
    if (std::isnan(points.at(k, 3))) return exchange_sort_by_value(points, N);
    order[std::size_t(k - 1)] = k;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return points.at(a, 3) < points.at(b, 3); });
  std::vector<std::array<float, records::ROW_VALUES>> sorted(order.size());
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const records::ConstRow row = std::as_const(points).row(order[k]);
    std::copy(row.begin(), row.end(), sorted[k].begin());
  }
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const records::Row row = points.row(int32_t(k) + 1);
    std::copy(sorted[k].begin(), sorted[k].end(), row.begin());
  }
}

void HARMON(command::Context& context, screen::Screen& screen, records::PointTable& points,
            int32_t N, float meters_per_unit, int32_t result_unit) {
  io::Units& units = context.units;
  const int32_t in = context.in, out = context.out;
  if (command::detailed_debugging(context.IDEBUG)) {
    units.write(context.IDEBUG, " HARMON -- NLOC =" + io::format_integer(N, 6));
  }
  Grid grid;
  const Extent extent = lay_grid_square(grid, points, N);
  if (extent != Extent::usable) return refuse(units, out, result_unit, extent, N);
  if (!ask_grid_size(units, in, out, grid)) return;
  if (!ask_minimum_distance(units, in, out, grid)) return;
  report_settings(units, out, result_unit, grid, N);

  // The whole pass takes milliseconds, so the rows are announced and then worked out together.
  for (int32_t I = 0; I <= grid.NDIV; ++I)
    units.write(out, " " + std::string(ROW_24) + io::format_integer(I, 6));
  grid_pass(grid, points, N, context.workers);
  find_extremes(grid);
  const std::string at = io::format_fixed(grid.HMIN, 12, 4) + "  at X Y" +
                         io::format_fixed(grid.GX[std::size_t(grid.IMIN)], 12, 4) +
                         io::format_fixed(grid.GY[std::size_t(grid.JMIN)], 12, 4);
  units.write(out, "  MIN Harmonic-mean grid distance =" + at);
  units.write(result_unit, comment_record("@ MIN Harmonic-mean grid distance =" + at));
  units.write(out, "  MAX Harmonic-mean grid distance =" + io::format_fixed(grid.HMAX, 12, 4));
  units.write(out, "");
  units.write(out, "  Calculating harmonic-means of animal locations");

  location_values(grid, points, N);
  units.write(out, "  Sorting animal locations. wait");
  sort_by_value(points, N);
  const std::string lowest = io::format_fixed(points.at(1, 3), 12, 4) + " at X Y" +
                             io::format_fixed(points.at(1, 1), 12, 4) +
                             io::format_fixed(points.at(1, 2), 12, 4);
  units.write(out, "  MIN Harmonic-mean of animal locs.=" + lowest);
  units.write(
      out, "  MAX Harmonic-mean of animal locations =" + io::format_fixed(points.at(N, 3), 12, 4));
  units.write(result_unit, comment_record("@ MIN Harmonic-mean of animal locs.=" + lowest));

  CONTUR(context, screen, grid, points, N, result_unit, meters_per_unit);
}

}  // namespace quorvex::harmonic
