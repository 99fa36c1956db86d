#include "triangulation/geometry.hpp"

#include <cmath>
#include <limits>

#include "geometry/compass_bearing.hpp"
#include "io/whole_numbers.hpp"

namespace quorvex::triangulation {

namespace {
// Degrees per radian as the bearing lines and azimuths use it, and as MOVEPT uses it.
constexpr double DEGREES_PER_RADIAN = 57.2958;
constexpr double MOVE_DEGREES_PER_RADIAN = 57.295791;
// Keeps east-west bearing lines from having a slope of exactly 0.
constexpr double SMALLEST_ANGLE = 1.0E-8;
}  // namespace

void BRGLIN(float X, float Y, float B, int16_t& Q, double& M, double& C) {
  const double bearing = B;
  Q = io::whole<int16_t>(bearing / 90.0);
  // The angle within the quadrant; each later rule replaces the one before it.
  double R = 0;
  if (bearing < 90.01) R = 90.0 - bearing;
  if (bearing > 90.0) R = bearing - 90.0;
  if (bearing > 180.0) R = 270.0 - bearing;
  if (bearing > 270.0) R = bearing - 270.0;
  double radians = R / DEGREES_PER_RADIAN;
  if (radians < SMALLEST_ANGLE) radians = SMALLEST_ANGLE;
  M = std::tan(radians);
  if (Q == 1 || Q == 3) M = -M;
  C = double(Y) - double(X) * M;
}

void crossing_point(double M1, double C1, double& M0, double C0, double limit, double& XI,
                    double& YI) {
  if (std::fabs(M1 - M0) < limit) M0 = M1 + SLOPE_NUDGE;
  XI = (C0 - C1) / (M1 - M0);
  YI = XI * M1 + C1;
}

double PTAZIM(double X1, double Y1, double X2, double Y2) {
  return geometry::compass_bearing(X2 - X1, Y2 - Y1, DEGREES_PER_RADIAN);
}

void MOVEPT(float& X, float& Y, float B, float D) {
  const double bearing = B;
  const int16_t quadrant = io::whole<int16_t>(bearing / 90.0);
  // The angle from the X axis within the quadrant, and the signs of the two parts.
  double R;
  double sign_x, sign_y;
  switch (quadrant) {
    case 0:
      R = 90.0 - bearing, sign_x = 1, sign_y = 1;
      break;
    case 1:
      R = bearing - 90.0, sign_x = 1, sign_y = -1;
      break;
    case 2:
      R = 270.0 - bearing, sign_x = -1, sign_y = -1;
      break;
    default:
      R = bearing - 270.0, sign_x = -1, sign_y = 1;
      break;
  }
  const double radians = R / MOVE_DEGREES_PER_RADIAN;
  X = float(double(X) + sign_x * double(D) * std::cos(radians));
  Y = float(double(Y) + sign_y * double(D) * std::sin(radians));
}

bool quadrant_fits(float B) {
  // The whole part of B / 90 lies in the 16-bit range exactly when B lies between 90 times one
  // below its lowest and 90 times one above its highest value.
  constexpr double low = 90.0 * (std::numeric_limits<int16_t>::min() - 1.0);
  constexpr double high = 90.0 * (std::numeric_limits<int16_t>::max() + 1.0);
  return B > low && B < high;
}

AngleTest angle_test(double D, float A) {
  const double a = A;
  if (D < a || D > 360.0 - a) return AngleTest::too_narrow;
  if (D > 180.0 - a && D < 180.0 + a) return AngleTest::nearly_180;
  return AngleTest::usable;
}

bool in_front(double station_x, double station_y, float bearing, double XI, double YI, double& E) {
  E = std::fabs(PTAZIM(station_x, station_y, XI, YI) - double(bearing));
  return !(E > 1.0 && E < 359.0);
}

}  // namespace quorvex::triangulation
