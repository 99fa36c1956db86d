#include "geometry/point_in_polygon.hpp"

#include <cmath>

namespace quorvex::geometry {

PolygonPlace INPOLY(int32_t NPER, const float* XP, const float* YP, float X, float Y) {
  PolygonPlace place;
  int16_t& position = place.position;
  int16_t& vertex1 = place.vertex1;
  int16_t& vertex2 = place.vertex2;
  int16_t& turning = place.turning;
  if (NPER < 1) return place;
  // Passes of the running angle through 180 degrees: odd once the perimeter has wound around
  // the point.
  int32_t crossings = 0;
  float S = 0.0f, Q = 1.0f;  // sine and cosine of the running angle
  int32_t p = NPER;
  float d0x = XP[p - 1] - X, d0y = YP[p - 1] - Y;
  float r0 = std::sqrt(d0x * d0x + d0y * d0y);
  for (int32_t k = 1; k <= NPER; ++k) {
    float d1x = XP[k - 1] - X, d1y = YP[k - 1] - Y;
    float r1 = std::sqrt(d1x * d1x + d1y * d1y);
    if (r0 == 0.0f || r1 == 0.0f) {
      position = ON_VERTEX;
      vertex1 = vertex2 = int16_t(r0 == 0.0f ? p : k);
      return place;
    }
    float sine = (d0x * d1y - d1x * d0y) / (r1 * r0);
    float cosine = (d0x * d1x + d0y * d1y) / (r1 * r0);
    // The edge from entry p to entry k runs through the point (its ends lie opposite).
    if (!(cosine + 1.0f > 0.0f)) {
      position = ON_EDGE;
      vertex1 = int16_t(p);
      vertex2 = int16_t(k);
      return place;
    }
    if (k == NPER) {
      if (crossings % 2 != 0) {
        position = INSIDE;
        turning = S < 0.0f ? -1 : 1;
      }
      return place;
    }
    float S1 = S * cosine + Q * sine;
    float Q1 = Q * cosine - S * sine;
    if (S1 * S <= 0.0f && S1 * sine < 0.0f) ++crossings;
    S = S1;
    Q = Q1;
    d0x = d1x;
    d0y = d1y;
    r0 = r1;
    p = k;
  }
  return place;
}

}  // namespace quorvex::geometry
