#include "harmonic/contours.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "command/screen.hpp"
#include "command/words.hpp"
#include "harmonic/dialogue.hpp"
#include "harmonic/sub_areas.hpp"
#include "io/edit.hpp"

namespace quorvex::harmonic {

namespace {

using command::bold;

constexpr int16_t COLOR = 1;
constexpr std::string_view QUESTIONS[CONTOURS] = {
    " Enter first activity contour (I suggest 50)",
    " Enter second activity contour (I suggest 80)",
    " Enter third activity contour (I suggest 95)",
};

// The corners of a cell, numbered 1 to 4 counter-clockwise from the lower left: corner m is the
// intersection (I + IM[m], J + JM[m]). Vertex 0 is the cell centre.
constexpr int32_t IM[5] = {0, 0, 1, 1, 0};
constexpr int32_t JM[5] = {0, 0, 0, 1, 1};

// The CONREC case table, indexed by 9 s(m1) + 3 s(m2) + s(m3) with s = 0 below the level, 1 on
// it, 2 above it. 0: the triangle gives no segment. 1 to 3: a side of the triangle (m1-m2,
// m2-m3, m3-m1). 4 to 6: a vertex (m1, m2, m3) and the crossing on the side opposite it. 7 to
// 9: the crossings on two sides (m1-m2 and m2-m3, m2-m3 and m3-m1, m3-m1 and m1-m2).
constexpr int32_t CASES[27] = {0, 0, 8, 0, 2, 5, 7, 6, 9, 0, 3, 4, 1, 3,
                               1, 4, 3, 0, 9, 6, 7, 5, 2, 0, 8, 0, 0};
constexpr std::string_view CASE_LABELS[10] = {
    "",         "m1-m2",    "m2-m3",       "m3-m1",       "m1-m2&m3",
    "m2-m3&m1", "m3-m1&m2", "m1&m2-m2&m3", "m2&m3-m3&m1", "m3&m1-m1&m2",
};

int16_t pixel_coordinate(double value) {
  if (!(value >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return int16_t(value);
}

std::string number(double value) {
  return io::format_exponent(value, 15, 6, 1);
}

// The vertices of one triangle test: values above the level (h), coordinates (xh, yh), REALs.
struct Vertices {
  float h[5], xh[5], yh[5];

  Point vertex(int32_t m) const { return {xh[m], yh[m]}; }
  // Where the level crosses side p-q, worked in 64 bits from the REAL vertex values.
  Point crossing(int32_t p, int32_t q) const {
    const double hp = h[p], hq = h[q];
    return {float((hq * xh[p] - hp * xh[q]) / (hq - hp)),
            float((hq * yh[p] - hp * yh[q]) / (hq - hp))};
  }
};

int32_t sign_code(float h) {
  return h > 0.0f ? 2 : (h == 0.0f ? 1 : 0);
}

// The segment of case `c` (1 to 9) in the triangle m1, m2, m3.
void case_segment(const Vertices& v, int32_t c, int32_t m1, int32_t m2, int32_t m3, Point& from,
                  Point& to) {
  switch (c) {
    case 1:
      from = v.vertex(m1), to = v.vertex(m2);
      break;
    case 2:
      from = v.vertex(m2), to = v.vertex(m3);
      break;
    case 3:
      from = v.vertex(m3), to = v.vertex(m1);
      break;
    case 4:
      from = v.vertex(m1), to = v.crossing(m2, m3);
      break;
    case 5:
      from = v.vertex(m2), to = v.crossing(m3, m1);
      break;
    case 6:
      from = v.vertex(m3), to = v.crossing(m1, m2);
      break;
    case 7:
      from = v.crossing(m1, m2), to = v.crossing(m2, m3);
      break;
    case 8:
      from = v.crossing(m2, m3), to = v.crossing(m3, m1);
      break;
    default:
      from = v.crossing(m3, m1), to = v.crossing(m1, m2);
      break;
  }
}

void draw_line(screen::Screen& screen, const Grid& grid, Point from, Point to) {
  const screen::Pixel a = grid_pixel(grid, from.X, from.Y);
  const screen::Pixel b = grid_pixel(grid, to.X, to.Y);
  screen.PIXLIN(a.column, a.row, b.column, b.row, COLOR);
}

// The locations as single pixels, then the grid lines.
void draw_locations_and_grid(screen::Screen& screen, const Grid& grid,
                             const records::PointTable& points, int32_t N) {
  for (int32_t k = 1; k <= N; ++k) {
    const screen::Pixel p = grid_pixel(grid, points.at(k, 1), points.at(k, 2));
    if (p.column >= 0 && p.column < screen::SCREEN_COLUMNS && p.row >= screen::FIRST_DRAWN_ROW &&
        p.row < screen::SCREEN_ROWS) {
      screen.PIXSET(p.column, p.row, COLOR);
    }
  }
  const std::size_t last = std::size_t(grid.NDIV);
  for (std::size_t I = 0; I <= last; ++I)
    draw_line(screen, grid, {grid.GX[0], grid.GY[I]}, {grid.GX[last], grid.GY[I]});
  for (std::size_t I = 0; I <= last; ++I)
    draw_line(screen, grid, {grid.GX[I], grid.GY[0]}, {grid.GX[I], grid.GY[last]});
}

// Asks one percentage, read from the first four columns of the answer, until it is a number
// from 0 to 100. Returns false when the keyboard ends.
bool ask_percentage(io::Units& units, int32_t in, int32_t out, std::string_view question,
                    float& C) {
  for (;;) {
    units.write(out, question);
    std::string answer;
    if (!read_answer(units, in, answer)) return false;
    float real = 0.0f;
    double typed = 0.0;
    if (io::read_real_field(answer.substr(0, 4), 0, real, typed) == 0 && real >= 0.0f &&
        real <= 100.0f) {
      C = real;
      return true;
    }
    units.write(out, free_format(" Contour too small or too large.  Try again."));
  }
}

}  // namespace

float contour_level(const records::PointTable& points, int32_t N, float C) {
  auto V = [&points](int32_t i) { return double(points.at(i, 3)); };
  // P, K and the two values are worked in 64 bits; LININT takes them as REALs.
  const double P = double(C) / 100.0 * double(N);
  const int32_t K = int32_t(P);
  const double VL = P >= 1.0 ? V(K) : V(1) - (V(2) - V(1));
  const double VU = K == N ? V(N) + (V(N) - V(N - 1)) : V(K + 1);
  return LININT(float(P), float(K), float(K + 1), float(VL), float(VU));
}

screen::Pixel grid_pixel(const Grid& grid, float X, float Y) {
  const double column = std::trunc((double(X) - double(grid.XLO)) * double(grid.SX));
  const double row = 199.0 - std::trunc((double(Y) - double(grid.YLO)) * double(grid.SY));
  return {pixel_coordinate(column), pixel_coordinate(row)};
}

void find_segments(io::Units& units, int32_t out, bool debugging, screen::Screen& screen,
                   const Grid& grid, const std::array<float, CONTOURS>& Z,
                   std::array<SegmentList, CONTOURS>& lists) {
  const auto& H = grid.H;
  for (int32_t J = grid.NDIV - 1; J >= 0; --J) {
    for (int32_t I = 0; I < grid.NDIV; ++I) {
      const std::size_t i = std::size_t(I), j = std::size_t(J);
      const float corners[4] = {H[i][j], H[i][j + 1], H[i + 1][j], H[i + 1][j + 1]};
      const float DMIN = *std::min_element(corners, corners + 4);
      const float DMAX = *std::max_element(corners, corners + 4);
      if (debugging) {
        units.write(
            out,
            free_format("CONTUR -- CELL" + io::format_integer(I, 4) + io::format_integer(J, 4) +
                        " H" + number(H[i][j]) + number(H[i + 1][j]) + number(H[i + 1][j + 1]) +
                        number(H[i][j + 1]) + " X" + number(grid.GX[i]) + number(grid.GX[i + 1]) +
                        " Y" + number(grid.GY[j]) + number(grid.GY[j + 1])));
      }
      for (int32_t k = 0; k < CONTOURS; ++k) {
        const float level = Z[std::size_t(k)];
        if (!(DMIN <= level && level <= DMAX)) continue;
        Vertices v{};
        for (int32_t m = 4; m >= 1; --m) {
          const std::size_t corner_i = std::size_t(I + IM[m]), corner_j = std::size_t(J + JM[m]);
          v.h[m] = float(double(H[corner_i][corner_j]) - double(level));
          v.xh[m] = grid.GX[corner_i];
          v.yh[m] = grid.GY[corner_j];
        }
        v.h[0] = float((double(v.h[1]) + double(v.h[2]) + double(v.h[3]) + double(v.h[4])) / 4.0);
        v.xh[0] = float((double(grid.GX[i]) + double(grid.GX[i + 1])) / 2.0);
        v.yh[0] = float((double(grid.GY[j]) + double(grid.GY[j + 1])) / 2.0);
        if (debugging) {
          units.write(out,
                      free_format("CONTUR -- LEVEL" + io::format_integer(k, 2) + number(level)));
          for (int32_t m = 0; m <= 4; ++m) {
            units.write(out, free_format("CONTUR -- VERTEX" + io::format_integer(m, 2) +
                                         number(v.h[m]) + number(v.xh[m]) + number(v.yh[m])));
          }
        }
        int32_t s[5];
        for (int32_t m = 0; m <= 4; ++m) s[m] = sign_code(v.h[m]);
        for (int32_t m = 1; m <= 4; ++m) {
          const int32_t m1 = m, m2 = 0, m3 = m == 4 ? 1 : m + 1;
          const int32_t c = CASES[9 * s[m1] + 3 * s[m2] + s[m3]];
          if (c == 0) continue;
          Point from, to;
          case_segment(v, c, m1, m2, m3, from, to);
          draw_line(screen, grid, from, to);
          lists[std::size_t(k)].add(from, to);
          if (debugging) {
            units.write(out,
                        free_format("CONTUR -- SEGMENT " + std::string(CASE_LABELS[c]) +
                                    number(from.X) + number(from.Y) + number(to.X) + number(to.Y)));
          }
        }
      }
    }
  }
}

void CONTUR(command::Context& context, screen::Screen& screen, const Grid& grid,
            const records::PointTable& points, int32_t N, int32_t result_unit,
            float meters_per_unit) {
  io::Units& units = context.units;
  const int32_t in = context.in, out = context.out;
  const screen::TextModeOnReturn text_mode(screen);
  units.write(out, "");
  units.write(out, " You will be prompted for percentage activity contours for home range areas");
  for (;;) {
    std::array<float, CONTOURS> C{}, Z{};
    for (int32_t k = 0; k < CONTOURS; ++k) {
      if (!ask_percentage(units, in, out, QUESTIONS[k], C[std::size_t(k)])) return;
    }
    for (std::size_t k = 0; k < CONTOURS; ++k) {
      Z[k] = contour_level(points, N, C[k]);
      units.write(out,
                  " percent = " + io::format_fixed(C[k], 4, 0) +
                      " Harmonic-mean at this percent contour = " + io::format_fixed(Z[k], 12, 4));
    }
    std::string answer;
    units.write(out, " " + bold(command::HIT_ENTER));
    if (!read_answer(units, in, answer)) return;

    screen.GRAFON();
    draw_locations_and_grid(screen, grid, points, N);
    std::array<SegmentList, CONTOURS> lists;
    find_segments(units, out, command::detailed_debugging(context.IDEBUG), screen, grid, Z, lists);
    // The prompt stands on the top text line, over the picture.
    units.write(out, " \x1b[1;1f " + bold(command::HIT_ENTER));
    if (!read_answer(units, in, answer)) return;
    screen.GRAFOF();

    for (std::size_t k = 0; k < CONTOURS; ++k) {
      report_contour(units, out, result_unit, C[k], lists[k], meters_per_unit);
    }
    units.write(out, free_format("Do you want to specify other contours? (" + bold("y/N") + ")"));
    if (!read_answer(units, in, answer)) return;
    command::UPCASE(answer, 80);
    if (answer.find('Y') == std::string::npos) return;
  }
}

}  // namespace quorvex::harmonic
