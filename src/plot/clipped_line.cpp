#include "plot/clipped_line.hpp"

#include "io/edit.hpp"

namespace quorvex::plot {

namespace {
// How far outside the window a crossing may lie and still be taken (inches).
constexpr float TOLERANCE = 0.001f;

bool within(double value, double low, double high) {
  return value >= low && value <= high;
}
}  // namespace

bool ClippedLine::crossing(bool entering, float PX, float PY, float& EX, float& EY) {
  const PlotParameters& b = parameters_.values();
  const double low = -double(TOLERANCE);
  const double x_high = double(b.XMAX) + TOLERANCE, y_high = double(b.YMAX) + TOLERANCE;
  if (PX == LX_) {
    // A vertical segment crosses the bottom or the top edge.
    const float outer_y = entering ? LY_ : PY;
    EX = PX;
    EY = outer_y < 0.0f ? 0.0f : b.YMAX;
    return true;
  }
  M_ = float((double(PY) - LY_) / (double(PX) - LX_));
  C_ = float(double(PY) - double(PX) * M_);
  const float QX = entering ? LX_ : PX;
  const float QY = entering ? LY_ : PY;
  if (M_ != 0.0f) {
    if (QY <= 0.0f) {
      XI_ = float(-double(C_) / M_);
      if (within(XI_, low, x_high)) {
        EX = XI_;
        EY = 0.0f;
        return true;
      }
    } else if (QY >= b.YMAX) {
      XI_ = float((double(b.YMAX) - C_) / M_);
      if (within(XI_, low, x_high)) {
        EX = XI_;
        EY = b.YMAX;
        return true;
      }
    }
  }
  if (QX <= 0.0f) {
    if (within(C_, low, y_high)) {
      EX = 0.0f;
      EY = C_;
      return true;
    }
  } else if (QX >= b.XMAX) {
    YI_ = float(double(b.XMAX) * M_ + C_);
    if (within(YI_, low, y_high)) {
      EX = b.XMAX;
      EY = YI_;
      return true;
    }
  }
  return false;
}

void ClippedLine::clip_error(bool entering, float PX, float PY) {
  units_.write(io::SCREEN,
               io::format_record("(A,8F10.2)", {entering ? "  CLIP ERROR  " : "  CLIP ERROR 1  ",
                                                double(PX), double(PY), double(LX_), double(LY_),
                                                double(XI_), double(YI_), double(C_), double(M_)}));
  if (entering) {
    units_.write(io::SCREEN, "   LAST POINT WAS OUTSIDE, AND COULD NOT GET BACK IN");
  }
}

void ClippedLine::PLTCLP(const float* X, const float* Y, int32_t N, float XOFF, float YOFF) {
  const PlotParameters& b = parameters_.values();
  bool line_start = true;
  for (int32_t i = 0; i < N; ++i) {
    if (X[i] == b.SPLIT) {
      line_start = true;
      continue;
    }
    float PX = 0.0f, PY = 0.0f;
    parameters_.PLTXY(X[i], Y[i], PX, PY);
    PX = float(double(PX) + XOFF);
    PY = float(double(PY) + YOFF);
    const bool clipping = b.XMAX > 0.0f;
    const bool inside = PX >= 0.0f && PX <= b.XMAX && PY >= 0.0f && PY <= b.YMAX;

    if (line_start) {
      line_start = false;
      if (clipping && !inside) {
        outside_ = true;
      } else {
        outside_ = false;
        if (PX != LX_ || PY != LY_) {
          // Move there and put the pen down, which marks the point.
          dashes_.PLTDSH(PX, PY, devices::PEN_UP);
          dashes_.PLTDSH(PX, PY, devices::PEN_DOWN);
        }
      }
    } else if (!clipping || (inside && !outside_)) {
      dashes_.PLTDSH(PX, PY, devices::PEN_DOWN);
    } else if (inside) {
      outside_ = false;
      float EX = 0.0f, EY = 0.0f;
      if (crossing(true, PX, PY, EX, EY)) {
        dashes_.PLTDSH(EX, EY, devices::PEN_UP);
        dashes_.PLTDSH(PX, PY, devices::PEN_DOWN);
      } else {
        clip_error(true, PX, PY);
        dashes_.PLTDSH(PX, PY, devices::PEN_UP);
      }
    } else if (!outside_) {
      outside_ = true;
      float EX = 0.0f, EY = 0.0f;
      if (crossing(false, PX, PY, EX, EY)) {
        dashes_.PLTDSH(EX, EY, devices::PEN_DOWN);
      } else {
        clip_error(false, PX, PY);
        dashes_.PLTDSH(LX_, LY_, devices::PEN_UP);
      }
    }
    // A segment with both ends outside is never drawn, even when it crosses the window.
    LX_ = PX;
    LY_ = PY;
  }
}

}  // namespace quorvex::plot
