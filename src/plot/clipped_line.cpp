#include "plot/clipped_line.hpp"

#include "io/edit.hpp"

namespace quorvex::plot {

namespace {
// How far outside the window a crossing may lie and still be taken (inches).
constexpr double TOLERANCE = 0.001;

bool within(double value, double low, double high) {
  return value >= low && value <= high;
}
}  // namespace

bool ClippedLine::crossing(bool entering, double PX, double PY, float& EX, float& EY) {
  const PlotParameters& b = parameters_.values();
  const double low = -TOLERANCE;
  const double x_high = double(b.XMAX) + TOLERANCE, y_high = double(b.YMAX) + TOLERANCE;
  if (PX == LX_) {
    // A vertical segment crosses the bottom or the top edge.
    const double outer_y = entering ? double(LY_) : PY;
    EX = float(PX);
    EY = outer_y < 0.0 ? 0.0f : b.YMAX;
    return true;
  }
  M_ = float((PY - LY_) / (PX - LX_));
  C_ = float(PY - PX * M_);
  const double QX = entering ? double(LX_) : PX;
  const double QY = entering ? double(LY_) : PY;
  if (M_ != 0.0f) {
    if (QY <= 0.0) {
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
  if (QX <= 0.0) {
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

void ClippedLine::clip_error(bool entering, double PX, double PY) {
  units_.write(io::SCREEN,
               io::format_record("(A,8F10.2)", {entering ? "  CLIP ERROR  " : "  CLIP ERROR 1  ",
                                                PX, PY, double(LX_), double(LY_), double(XI_),
                                                double(YI_), double(C_), double(M_)}));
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
    // The point moved by the offsets is worked in 64 bits; it becomes a REAL where it is
    // handed to PLTDSH and where it is kept as the last point.
    float mapped_x = 0.0f, mapped_y = 0.0f;
    parameters_.PLTXY(X[i], Y[i], mapped_x, mapped_y);
    const double PX = double(mapped_x) + XOFF, PY = double(mapped_y) + YOFF;
    const float px = float(PX), py = float(PY);
    const bool clipping = b.XMAX > 0.0f;
    const bool inside = PX >= 0.0 && PX <= b.XMAX && PY >= 0.0 && PY <= b.YMAX;

    if (line_start) {
      line_start = false;
      if (clipping && !inside) {
        outside_ = true;
      } else {
        outside_ = false;
        if (PX != LX_ || PY != LY_) {
          // Move there and put the pen down, which marks the point.
          dashes_.PLTDSH(px, py, plotter::PEN_UP);
          dashes_.PLTDSH(px, py, plotter::PEN_DOWN);
        }
      }
    } else if (!clipping || (inside && !outside_)) {
      dashes_.PLTDSH(px, py, plotter::PEN_DOWN);
    } else if (inside) {
      outside_ = false;
      float EX = 0.0f, EY = 0.0f;
      if (crossing(true, PX, PY, EX, EY)) {
        dashes_.PLTDSH(EX, EY, plotter::PEN_UP);
        dashes_.PLTDSH(px, py, plotter::PEN_DOWN);
      } else {
        clip_error(true, PX, PY);
        dashes_.PLTDSH(px, py, plotter::PEN_UP);
      }
    } else if (!outside_) {
      outside_ = true;
      float EX = 0.0f, EY = 0.0f;
      if (crossing(false, PX, PY, EX, EY)) {
        dashes_.PLTDSH(EX, EY, plotter::PEN_DOWN);
      } else {
        clip_error(false, PX, PY);
        dashes_.PLTDSH(LX_, LY_, plotter::PEN_UP);
      }
    }
    // A segment with both ends outside is never drawn, even when it crosses the window.
    LX_ = px;
    LY_ = py;
  }
}

}  // namespace quorvex::plot
