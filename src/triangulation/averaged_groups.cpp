/*
 * Turns groups of bearings into locations in a single point table. Rows 1 to NLOC hold the
 * finished locations, and the rows after them, up to LAST_, hold the bearings of the open group.
 * LocationRows fills these rows as group_bearings calls it, and asks FIX for a location when a
 * group closes. TRIAN2 starts the walk, then prints the summary and hands back the number of
 * locations, also when the walk ended early.
 */
#include "triangulation/averaged_groups.hpp"

#include "io/edit.hpp"
#include "triangulation/bearing_groups.hpp"
#include "triangulation/diagnostics.hpp"
#include "triangulation/group_fix.hpp"
#include "triangulation/location_rows.hpp"

namespace quorvex::triangulation {

namespace {

// The locations so far and the open group in the rows after them.
class LocationRows : public GroupSink {
 public:
  LocationRows(const io::Diagnostics& diagnostics, const ObservationRun& run,
               records::PointTable& points)
      : diagnostics_(diagnostics),
        minimum_angle_(run.minimum_angle),
        maximum_minutes_(run.maximum_minutes),
        points_(points) {}

  // Hands a group of two or more bearings to FIX; a location replaces the group's first row.
  void close() override {
    // With NLOC = 4 and LAST_ = 7 the group lies in rows 5-7 and NPOS is 3. An accepted location
    // goes into row 5, and rows 6 and 7 are free again.
    const int32_t NPOS = LAST_ - counts.NLOC;
    if (NPOS >= 2) {
      records::Row first = points_.row(counts.NLOC + 1);
      const GroupFix fix = FIX(diagnostics_, {.points = points_,
                                              .first = counts.NLOC + 1,
                                              .NPOS = NPOS,
                                              .minimum_angle = minimum_angle_,
                                              .maximum_minutes = maximum_minutes_});
      // Added before the result is judged, so errors count even when the group gives no location.
      counts.NERR += fix.NERR;
      // A zero in any one of the three means no location, and the group is dropped.
      if (fix.X != 0.0 && fix.Y != 0.0 && fix.angle != 0.0f) {
        ++counts.NLOC;
        // Only these three entries are written here; the location takes the others from the
        // group's first row.
        first[0] = float(fix.X);
        first[1] = float(fix.Y);
        first[4] = fix.angle;
        debug_row(diagnostics_, " TRIAN2 AVERAGED -- ", first);
      }
    }
    // Done for every group, located or not. A lone bearing is discarded this way, and its row is
    // used again.
    LAST_ = counts.NLOC;
  }

  bool add(const SelectedObservation& bearing) override {
    // Bearings need rows too: in a table of 10 rows with 8 locations, the third bearing of a group
    // is refused.
    if (LAST_ + 1 > points_.rows()) return too_many();
    ++LAST_;
    records::Row row = points_.row(LAST_);
    store_row(row, bearing.X, bearing.Y, bearing, bearing.BEARING);
    debug_row(diagnostics_, " TRIAN2 AVERAGEING -- ", row);
    return true;
  }

  // Relies on the walk having closed the open group just before; otherwise the location would
  // overwrite that group's first row.
  bool direct(const SelectedObservation& location) override {
    if (counts.NLOC + 1 > points_.rows()) return too_many();
    ++counts.NLOC;
    records::Row row = points_.row(counts.NLOC);
    store_row(row, location.X, location.Y, location, 0.0f);
    ++counts.NSEEN;
    // LAST_ must move along with NLOC, or the next close would compute a negative group size.
    LAST_ = counts.NLOC;
    debug_row(diagnostics_, " TRIAN2 SEEN -- ", row);
    return true;
  }

  RunCounts counts;

 private:
  bool too_many() {
    diagnostics_.units.write(diagnostics_.console,
                             "0TRIAN2  --  TOO MANY LOCATIONS.  PROCESS ENDED.");
    return false;
  }

  const io::Diagnostics diagnostics_;
  const float minimum_angle_;
  const int32_t maximum_minutes_;
  records::PointTable& points_;
  int32_t LAST_ = 0;  // the last row of the open group; LAST == NLOC: no group is open
};

void summary(io::Units& units, int32_t out, const RunCounts& counts) {
  units.write(out, "0TRIAN2 -- SELECTION CRITERIA RESULTED IN" +
                       io::format_integer(counts.NOBS, 5) + " FIXES.");
  units.write(out, "           GIVING" + io::format_integer(counts.NLOC, 5) + " LOCATIONS. " +
                       io::format_integer(counts.NSEEN, 5) + " SEEN");
  units.write(
      out, "           AND" + io::format_integer(counts.NLOC - counts.NSEEN, 5) + " TRIANGULATED.");
  if (counts.NERR > 0) units.write(out, " BEARING ERRORS =" + io::format_integer(counts.NERR, 8));
}

}  // namespace

void TRIAN2(const io::Diagnostics& diagnostics, const ObservationRun& run,
            records::PointTable& points, int16_t& NLOC) {
  LocationRows rows(diagnostics, run, points);
  GroupWalk walk;
  group_bearings(diagnostics, run, rows, walk);
  // The sink does not count records itself, so the walk's count must be copied before the summary
  // prints it.
  rows.counts.NOBS = walk.NOBS;
  summary(diagnostics.units, diagnostics.console, rows.counts);
  NLOC = int16_t(rows.counts.NLOC);
}

}  // namespace quorvex::triangulation
