#include "homerange/concave_perimeter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/compass_bearing.hpp"
#include "io/edit.hpp"
#include "records/point_table.hpp"

namespace quorvex::homerange {

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29577954;
// Closer than this to the candidate or the current vertex, a meeting point is the shared end.
constexpr double TOLERANCE = 0.000001;
// The three imaginary vertices below the start lie this far apart.
constexpr double BELOW_START = 10000.0;

struct Vertex {
  double x = 0.0;
  double y = 0.0;
};

// Compass bearing from the current vertex along (dX, dY): 0 due north, 90 due east.
double bearing(double dX, double dY) {
  return geometry::compass_bearing(dX, dY, DEGREES_PER_RADIAN);
}

bool exactly_at(double XI, double YI, const Vertex& v) {
  return XI == v.x && YI == v.y;
}

bool close_to(double XI, double YI, const Vertex& v) {
  return std::fabs(XI - v.x) < TOLERANCE && std::fabs(YI - v.y) < TOLERANCE;
}

// Does the edge from the current vertex to the candidate cross the earlier edge far-near? A
// meeting at either end of the earlier edge, at the candidate or at the current vertex is the
// perimeter touching itself where it may, not a crossing.
bool crosses_earlier_edge(const Vertex& far, const Vertex& near, const Vertex& current,
                          const Vertex& candidate, double& XI, double& YI) {
  if (!SEGINT({far.x, far.y, near.x, near.y}, {current.x, current.y, candidate.x, candidate.y}, XI,
              YI))
    return false;
  if (exactly_at(XI, YI, far) || exactly_at(XI, YI, near)) return false;
  if (close_to(XI, YI, candidate) || close_to(XI, YI, current)) return false;
  return true;
}

void report_entry(io::Units& units, int32_t out, int32_t entry, float x, float y) {
  units.write(out, io::format_record("(A,I5,2F12.3)", {" (AREACM) -- PERIMETER POINT ",
                                                       int64_t(entry), double(x), double(y)}));
}

// The free point where a perimeter starts: smallest X, then smallest Y, the first of full ties.
int16_t leftmost_point(const int16_t* point_numbers, int32_t NREM,
                       const records::PointTable& points) {
  int16_t start = point_numbers[0];
  for (int32_t k = 1; k < NREM; ++k) {
    int16_t j = point_numbers[k];
    float x = points.at(j, 1), y = points.at(j, 2);
    float xs = points.at(start, 1), ys = points.at(start, 2);
    if (x < xs || (x == xs && y < ys)) start = j;
  }
  return start;
}

}  // namespace

double TURNAN(double B, double A) {
  double K = B + 180.0;
  if (K > 360.0) K -= 360.0;
  double T = A - K;
  if (T < 0.0) T += 360.0;
  if (std::fabs(T) < 0.00001) T = 360.0;
  return T;
}

bool SEGINT(const Segment& AB, const Segment& CD, double& XI, double& YI) {
  const double XA = AB.XA, YA = AB.YA, XB = AB.XB, YB = AB.YB;
  const double XC = CD.XA, YC = CD.YA, XD = CD.XB, YD = CD.YB;
  double dX1 = XA - XB, dY1 = YA - YB, dX2 = XC - XD, dY2 = YC - YD;
  if (dX1 == 0.0 && dX2 != 0.0) {
    XI = XA;
    double m2 = dY2 / dX2, b2 = YC - XC * m2;
    YI = XI * m2 + b2;
  } else if (dX2 == 0.0 && dX1 != 0.0) {
    XI = XC;
    double m1 = dY1 / dX1, b1 = YA - XA * m1;
    YI = XI * m1 + b1;
  } else {
    // Two vertical segments are taken as nearly vertical, so that collinear ones can meet.
    constexpr double NEARLY_VERTICAL = double(1.0E-7f);
    if (dX1 == 0.0) dX1 = NEARLY_VERTICAL;
    if (dX2 == 0.0) dX2 = NEARLY_VERTICAL;
    double m1 = dY1 / dX1, m2 = dY2 / dX2;
    double b1 = YA - XA * m1, b2 = YC - XC * m2;
    if (m1 == m2) return false;
    XI = (b2 - b1) / (m1 - m2);
    YI = XI * m1 + b1;
  }
  auto within = [](double v, double a, double b) {
    return v >= std::min(a, b) && v <= std::max(a, b);
  };
  return within(XI, XA, XB) && within(XI, XC, XD) && within(YI, YA, YB) && within(YI, YC, YD);
}

void AREACM(const io::Diagnostics& diagnostics, const FreePoints& free,
            records::CoordinateTable& coordinates, int16_t& NPER) {
  io::Units& units = diagnostics.units;
  const int32_t IDEBUG = diagnostics.IDEBUG, out = diagnostics.console;
  const float distance = free.distance;
  const int16_t* point_numbers = free.point_numbers.data();
  const int32_t NREM = int32_t(free.point_numbers.size());
  const records::PointTable& points = free.points;
  const int32_t capacity = coordinates.capacity();
  NPER = 0;
  if (IDEBUG > 0)
    units.write(IDEBUG, io::format_record("(A,I5)", {" AREACM -- NPLOC = ", int64_t(NREM)}));
  if (NREM <= 0 || capacity < 1) return;
  float* X = coordinates.x();
  float* Y = coordinates.y();
  // NPER is a 16-bit count; it must be able to hold the room + 1.
  const int32_t room = std::min<int32_t>(capacity, std::numeric_limits<int16_t>::max() - 1);
  const double D2 = double(distance) * double(distance);

  int16_t current = leftmost_point(point_numbers, NREM, points);
  Vertex vertex{points.at(current, 1), points.at(current, 2)};
  Vertex P1{vertex.x, vertex.y - BELOW_START};
  Vertex P2{vertex.x, vertex.y - 2 * BELOW_START};
  Vertex P3{vertex.x, vertex.y - 3 * BELOW_START};

  int32_t entries = 1;
  X[0] = float(vertex.x);
  Y[0] = float(vertex.y);
  report_entry(units, out, entries, X[0], Y[0]);

  double B = 180.0;  // bearing of the edge last walked; due south before the first
  double best_bearing = 180.0;
  double XI = 0.0, YI = 0.0;  // the last meeting point, shown in the debugging records
  for (;;) {
    double Tmin = 360.0;
    int16_t best = current;  // with no candidate, the perimeter repeats the vertex
    for (int32_t k = 0; k < NREM; ++k) {
      int16_t j = point_numbers[k];
      float xj = points.at(j, 1), yj = points.at(j, 2);
      if (xj == X[entries - 1] && yj == Y[entries - 1]) continue;
      double dX = double(xj) - vertex.x, dY = double(yj) - vertex.y;
      if (dX * dX + dY * dY > D2) continue;
      double A = bearing(dX, dY);
      double T = TURNAN(B, A);
      if (T > Tmin) continue;
      Vertex candidate{xj, yj};
      if (crosses_earlier_edge(P2, P1, vertex, candidate, XI, YI)) continue;
      bool cross = crosses_earlier_edge(P3, P2, vertex, candidate, XI, YI);
      if (IDEBUG > 0)
        units.write(IDEBUG, io::format_record("(2X,A1,4(2X,1PE15.7))",
                                              {cross ? "T" : "F", double(xj), double(yj), XI, YI}));
      if (cross) continue;
      // Ties go to the later candidate.
      best = j;
      Tmin = T;
      best_bearing = A;
    }
    B = best_bearing;
    P3 = P2;
    P2 = P1;
    P1 = vertex;

    ++entries;
    if (entries > room) {
      units.write(out, io::format_record("(A,I6)", {" AREACM -- MAXIMUM PERIMETER POINTS EXCEEDED:",
                                                    int64_t(room)}));
      NPER = int16_t(entries);
      return;
    }
    X[entries - 1] = points.at(best, 1);
    Y[entries - 1] = points.at(best, 2);
    report_entry(units, out, entries, X[entries - 1], Y[entries - 1]);
    NPER = int16_t(entries);
    if (X[entries - 1] == X[0] && Y[entries - 1] == Y[0]) return;
    current = best;
    vertex = Vertex{X[entries - 1], Y[entries - 1]};
  }
}

}  // namespace quorvex::homerange
