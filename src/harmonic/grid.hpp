// The harmonic-mean grid that HARMON lays over the locations and CONTUR contours, and LININT, the
// linear interpolation both use.
#pragma once

#include <array>
#include <cstdint>

namespace quorvex::harmonic {

constexpr int16_t MOST_DIVISIONS = 30;
constexpr int16_t FEWEST_DIVISIONS = 5;
constexpr std::size_t GRID_LINES = MOST_DIVISIONS + 1;

struct Grid {
  int16_t NDIV = 11;                             // divisions per side, 5..30
  float XMIN = 0, YMIN = 0, XMAX = 0, YMAX = 0;  // extent of the locations
  float L = 0;                                   // side of the grid square
  float XLO = 0, YLO = 0;                        // its lower-left corner
  float DX = 0, DY = 0;                          // grid increments (equal)
  std::array<float, GRID_LINES> GX{}, GY{};      // grid lines 0..NDIV
  // H[I][J]: the harmonic-mean distance at intersection (GX[I], GY[J]).
  std::array<std::array<float, GRID_LINES>, GRID_LINES> H{};
  float MD = 0;                // smallest distance counted from a location
  float HMIN = 0, HMAX = 0;    // smallest and largest H
  int32_t IMIN = 0, JMIN = 0;  // the intersection of HMIN
  float SX = 0, SY = 0;        // screen factors: 430 / L and 200 / L
};

// V1 + (X - X1) * (V2 - V1) / (X2 - X1), worked in 64 bits from the REAL arguments and
// rounded to a REAL once.
float LININT(float X, float X1, float X2, float V1, float V2);

}  // namespace quorvex::harmonic
