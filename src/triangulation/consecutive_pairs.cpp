/*
 * Locates animals by pairing each bearing with the one just before it and taking the point where
 * their lines cross. TRIAN1 reads the observations with GETOBS, has BRGLIN turn each bearing into
 * a line, and lets pair_accepted decide whether the pair gives a location row. Direct locations
 * get a row of their own and break the chain of pairs. A full table, an input error or the end of
 * the selection ends the loop, and the summary is printed in each case.
 */
#include "triangulation/consecutive_pairs.hpp"

#include <cmath>
#include <cstdlib>

#include "io/edit.hpp"
#include "triangulation/diagnostics.hpp"
#include "triangulation/geometry.hpp"
#include "triangulation/location_rows.hpp"
#include "triangulation/observation_reader.hpp"

namespace quorvex::triangulation {

namespace {

// The bearing before the current one, with its line.
struct PreviousBearing {
  int16_t ANIMAL = 0;
  char TYPE = ' ';
  float BEARING = 0;
  int32_t minutes = 0;  // -999 after a direct location, so no pair spans one
  float X = 0, Y = 0;
  // Kept with the bearing so that its line need not be computed again for the next pair.
  double M = 0, C = 0;
};

void summary(io::Units& units, int32_t out, const RunCounts& counts) {
  units.write(out, "0(TRIAN1) -- SELECTION CRITERIA RESULTED IN" +
                       io::format_integer(counts.NOBS, 5) + " FIXES.");
  units.write(out, "             GIVING" + io::format_integer(counts.NLOC, 5) + " LOCATIONS. " +
                       io::format_integer(counts.NSEEN, 5) + " SEEN");
  units.write(out, "             AND" + io::format_integer(counts.NLOC - counts.NSEEN, 5) +
                       " TRIANGULATED.");
  if (counts.NERR > 0) {
    units.write(out, "  (BEARING ERRORS =" + io::format_integer(counts.NERR, 4) + ")");
  }
}

// The line of a bearing: slope and intercept as BRGLIN gives them.
struct BearingLine {
  double M = 0, C = 0;
};

// Where two bearings cross and the angle between them.
struct Crossing {
  double D = 0, XI = 0, YI = 0;
};

// The tests of a pair, in their order: the bearing on `line` against the one before it. Returns
// true with the crossing point when the pair gives a location.
bool pair_accepted(const io::Diagnostics& diagnostics, const ObservationRun& run,
                   const SelectedObservation& bearing, BearingLine line,
                   const PreviousBearing& previous, Crossing& crossing, RunCounts& counts) {
  const float minimum_angle = run.minimum_angle;
  const int32_t maximum_minutes = run.maximum_minutes;
  const double M1 = line.M, C1 = line.C;
  double& D = crossing.D;
  double& XI = crossing.XI;
  double& YI = crossing.YI;
  // Pairs turned down for animal, type, time or angle are ordinary and leave NERR alone; only the
  // two direction tests further down count as bearing errors.
  if (bearing.ANIMAL != previous.ANIMAL || bearing.TYPE != previous.TYPE) {
    debug_line(diagnostics, " TRIAN1 -- REJECT FOR AN/TYP:",
               {bearing.ANIMAL, bearing.TYPE, previous.ANIMAL, previous.TYPE});
    return false;
  }
  // Taken in 64 bits because the difference of two 32-bit counts may not fit in 32. The absolute
  // value lets records out of time order pair as well.
  if (std::llabs(int64_t(bearing.minutes) - previous.minutes) > maximum_minutes) {
    debug_line(diagnostics, " TRIAN1 -- REJECT FOR TIME DIFF:",
               {bearing.minutes, previous.minutes, maximum_minutes});
    return false;
  }
  // The plain difference of the two bearings: 350 and 10 give 340, and angle_test judges that
  // figure.
  D = std::fabs(double(bearing.BEARING) - double(previous.BEARING));
  // Must come before the crossing is computed: lines that are nearly parallel meet very far away
  // or not at all.
  if (angle_test(D, minimum_angle) != AngleTest::usable) {
    debug_line(diagnostics, " TRIAN1 -- REJECT FOR ANGLE DIFF:",
               {bearing.BEARING, previous.BEARING, D, minimum_angle});
    return false;
  }
  double M0 = previous.M;
  // XI and YI refer into `crossing`, so it is filled even if a later test rejects the pair; the
  // caller may use it only when the result is true.
  crossing_point(M1, C1, M0, previous.C, CONSECUTIVE_SLOPE_LIMIT, XI, YI);
  double E = 0;
  // A line runs both ways from its station but a bearing points only one way, so a crossing behind
  // the station suggests a bearing taken in reverse. The earlier bearing is tested first and a
  // failure returns at once, so a pair adds at most one to NERR.
  if (!in_front(previous.X, previous.Y, previous.BEARING, XI, YI, E)) {
    ++counts.NERR;
    debug_line(diagnostics,
               " TRIAN1-- REJECT LAST BEARING 180 OFF:", {bearing.BEARING, previous.BEARING, E});
    return false;
  }
  if (!in_front(bearing.X, bearing.Y, bearing.BEARING, XI, YI, E)) {
    ++counts.NERR;
    debug_line(diagnostics,
               " TRIAN1-- REJECT FOR BEARING 180 OFF:", {bearing.BEARING, previous.BEARING, E});
    return false;
  }
  return true;
}

}  // namespace

void TRIAN1(const io::Diagnostics& diagnostics, const ObservationRun& run,
            records::PointTable& points, int16_t& NLOC) {
  io::Units& units = diagnostics.units;
  const int32_t IDEBUG = diagnostics.IDEBUG, out = diagnostics.console;
  const int32_t capacity = points.rows();
  if (IDEBUG > 0) units.write(IDEBUG, " (TRIAN1) -- BEGIN");
  RunCounts counts;
  PreviousBearing previous;
  SelectionFlags flags;
  ReaderState reader;
  SelectedObservation bearing;

  for (;;) {
    GETOBS(diagnostics, run, 'L', bearing, flags, reader);
    if (flags.end_of_selection || flags.input_error) break;
    ++counts.NOBS;

    if (bearing.KIND == 'L') {
      // Tested before the count goes up, so NLOC never passes the number of rows and row() is
      // asked only for a row that exists.
      if (counts.NLOC + 1 > capacity) {
        units.write(out, "0(TRIAN1)  --  TOO MANY LOCATIONS.  PROCESS ENDED.");
        break;
      }
      ++counts.NLOC;
      records::Row row = points.row(counts.NLOC);
      store_row(row, bearing.X, bearing.Y, bearing, 0.0f);
      ++counts.NSEEN;
      // The other fields of `previous` stay as they were; the minutes alone make the next pair
      // fail. A bearing at minute 600 is then 1599 minutes away, far over a maximum of, say, 30.
      previous.minutes = -999;
      debug_row(diagnostics, " TRIAN1 SEEN -- ", row);
      continue;
    }

    int16_t Q = 0;
    double M1 = 0, C1 = 0;
    BRGLIN(bearing.X, bearing.Y, bearing.BEARING, Q, M1, C1);
    // At the start `previous` holds only its initial values, so there is nothing to pair with and
    // the bearing is just remembered. After a direct location NLOC is at least 1, so the next
    // bearing goes through the pair tests instead.
    if (previous.minutes == 0 && counts.NLOC == 0) {
      debug_line(diagnostics, " TRIAN1 -- ACCEPT AS FIRST RECORD:",
                 {bearing.ANIMAL, bearing.TYPE, previous.ANIMAL, previous.TYPE});
    } else {
      Crossing crossing;
      if (pair_accepted(diagnostics, run, bearing, {M1, C1}, previous, crossing, counts)) {
        if (counts.NLOC + 1 > capacity) {
          units.write(out, "0(TRIAN1)  --  TOO MANY LOCATIONS.  PROCESS ENDED.");
          break;
        }
        ++counts.NLOC;
        records::Row row = points.row(counts.NLOC);
        // The coordinates are those of the crossing, while the observation passed along is the
        // later bearing of the pair. The angle between the bearings goes where a direct location
        // has 0.
        store_row(row, float(crossing.XI), float(crossing.YI), bearing, float(crossing.D));
        debug_row(diagnostics, " TRIAN1 TRIANGULATED -- ", row);
      }
    }
    // Done after accepted and rejected pairs alike. Three bearings in a row can thus give two
    // locations, from 1 with 2 and from 2 with 3, and a rejected bearing still gets its chance
    // with the next one.
    previous = PreviousBearing{bearing.ANIMAL,
                               bearing.TYPE,
                               bearing.BEARING,
                               bearing.minutes,
                               bearing.X,
                               bearing.Y,
                               M1,
                               C1};
  }
  // NOBS includes a record that found the table full, since it is counted before the capacity
  // test.
  summary(units, out, counts);
  NLOC = int16_t(counts.NLOC);
}

}  // namespace quorvex::triangulation
