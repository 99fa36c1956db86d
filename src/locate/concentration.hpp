// The concentration kappa of the von Mises bearing errors, from the mean cosine A of the errors
// by the approximation 1/kappa = 2(1 - A) + (1 - A)^2 (0.48794 - 0.82905 A - 1.3915 A^2) / A:
// kappa_from_sd takes A = exp(-s^2 / 2) from a bearing standard deviation found by calibrating
// the receivers, kappa_from_mean_cosine takes A as it stands (the mean of cos(theta_i - mu_i)
// over a fix's bearings).
#pragma once

namespace quorvex::locate {

// kappa for a mean cosine A; 0 when A is not above 0 (no concentration), infinite at A = 1 (the
// bearings agree exactly).
double kappa_from_mean_cosine(double A);

// kappa for a bearing standard deviation in degrees (above 0).
double kappa_from_sd(double degrees);

}  // namespace quorvex::locate
