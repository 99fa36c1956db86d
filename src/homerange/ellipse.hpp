// ELLIPS: the non-circular 95% ellipse, the capture radius and the mean activity radius.
#pragma once

#include "homerange/estimator.hpp"

namespace quorvex::homerange {

// Estimates the home range of the input's locations from their dispersion around the
// arithmetic mean center: the area of the bivariate 95% ellipse and of the capture radius circle
// in hectares, and the mean distance from the center in meters. Reports them on the console and,
// when the result unit is above 0, as comment records of the result file. Fewer than three
// locations give no variance: the run is refused on the console and in the result file.
void ELLIPS(const EstimatorInput& input);

}  // namespace quorvex::homerange
