// SETPRM with its keyword marking, on any parameter text (as typed at the plot menu or found in
// a comment record of a plot file), applied twice, each time listing the block. What must hold:
// every dash entry in use stays above 0 (a dash of no length would stall the pen), and a point
// maps to plotter inches while SCALE is not 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "io/console.hpp"
#include "io/units.hpp"
#include "plot/parameter_block.hpp"
#include "plotter/plotter.hpp"
#include "session_harness.hpp"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  io::ScriptedInput keyboard("");
  io::CapturedOutput screen;
  io::Console console(keyboard, screen);
  io::Units units(console);
  plotter::Plotter plotter(units);
  plot::ParameterBlock block(units, plotter);

  const std::size_t half = text.size() / 2;
  block.SETPRM(text.substr(0, half), io::SCREEN);
  block.SETPRM(text.substr(half), io::SCREEN);
  const plot::PlotParameters& b = block.values();
  for (std::size_t k = 0; k < plot::DASH_ENTRIES; ++k) {
    if (b.P[k] <= 0) fuzz::violated("a dash entry of no length was stored");
  }
  if (b.SCALE != 0) {
    float PX = 0, PY = 0;
    block.PLTXY(1000.0f, -1000.0f, PX, PY);
    block.PLTXY(b.SPLIT, 0.0f, PX, PY);
  }

  std::string work(text.substr(0, 80));
  plot::MRKKEY(work, "SCALE ", 6);
  plot::MRKKEY(work, "P1 ", 3);
  if (work.size() != std::min<std::size_t>(text.size(), 80)) {
    fuzz::violated("MRKKEY changed the length of the text");
  }
  return 0;
}
