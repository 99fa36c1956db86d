#include "plot/axis.hpp"

#include <cmath>
#include <string>

#include "command/words.hpp"
#include "io/edit.hpp"

namespace quorvex::plot {
namespace {

// The first multiple of INTERVAL not below LOW. The quotient is truncated toward zero, and the
// sum with +0 turns a -0 (a quotient between -1 and 0) into 0, so that tick is labelled "0".
double first_tick(double LOW, double INTERVAL) {
  double T = std::trunc(LOW / INTERVAL) * INTERVAL + 0.0;
  if (T < LOW) T = T + INTERVAL;
  return T;
}

}  // namespace

std::string tick_label(double T) {
  // The number in an 80-character label, so that NXTWRD keeps all ten columns.
  std::string line = io::format_fixed(T, 10, 0);
  line.resize(80, ' ');
  std::string word;
  int16_t length = 0;
  command::NXTWRD(line, word, 80, length);
  // The last character of the number is its decimal point.
  const auto last = word.find_last_not_of(' ');
  if (last != std::string::npos) word[last] = ' ';
  return word;
}

bool AXPLOT(const command::Diagnostics& diagnostics, plotter::Plotter& plotter,
            Lettering& lettering, const AxisRequest& request) {
  const int32_t IDEBUG = diagnostics.IDEBUG;
  const float OX = request.OX, OY = request.OY, SCALE = request.SCALE;
  const float XMAX = request.XMAX, YMAX = request.YMAX, INTERVAL = request.INTERVAL;
  const int32_t DELAY = request.DELAY;
  bool refused = false;
  diagnostics.debug(" (AXPLOT) -- BEGIN");
  const double M = AXIS_END_MARGIN * SCALE;
  plotter.PLTDLY(DELAY);

  diagnostics.debug(" (AXPLOT) -- CALL PLTTXT");
  lettering.PLTTXT(IDEBUG, {.X = float(XMAX / 2.0),
                            .Y = float(YMAX - AXIS_TEXT_HEIGHT),
                            .H = float(AXIS_TEXT_HEIGHT),
                            .TEXT = request.TITLE,
                            .NT = 80});

  diagnostics.debug(" (AXPLOT) -- DRAW AXIS");
  plotter.PLTMOV(0.0f, YMAX, plotter::PEN_UP);
  plotter.PLTMOV(0.0f, 0.0f, plotter::PEN_DOWN);
  plotter.PLTMOV(XMAX, 0.0f, plotter::PEN_DOWN);

  // An interval of 0 or less would never reach the end of an axis.
  if (INTERVAL > 0.0f) {
    for (int axis = 0; axis < 2; ++axis) {
      const bool along_x = axis == 0;
      const double low = along_x ? OX : OY;
      const double high = low + double(along_x ? XMAX : YMAX) * SCALE;
      // A window or an interval typed wrong by a few digits would ask for millions of ticks:
      // seconds of work and gigabytes for the plotter, for labels drawn over one another.
      // Such an axis keeps its edge and gets no ticks, and the console says why.
      const double first = first_tick(low, INTERVAL);
      const double ticks = (high - first) / INTERVAL;
      if (ticks > double(MOST_TICKS)) {
        diagnostics.say(std::string(" (AXPLOT) -- MORE THAN ") + std::to_string(MOST_TICKS) +
                        " TICKS ON THE " + (along_x ? "X" : "Y") + " AXIS: NONE ARE DRAWN.");
        diagnostics.say(" (AXPLOT) -- CHECK XMAX, YMAX, SCALE AND INTERVAL.");
        refused = true;
        continue;
      }
      for (double T = first; T + M <= high; T = T + INTERVAL) {
        const std::string label = tick_label(T);
        plotter.PLTDLY(DELAY);
        const float P = float((T - low) / SCALE);
        const float tick = float(-AXIS_TICK_LENGTH), offset = float(-AXIS_LABEL_OFFSET);
        const float height = float(AXIS_TEXT_HEIGHT);
        if (along_x) {
          plotter.PLTMOV(P, 0.0f, plotter::PEN_UP);
          plotter.PLTMOV(P, tick, plotter::PEN_DOWN);
          lettering.PLTTXT(IDEBUG, {.X = P, .Y = offset, .H = height, .TEXT = label, .NT = 80});
        } else {
          plotter.PLTMOV(0.0f, P, plotter::PEN_UP);
          plotter.PLTMOV(tick, P, plotter::PEN_DOWN);
          lettering.PLTTXT(
              IDEBUG, {.X = offset, .Y = P, .H = height, .ANGLE = 90.0f, .TEXT = label, .NT = 80});
        }
        // An interval too small to move T on (far from zero) would never end the axis either.
        if (T + INTERVAL <= T) break;
      }
    }
  }
  plotter.PLTDLY(DELAY);
  return refused;
}

}  // namespace quorvex::plot
