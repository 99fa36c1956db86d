// A quorvex-locate run over an observation file: the selection and grouping of the averaged
// triangulation, a maximum-likelihood fix with its confidence ellipse for each group of two or
// more bearings from two or more stations, direct locations passed through, and every group
// without a fix (or left out by its ellipse's area) with its reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/units.hpp"
#include "locate/confidence_ellipse.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::locate {

struct LocateSettings {
  triangulation::Selection selection;
  int32_t maximum_minutes = 15;
  triangulation::Grouping grouping = triangulation::Grouping::previous;
  double bearing_sd = 0;  // degrees, from a calibration of the receivers; 0: from each fix
  double confidence = 0.95;
  double max_area = 0;  // hectares; 0: no limit
  double meters_per_unit = 1;
};

// A location: a fix, or a direct location (seen).
struct Location {
  triangulation::SelectedObservation first;  // the first bearing of the group (TIME, DATE ...)
  double x = 0, y = 0;
  bool seen = false;
  int32_t bearings = 0;
  int32_t iterations = 0;
  double angle = 0;  // the smallest crossing angle of two of its bearing lines, 0 to 90
  bool has_ellipse = false;
  double kappa = 0;
  Ellipse ellipse;
};

// A group that gives no location, and why.
struct Unlocated {
  triangulation::SelectedObservation first;
  int32_t bearings = 0;
  std::string reason;
  bool too_large = false;  // left out by the largest area, not for want of a fix
};

struct LocateResult {
  std::vector<Location> locations;   // in file order
  std::vector<Unlocated> unlocated;  // in file order
  int32_t NOBS = 0;                  // records selected
  int32_t records_read = 0;
  bool input_error = false;  // the record `records_read` could not be read
};

// One run over the observation file connected to `obs_unit`. The observation reader's console
// lines go to `out`.
void locate_run(io::Units& units, int32_t obs_unit, int32_t out, const LocateSettings& settings,
                LocateResult& result);

// The fix of one group of bearings, with its ellipse as the settings ask. Returns an empty text,
// or the reason it gives no location; `too_large` tells that the fix was left out by the
// largest area of an ellipse.
std::string locate_group(const std::vector<triangulation::SelectedObservation>& group,
                         const LocateSettings& settings, Location& location, bool& too_large);

// The smallest angle at which two of the bearing lines cross, 0 to 90 degrees (bearings 10 and
// 170, or 10 and 190, cross at 20 and 0).
double smallest_angle(const std::vector<triangulation::SelectedObservation>& group);

}  // namespace quorvex::locate
