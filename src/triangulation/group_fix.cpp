/*
 * Averages the crossing points of a group of bearings. FIX pairs each bearing with the later ones
 * of its group, screens a pair by elapsed_minutes and then by angle, and only then crosses the two
 * lines and tests the direction from both stations. The crossings that pass are summed and divided
 * by their count. elapsed_minutes relies on YRDAYS to bridge a change of year.
 */
#include "triangulation/group_fix.hpp"

#include <cmath>

#include "io/edit.hpp"
#include "io/whole_numbers.hpp"
#include "triangulation/diagnostics.hpp"
#include "triangulation/geometry.hpp"
#include "triangulation/observation_reader.hpp"

namespace quorvex::triangulation {

namespace {

constexpr int TIME = 2, BEARING = 4, JULIAN = 5;

// A group row as the FIX debugging table shows it: 8 values of 10 columns.
std::string group_row_text(records::ConstRow row) {
  return io::format_record("(1X,2F10.2,2F10.0,F10.2,F10.3,2F10.0)",
                           {double(row[0]), double(row[1]), double(row[2]), double(row[3]),
                            double(row[4]), double(row[5]), double(row[6]), double(row[7])});
}

}  // namespace

int16_t YRDAYS(int16_t Y1, int16_t Y2) {
  int32_t days = 0;
  // Y2 itself is not counted: 88 to 90 gives 366 + 365 = 731. When Y2 is not later than Y1 the
  // loop does not run and the result is 0.
  for (int32_t year = Y1; year < Y2; ++year) days += year % 4 == 0 ? 366 : 365;
  return io::whole<int16_t>(days);
}

int64_t elapsed_minutes(records::ConstRow from, records::ConstRow to) {
  // JULIAN is YY.DDD held as a REAL (88.366 is 88.36599731): the day is the nearest whole
  // number to the fraction times 1000, never the truncated one.
  auto year_of = [](records::ConstRow row) { return io::whole<int16_t>(row[JULIAN]); };
  auto day_of = [](records::ConstRow row, int16_t year) {
    return int64_t(std::llround((double(row[JULIAN]) - year) * 1000.0));
  };
  const int16_t year_from = year_of(from), year_to = year_of(to);
  int64_t days = day_of(to, year_to) - day_of(from, year_from);
  // YRDAYS counts only forwards, so the earlier year is passed first and the sign is applied here.
  // From 88.366 to 89.001 the days are 1 - 366 + 366 = 1.
  if (year_to > year_from) days += YRDAYS(year_from, year_to);
  if (year_to < year_from) days -= YRDAYS(year_to, year_from);
  return days * 1440 + minutes_of_day(to[TIME]) - minutes_of_day(from[TIME]);
}

GroupFix FIX(const io::Diagnostics& diagnostics, const BearingGroup& group) {
  io::Units& units = diagnostics.units;
  const int32_t IDEBUG = diagnostics.IDEBUG;
  const records::PointTable& points = group.points;
  const int32_t first = group.first, NPOS = group.NPOS;
  const float minimum_angle = group.minimum_angle;
  const int32_t maximum_minutes = group.maximum_minutes;
  GroupFix fix;
  // X, Y and NERR refer into fix, so the sums gathered below become the returned result in place.
  double& X = fix.X;
  double& Y = fix.Y;
  int32_t& NERR = fix.NERR;
  double angle_sum = 0;
  int32_t K = 0;
  if (detailed_debugging(IDEBUG)) {
    debug_line(diagnostics, " FIX -- NPOS =", {NPOS});
    for (int32_t row = 0; row < NPOS; ++row)
      units.write(IDEBUG, group_row_text(points.row(first + row)));
    debug_line(diagnostics, " FIX -- AZDIFF =", {minimum_angle});
  }

  for (int32_t I = 1; I < NPOS; ++I) {
    const records::ConstRow bearing_i = points.row(first + I - 1);
    int16_t Q = 0;
    double M0 = 0, C0 = 0;
    BRGLIN(bearing_i[0], bearing_i[1], bearing_i[BEARING], Q, M0, C0);
    for (int32_t J = I + 1; J <= NPOS; ++J) {
      const records::ConstRow bearing_j = points.row(first + J - 1);
      if (elapsed_minutes(bearing_i, bearing_j) > maximum_minutes) {
        debug_line(diagnostics, " FIX -- REJECT TIME ", {I, J});
        continue;
      }
      // The difference is not folded at north: bearings 350 and 10 give 340, which a minimum angle
      // of 30 refuses because it is above 330.
      const double D = std::fabs(double(bearing_i[BEARING]) - double(bearing_j[BEARING]));
      AngleTest test = angle_test(D, minimum_angle);
      if (test == AngleTest::too_narrow) {
        debug_line(diagnostics, " FIX -- REJECT ANGLE1 ", {I, J, D});
        continue;
      }
      if (test == AngleTest::nearly_180) {
        debug_line(diagnostics, " FIX -- REJECT ANGLE2 ", {I, J, D});
        continue;
      }
      debug_line(diagnostics, " FIX -- ACCEPT ANGLE ", {I, J, D});
      double M1 = 0, C1 = 0;
      BRGLIN(bearing_j[0], bearing_j[1], bearing_j[BEARING], Q, M1, C1);
      // A nudged slope of bearing I stays in use for the rest of its pairs.
      double XI = 0, YI = 0, E = 0;
      crossing_point(M1, C1, M0, C0, AVERAGED_SLOPE_LIMIT, XI, YI);
      if (!in_front(bearing_j[0], bearing_j[1], bearing_j[BEARING], XI, YI, E)) {
        // A crossing behind both stations counts once, because this failure skips the test for
        // bearing I.
        ++NERR;
        debug_line(diagnostics, " FIX -- REJECT BEARING1 ", {J, E});
        continue;
      }
      if (!in_front(bearing_i[0], bearing_i[1], bearing_i[BEARING], XI, YI, E)) {
        ++NERR;
        debug_line(diagnostics, " FIX -- REJECT BEARING2 ", {I, E});
        continue;
      }
      X += XI;
      Y += YI;
      angle_sum += D;
      ++K;
    }
  }
  // With no accepted pair the sums stay 0; dividing them by K would give NaN.
  if (K > 0) {
    X /= K;
    Y /= K;
    angle_sum /= K;
  }
  fix.angle = float(angle_sum);
  return fix;
}

}  // namespace quorvex::triangulation
