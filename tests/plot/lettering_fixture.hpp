// Lettering drawn through the real plotter into a plot file (LineTest's "other HP-GL" plotter:
// plotter units are inches times 1016 truncated).
#pragma once

#include "line_fixture.hpp"
#include "plot/text.hpp"

namespace quorvex::plot {

class LetteringTest : public LineTest {
 protected:
  Lettering lettering{units, block, plotter};
};

}  // namespace quorvex::plot
