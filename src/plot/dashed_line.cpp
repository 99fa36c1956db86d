#include "plot/dashed_line.hpp"

#include <algorithm>
#include <cmath>

namespace quorvex::plot {

namespace {
// Inches per unit of a pattern entry (entries are hundredths of an inch).
constexpr double INCHES_PER_UNIT = 0.01;

// An upper bound of the pen moves that a stroke of `length` inches is cut into: one a pattern
// entry, the pattern repeated along the stroke, and one more for the entry the stroke starts in.
double moves_for(double length, const PlotParameters& b) {
  const int32_t NP = std::min(b.NP, DASH_ENTRIES);
  double pattern = 0.0;
  for (int32_t k = 0; k < NP; ++k) pattern += double(b.P[std::size_t(k)]) * INCHES_PER_UNIT;
  if (!(pattern > 0.0)) return 1.0;
  // A stroke no longer than the pattern (most strokes of a track): the quotient is at most 1.
  if (length > 0.0 && length <= pattern) return double(NP) + 1.0;
  return std::ceil(length / pattern) * NP + 1.0;
}

}  // namespace

void DashedLine::counted_move(float X, float Y, int32_t IPEN) {
  ++moves_;
  ++plot_moves_;
  plotter_.PLTMOV(X, Y, IPEN);
  const int32_t NSYSCL = parameters_.values().NSYSCL;
  if (NSYSCL >= 1 && moves_ % NSYSCL == 0) plotter_.PLTDLY(-1);
}

void DashedLine::PLTDSH(float X, float Y, int32_t IPEN) {
  if (refused_) return;
  switch (IPEN) {
    case plotter::PEN_UP:
      F_ = 1.0f;
      K_ = 0;
      X0_ = X;
      Y0_ = Y;
      counted_move(X, Y, plotter::PEN_UP);
      return;
    case -plotter::PEN_UP:
      F_ = 1.0f;
      K_ = 0;
      X0_ = Y0_ = 0.0f;
      plotter_.PLTMOV(X, Y, -plotter::PEN_UP);
      return;
    case plotter::PEN_DOWN:
    case -plotter::PEN_DOWN:
      break;
    default:
      plotter_.PLTMOV(X, Y, IPEN);
      return;
  }

  // The lengths, the pattern step and the running point of a stroke are worked in 64 bits; a
  // running point becomes a REAL where it is handed to PLTMOV, and the fraction left over is
  // kept as a REAL.
  const double DX = double(X) - X0_, DY = double(Y) - Y0_;
  const double L2 = DX * DX + DY * DY;
  if (L2 <= 0.0) {
    if (IPEN == plotter::PEN_DOWN) {
      plotter_.PLTMOV(X, Y, plotter::PEN_DOWN);
    } else {
      plotter_.PLTMOV(X, Y, -plotter::PEN_UP);
      X0_ = Y0_ = 0.0f;
    }
    return;
  }
  const PlotParameters& b = parameters_.values();
  const double L = std::sqrt(L2);
  if (double(plot_moves_) + moves_for(L, b) > double(MOST_PEN_MOVES)) {
    refused_ = true;
    return;
  }
  // Entries past the 20 of the block are never used; every stored entry is above 0, so each
  // one moves the running point on along the stroke.
  const int32_t NP = std::min(b.NP, DASH_ENTRIES);
  const double UX = DX * INCHES_PER_UNIT / L, UY = DY * INCHES_PER_UNIT / L;
  double RX = X0_, RY = Y0_;
  double reached = 0.0;  // how far along the stroke the last pen move went, as REALs
  for (;;) {
    if (++K_ > NP) K_ = 1;
    const int32_t E = b.P[std::size_t(K_ - 1)];
    const bool whole_entry = F_ == 1.0f;
    RX = RX + E * double(F_) * UX;
    RY = RY + E * double(F_) * UY;
    const double D2 = (RX - X0_) * (RX - X0_) + (RY - Y0_) * (RY - Y0_);
    const int32_t pen = 3 - K_ % 2;  // odd entries down, even ones up
    if (D2 <= L2) {
      // A whole entry moves the pen on by its length, unless the stroke lies so far from the
      // origin that REAL coordinates are coarser than the dashes: those could not be placed
      // (and the loop might never end), so the rest of the stroke is drawn with this pen.
      const float rx = float(RX), ry = float(RY);
      const double now = std::hypot(double(rx) - X0_, double(ry) - Y0_);
      const bool too_coarse = whole_entry && now - reached < 0.5 * E * INCHES_PER_UNIT;
      reached = now;
      F_ = 1.0f;
      if (too_coarse) {
        counted_move(X, Y, pen);
        break;
      }
      counted_move(rx, ry, pen);
      continue;
    }
    // The entry reaches past the end of the stroke: what is left of it starts the next one.
    F_ = float((std::sqrt(D2) - L) * 100.0 / E);
    --K_;
    counted_move(X, Y, pen);
    break;
  }
  if (IPEN == -plotter::PEN_DOWN) {
    plotter_.PLTMOV(X, Y, -plotter::PEN_UP);
    X0_ = Y0_ = 0.0f;
  } else {
    X0_ = X;
    Y0_ = Y;
  }
}

}  // namespace quorvex::plot
