#include "plot/dashed_line.hpp"

#include <algorithm>
#include <cmath>

namespace quorvex::plot {

namespace {
// Inches per unit of a pattern entry (entries are hundredths of an inch).
constexpr float INCHES_PER_UNIT = 0.01f;
}  // namespace

void DashedLine::counted_move(float X, float Y, int32_t IPEN) {
  ++moves_;
  plotter_.PLTMOV(X, Y, IPEN);
  const int32_t NSYSCL = parameters_.values().NSYSCL;
  if (NSYSCL >= 1 && moves_ % NSYSCL == 0) plotter_.PLTDLY(-1);
}

void DashedLine::PLTDSH(float X, float Y, int32_t IPEN) {
  switch (IPEN) {
    case devices::PEN_UP:
      F_ = 1.0f;
      K_ = 0;
      X0_ = X;
      Y0_ = Y;
      counted_move(X, Y, devices::PEN_UP);
      return;
    case -devices::PEN_UP:
      F_ = 1.0f;
      K_ = 0;
      X0_ = Y0_ = 0.0f;
      plotter_.PLTMOV(X, Y, -devices::PEN_UP);
      return;
    case devices::PEN_DOWN:
    case -devices::PEN_DOWN:
      break;
    default:
      plotter_.PLTMOV(X, Y, IPEN);
      return;
  }

  // The lengths and points of a stroke are REALs, each worked out in 64 bits and then stored.
  const float DX = float(double(X) - X0_), DY = float(double(Y) - Y0_);
  const float L2 = float(double(DX) * DX + double(DY) * DY);
  if (L2 <= 0.0f) {
    if (IPEN == devices::PEN_DOWN) {
      plotter_.PLTMOV(X, Y, devices::PEN_DOWN);
    } else {
      plotter_.PLTMOV(X, Y, -devices::PEN_UP);
      X0_ = Y0_ = 0.0f;
    }
    return;
  }
  const PlotParameters& b = parameters_.values();
  // Entries past the 20 of the block are never used; every stored entry is above 0, so each
  // one moves the running point on along the stroke.
  const int32_t NP = std::min(b.NP, DASH_ENTRIES);
  const float L = float(std::sqrt(double(L2)));
  const float UX = float(double(DX) * INCHES_PER_UNIT / L);
  const float UY = float(double(DY) * INCHES_PER_UNIT / L);
  float RX = X0_, RY = Y0_;
  double reached = 0.0;  // how far along the stroke the running point is
  for (;;) {
    if (++K_ > NP) K_ = 1;
    const int32_t E = b.P[std::size_t(K_ - 1)];
    // A whole entry (F = 1) moves the running point on by its length, unless the point is so
    // far from the origin that its REAL coordinates are coarser than the dashes.
    const bool whole_entry = F_ == 1.0f;
    RX = float(RX + double(E) * F_ * UX);
    RY = float(RY + double(E) * F_ * UY);
    const float D2 =
        float((double(RX) - X0_) * (double(RX) - X0_) + (double(RY) - Y0_) * (double(RY) - Y0_));
    const double now = std::sqrt(double(D2));
    const bool too_coarse = whole_entry && now - reached < 0.5 * E * INCHES_PER_UNIT;
    reached = now;
    const int32_t pen = 3 - K_ % 2;  // odd entries down, even ones up
    if (D2 <= L2 && too_coarse) {
      // The dashes could not be placed (and the loop might never end): the rest of the stroke
      // is drawn with this entry's pen.
      F_ = 1.0f;
      counted_move(X, Y, pen);
      break;
    }
    if (D2 <= L2) {
      F_ = 1.0f;
      counted_move(RX, RY, pen);
      continue;
    }
    // The entry reaches past the end of the stroke: what is left of it starts the next one.
    F_ = float((std::sqrt(double(D2)) - L) * 100.0 / E);
    --K_;
    counted_move(X, Y, pen);
    break;
  }
  if (IPEN == -devices::PEN_DOWN) {
    plotter_.PLTMOV(X, Y, -devices::PEN_UP);
    X0_ = Y0_ = 0.0f;
  } else {
    X0_ = X;
    Y0_ = Y;
  }
}

}  // namespace quorvex::plot
