#include "triangulation/averaged_groups.hpp"

#include <cstdlib>

#include "io/edit.hpp"
#include "triangulation/diagnostics.hpp"
#include "triangulation/group_fix.hpp"
#include "triangulation/location_rows.hpp"
#include "triangulation/observation_reader.hpp"

namespace quorvex::triangulation {

namespace {

constexpr int32_t NO_REFERENCE = -999;

// The run's working state: the locations so far and the open group in the rows after them.
struct OpenGroup {
  records::PointTable& points;
  RunCounts counts;
  int32_t LAST = 0;  // the last row of the open group; LAST == NLOC: no group is open
  int16_t ANIMAL = 0;
  char TYPE = ' ';
  int32_t RT = NO_REFERENCE;  // the minute count new bearings are measured from
};

// Hands a group of two or more bearings to FIX; a location replaces the group's first row.
void close_group(io::Units& units, int32_t IDEBUG, float minimum_angle, int32_t maximum_minutes,
                 OpenGroup& run) {
  const int32_t NPOS = run.LAST - run.counts.NLOC;
  if (NPOS >= 2) {
    records::Row first = run.points.row(run.counts.NLOC + 1);
    double X = 0, Y = 0;
    float angle = 0;
    FIX(units, IDEBUG, run.points, run.counts.NLOC + 1, NPOS, minimum_angle, maximum_minutes, X, Y,
        angle, run.counts.NERR);
    if (X != 0.0 && Y != 0.0 && angle != 0.0f) {
      ++run.counts.NLOC;
      first[0] = float(X);
      first[1] = float(Y);
      first[4] = angle;
      debug_row(units, IDEBUG, " TRIAN2 AVERAGED -- ", first);
    }
  }
  run.LAST = run.counts.NLOC;
}

void summary(io::Units& units, int32_t out, const RunCounts& counts) {
  units.write(out, "0TRIAN2 -- SELECTION CRITERIA RESULTED IN" +
                       io::format_integer(counts.NOBS, 5) + " FIXES.");
  units.write(out, "           GIVING" + io::format_integer(counts.NLOC, 5) + " LOCATIONS. " +
                       io::format_integer(counts.NSEEN, 5) + " SEEN");
  units.write(
      out, "           AND" + io::format_integer(counts.NLOC - counts.NSEEN, 5) + " TRIANGULATED.");
  if (counts.NERR > 0) units.write(out, " BEARING ERRORS =" + io::format_integer(counts.NERR, 8));
}

void too_many(io::Units& units, int32_t out) {
  units.write(out, "0TRIAN2  --  TOO MANY LOCATIONS.  PROCESS ENDED.");
}

}  // namespace

void TRIAN2(io::Units& units, int32_t IDEBUG, int32_t obs_unit, int32_t out,
            std::string_view format, const Selection& selection, float minimum_angle,
            int32_t maximum_minutes, records::PointTable& points, int16_t& NLOC,
            Grouping grouping) {
  const bool from_previous = grouping == Grouping::previous;
  const int32_t capacity = points.rows();
  OpenGroup run{points, {}};
  SelectionFlags flags;
  ReaderState reader;
  SelectedObservation bearing;

  for (;;) {
    GETOBS(units, IDEBUG, obs_unit, out, format, selection, 'L', bearing, flags, reader);
    if (flags.end_of_selection || flags.input_error) {
      close_group(units, IDEBUG, minimum_angle, maximum_minutes, run);
      break;
    }
    ++run.counts.NOBS;

    if (bearing.KIND == 'L') {
      close_group(units, IDEBUG, minimum_angle, maximum_minutes, run);
      if (run.counts.NLOC + 1 > capacity) {
        too_many(units, out);
        break;
      }
      ++run.counts.NLOC;
      records::Row row = points.row(run.counts.NLOC);
      store_row(row, bearing.X, bearing.Y, bearing, 0.0f);
      ++run.counts.NSEEN;
      run.LAST = run.counts.NLOC;
      run.RT = NO_REFERENCE;
      run.ANIMAL = bearing.ANIMAL;
      run.TYPE = bearing.TYPE;
      debug_row(units, IDEBUG, " TRIAN2 SEEN -- ", row);
      continue;
    }

    bool new_group = false;
    if (run.LAST > run.counts.NLOC && (bearing.ANIMAL != run.ANIMAL || bearing.TYPE != run.TYPE)) {
      debug_line(units, IDEBUG, " TRIAN2 -- REJECT FOR AN/TYP:",
                 {bearing.ANIMAL, bearing.TYPE, run.ANIMAL, run.TYPE});
      new_group = true;
    } else if (std::llabs(int64_t(bearing.minutes) - run.RT) > maximum_minutes) {
      debug_line(units, IDEBUG,
                 " TRIAN2 -- CHANGE FOR TIME DIFF:", {bearing.minutes, run.RT, maximum_minutes});
      new_group = true;
    }
    if (new_group) {
      close_group(units, IDEBUG, minimum_angle, maximum_minutes, run);
      run.RT = bearing.minutes;
    }
    run.ANIMAL = bearing.ANIMAL;
    run.TYPE = bearing.TYPE;

    if (run.LAST + 1 > capacity) {
      too_many(units, out);
      break;
    }
    ++run.LAST;
    records::Row row = points.row(run.LAST);
    store_row(row, bearing.X, bearing.Y, bearing, bearing.BEARING);
    if (from_previous) run.RT = bearing.minutes;
    debug_row(units, IDEBUG, " TRIAN2 AVERAGEING -- ", row);
  }
  summary(units, out, run.counts);
  NLOC = int16_t(run.counts.NLOC);
}

}  // namespace quorvex::triangulation
