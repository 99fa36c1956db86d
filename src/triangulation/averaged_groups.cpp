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
  LocationRows(io::Units& units, int32_t IDEBUG, int32_t out, float minimum_angle,
               int32_t maximum_minutes, records::PointTable& points)
      : units_(units),
        IDEBUG_(IDEBUG),
        out_(out),
        minimum_angle_(minimum_angle),
        maximum_minutes_(maximum_minutes),
        points_(points) {}

  // Hands a group of two or more bearings to FIX; a location replaces the group's first row.
  void close() override {
    const int32_t NPOS = LAST_ - counts.NLOC;
    if (NPOS >= 2) {
      records::Row first = points_.row(counts.NLOC + 1);
      double X = 0, Y = 0;
      float angle = 0;
      FIX(units_, IDEBUG_, points_, counts.NLOC + 1, NPOS, minimum_angle_, maximum_minutes_, X, Y,
          angle, counts.NERR);
      if (X != 0.0 && Y != 0.0 && angle != 0.0f) {
        ++counts.NLOC;
        first[0] = float(X);
        first[1] = float(Y);
        first[4] = angle;
        debug_row(units_, IDEBUG_, " TRIAN2 AVERAGED -- ", first);
      }
    }
    LAST_ = counts.NLOC;
  }

  bool add(const SelectedObservation& bearing) override {
    if (LAST_ + 1 > points_.rows()) return too_many();
    ++LAST_;
    records::Row row = points_.row(LAST_);
    store_row(row, bearing.X, bearing.Y, bearing, bearing.BEARING);
    debug_row(units_, IDEBUG_, " TRIAN2 AVERAGEING -- ", row);
    return true;
  }

  bool direct(const SelectedObservation& location) override {
    if (counts.NLOC + 1 > points_.rows()) return too_many();
    ++counts.NLOC;
    records::Row row = points_.row(counts.NLOC);
    store_row(row, location.X, location.Y, location, 0.0f);
    ++counts.NSEEN;
    LAST_ = counts.NLOC;
    debug_row(units_, IDEBUG_, " TRIAN2 SEEN -- ", row);
    return true;
  }

  RunCounts counts;

 private:
  bool too_many() {
    units_.write(out_, "0TRIAN2  --  TOO MANY LOCATIONS.  PROCESS ENDED.");
    return false;
  }

  io::Units& units_;
  const int32_t IDEBUG_, out_;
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

void TRIAN2(io::Units& units, int32_t IDEBUG, int32_t obs_unit, int32_t out,
            std::string_view format, const Selection& selection, float minimum_angle,
            int32_t maximum_minutes, records::PointTable& points, int16_t& NLOC,
            Grouping grouping) {
  LocationRows rows(units, IDEBUG, out, minimum_angle, maximum_minutes, points);
  GroupWalk walk;
  group_bearings(units, IDEBUG, obs_unit, out, format, selection, maximum_minutes, grouping, rows,
                 walk);
  rows.counts.NOBS = walk.NOBS;
  summary(units, out, rows.counts);
  NLOC = int16_t(rows.counts.NLOC);
}

}  // namespace quorvex::triangulation
