/*
 * Turns the bearings of an observation file into locations. locate_run clears the result and
 * passes a sink to group_bearings; the sink gathers bearings until their group closes, then
 * locate_group either fills a location or returns a reason, which decides the list the group goes
 * to. Direct locations skip the fit and join the same list as the fixes. Within a group the cheap
 * checks come first, then the iterated fix, then kappa and the ellipse, and last the area limit.
 */
#include "locate/locate_run.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "io/edit.hpp"
#include "locate/concentration.hpp"
#include "locate/maximum_likelihood.hpp"
#include "records/observation.hpp"
#include "triangulation/bearing_groups.hpp"

namespace quorvex::locate {

namespace {

using triangulation::SelectedObservation;

// Collects each group of the walk and makes its location as it closes.
class Groups : public triangulation::GroupSink {
 public:
  Groups(const LocateSettings& settings, LocateResult& result)
      : settings_(settings), result_(result) {}

  void close() override {
    // A close with nothing gathered leaves no entry: locate_group and the unlocated entry both
    // call front(), which needs at least one bearing.
    if (group_.empty()) return;
    Location location;
    bool too_large = false;
    std::string reason = locate_group(group_, settings_, location, too_large);
    if (reason.empty()) {
      result_.locations.push_back(std::move(location));
    } else {
      result_.unlocated.push_back({group_.front(), int32_t(group_.size()), reason, too_large});
    }
    group_.clear();
  }

  bool add(const SelectedObservation& bearing) override {
    group_.push_back(bearing);
    return true;
  }

  bool direct(const SelectedObservation& seen) override {
    // Leaves group_ alone, so a group being gathered is not disturbed. The location keeps bearings
    // at 0 and has_ellipse false, which the output relies on.
    Location location;
    location.first = seen;
    location.x = seen.X;
    location.y = seen.Y;
    location.seen = true;
    result_.locations.push_back(location);
    return true;
  }

 private:
  const LocateSettings& settings_;
  LocateResult& result_;
  std::vector<SelectedObservation> group_;
};

std::string trimmed(std::string text) {
  // For a text of blanks the first erase empties it; the second search then gives npos, and npos +
  // 1 wraps to 0, so both positions stay in range.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  text.erase(std::min(text.find_last_not_of(' ') + 1, text.size()));
  return text;
}

}  // namespace

double smallest_angle(const std::vector<SelectedObservation>& group) {
  double smallest = 90.0;
  // The directions of the lines, 0 up to 180: sorted, the smallest angle lies between two
  // neighbours or between the last and the first.
  std::vector<double> directions;
  for (const SelectedObservation& b : group) {
    double direction = std::fmod(double(b.BEARING), 180.0);
    // fmod keeps the sign of its argument: a bearing of -10 stays -10 and becomes 170 here, which
    // is the same line.
    if (direction < 0) direction += 180.0;
    directions.push_back(direction);
  }
  std::sort(directions.begin(), directions.end());
  for (std::size_t i = 1; i < directions.size(); ++i)
    smallest = std::min(smallest, directions[i] - directions[i - 1]);
  // For 10 and 170 the plain gap is 160, while 10 + 180 - 170 gives the crossing angle of 20.
  if (directions.size() > 1)
    smallest = std::min(smallest, directions.front() + 180.0 - directions.back());
  return smallest;
}

std::string locate_group(const std::vector<SelectedObservation>& group,
                         const LocateSettings& settings, Location& location, bool& too_large) {
  location = Location{};
  too_large = false;
  // The group must hold at least one bearing. These fields are set before the first return, so a
  // refused group still has them.
  location.first = group.front();
  location.bearings = int32_t(group.size());
  if (group.size() < 2) return "a single bearing";
  // Stations are told apart by exact coordinates, not by name.
  std::set<std::pair<float, float>> stations;
  std::vector<StationBearing> bearings;
  for (const SelectedObservation& b : group) {
    stations.insert({b.X, b.Y});
    bearings.push_back({double(b.X), double(b.Y), double(b.BEARING)});
  }
  if (stations.size() < 2) return "every bearing was taken at one station";

  Fix fix;
  NoFix no_fix = lenth_fix(bearings, fix);
  if (no_fix != NoFix::none) {
    std::string reason(no_fix_reason(no_fix));
    // bearings was filled in the order of group, so the index of the station at fault serves for
    // both.
    if (fix.station >= 0) {
      const SelectedObservation& b = group[std::size_t(fix.station)];
      const std::string station = trimmed(b.STATION);
      reason += " (" + (station.empty() ? std::string("station") : "station " + station) +
                ", bearing " + trimmed(io::format_fixed(b.BEARING, 20, 1)) + ")";
    }
    return reason;
  }
  location.x = fix.x;
  location.y = fix.y;
  location.iterations = fix.iterations;
  location.angle = smallest_angle(group);

  // Two bearings cross exactly: their residuals say nothing of the bearing error.
  if (settings.bearing_sd > 0) {
    location.kappa = kappa_from_sd(settings.bearing_sd);
  } else if (group.size() >= 3) {
    location.kappa = kappa_from_mean_cosine(mean_cosine(bearings, fix.x, fix.y));
  }
  // Two bearings without a given bearing_sd arrive here with kappa still 0.
  location.has_ellipse = confidence_ellipse(bearings, fix.x, fix.y, location.kappa,
                                            settings.confidence, location.ellipse);
  if (!location.has_ellipse) location.kappa = 0;

  if (settings.max_area > 0) {
    // The area is in squared grid units, so the scale enters twice: 50000 square units at 1 meter
    // per unit are 5 hectares.
    const double hectares =
        location.ellipse.area * settings.meters_per_unit * settings.meters_per_unit / 10000.0;
    // Raised before both checks so that either refusal carries it, and lowered once the fix has
    // passed.
    too_large = true;
    if (!location.has_ellipse) return "no ellipse to compare with --max-area";
    if (hectares > settings.max_area) return "its ellipse is larger than --max-area";
    too_large = false;
  }
  return "";
}

void locate_run(io::Units& units, int32_t obs_unit, int32_t out, const LocateSettings& settings,
                LocateResult& result) {
  result = LocateResult{};
  Groups groups(settings, result);
  triangulation::GroupWalk walk;
  const triangulation::ObservationRun run{.obs_unit = obs_unit,
                                          .format = records::observation_format(),
                                          .selection = settings.selection,
                                          .maximum_minutes = settings.maximum_minutes,
                                          .grouping = settings.grouping};
  triangulation::group_bearings({.units = units, .IDEBUG = 0, .console = out}, run, groups, walk);
  result.NOBS = walk.NOBS;
  result.records_read = walk.reader.record_count;
  result.input_error = walk.input_error;
}

}  // namespace quorvex::locate
