// Bearing geometry shared by both triangulation methods: the line of a bearing through its
// station, the crossing point of two lines, the azimuth from one point to another, the test for
// a usable crossing angle and the test that a crossing lies in front of a station.
// Compass bearings: degrees clockwise from grid north (+Y); 90 is +X.
#pragma once

#include <cstdint>

namespace quorvex::triangulation {

// Equal-slope limits below which two lines count as parallel and one is nudged.
constexpr double CONSECUTIVE_SLOPE_LIMIT = 1.0E-5;
constexpr double AVERAGED_SLOPE_LIMIT = 1.0E-10;
constexpr double SLOPE_NUDGE = 1.0E-5;

// BRGLIN: the line Y = M * X + C of bearing B through the station (X, Y), and the quadrant Q.
// North and south bearings give a very steep line, east and west ones a slope of about 1E-8.
void BRGLIN(float X, float Y, float B, int16_t& Q, double& M, double& C);

// The crossing point of the line (M1, C1) of a bearing with the line (M0, C0) of an earlier one.
// When the slopes differ by less than `limit`, M0 is nudged to M1 + 1E-5 (the caller sees it).
void crossing_point(double M1, double C1, double& M0, double C0, double limit, double& XI,
                    double& YI);

// PTAZIM: the azimuth in degrees (0 up to 360) from (X1, Y1) to (X2, Y2).
double PTAZIM(double X1, double Y1, double X2, double Y2);

// MOVEPT: moves (X, Y) by the distance D along bearing B.
void MOVEPT(float& X, float& Y, float B, float D);

// Whether the quadrant of bearing B (the whole part of B / 90), which BRGLIN and MOVEPT keep in
// 16 bits, fits there: B above -2949210 and below 2949120 degrees. Beyond, both routines hold the
// quadrant at an end of its range; the observation reader refuses such a record instead.
bool quadrant_fits(float B);

// The angle test of two bearings whose difference is D = |B1 - B2|, with the minimum angle A.
enum class AngleTest {
  usable,
  too_narrow,  // D below A or above 360 - A
  nearly_180,  // D between 180 - A and 180 + A
};
AngleTest angle_test(double D, float A);

// The direction test: E = |PTAZIM(station, crossing) - bearing|. The crossing lies behind the
// station when 1 < E < 359. Returns true when it lies along the bearing; E comes back.
bool in_front(double station_x, double station_y, float bearing, double XI, double YI, double& E);

}  // namespace quorvex::triangulation
