#include "harmonic/grid_questions.hpp"

#include <cmath>
#include <string>

#include "command/parameter_value.hpp"
#include "command/screen.hpp"
#include "command/words.hpp"
#include "harmonic/dialogue.hpp"
#include "io/edit.hpp"

namespace quorvex::harmonic {

namespace {

using command::bold;

bool holds(const std::string& answer, char letter) {
  return answer.find(letter) != std::string::npos;
}

// The number in a typed distance (PARM on "DIST=" and the answer), 0 when there is none. A
// quoted answer would come back as four packed characters, not a distance, so it is none too;
// so is a value too long to be a number at all.
float typed_distance(io::Units& units, const std::string& answer) {
  const std::size_t first = answer.find_first_not_of(' ');
  if (first != std::string::npos && answer[first] == '\'') return 0.0f;
  const float value = command::parm_value(units, "DIST", answer, 0.0f);
  return std::isnan(value) ? 0.0f : value;
}

// The number of divisions, read from the first four columns of the answer.
bool ask_divisions(io::Units& units, int32_t in, int32_t out, Grid& grid) {
  for (;;) {
    units.write(out, "  Enter the number of grid divisions to be used in calculation (" +
                         bold(" 5 to 30 ") + ")");
    std::string answer;
    if (!read_answer(units, in, answer)) return false;
    int64_t divisions = 0;
    if (io::read_integer_field(answer.substr(0, 4), divisions) == 0 &&
        divisions >= FEWEST_DIVISIONS && divisions <= MOST_DIVISIONS) {
      grid.NDIV = int16_t(divisions);
      grid.DX = float(double(grid.L) / double(grid.NDIV));
      grid.DY = grid.DX;
      return true;
    }
    units.write(out, free_format(" " + bold("Too few or too many divisions.  Try again")));
  }
}

// The length of a cell side; the number of divisions is the whole number nearest to L over it.
// The bounds and the quotient are worked in 64 bits: L = 0.95 over a typed 0.1 is 9.4999997,
// 9 divisions, though the decimals make it look like 9.5.
bool ask_cell_length(io::Units& units, int32_t in, int32_t out, Grid& grid) {
  const double L = grid.L;
  const double smallest = L / 30.0, largest = L / 5.0;
  for (;;) {
    units.write(out, free_format(" Enter the " + bold("length") + " of a grid cell side. "));
    units.write(out, free_format(" the study area will be divided into cells of this dimension"));
    std::string answer;
    if (!read_answer(units, in, answer)) return false;
    const float length = typed_distance(units, answer);
    if (length < smallest) {
      units.write(out, free_format(" " + bold("Grid cell too small.  Try again")));
    } else if (length > largest) {
      units.write(out, free_format(" " + bold("Grid cell too large.  Try again")));
    } else {
      grid.DX = length;
      grid.DY = length;
      grid.NDIV = int16_t(std::lround(L / double(length)));
      return true;
    }
  }
}

}  // namespace

bool ask_grid_size(io::Units& units, int32_t in, int32_t out, Grid& grid) {
  units.write(out, free_format(" Specify the" + bold(" N") + "umber of grids to divide" +
                               " the study area (default)"));
  units.write(out, free_format(" or the" + bold(" S") + "ize of each grid division. "));
  units.write(out, free_format(" Enter " + bold(" N") + "  or " + bold(" S") + "  "));
  std::string answer;
  if (!read_answer(units, in, answer)) return false;
  command::UPCASE(answer, 80);
  if (!holds(answer, 'S')) return ask_divisions(units, in, out, grid);
  return ask_cell_length(units, in, out, grid);
}

bool ask_minimum_distance(io::Units& units, int32_t in, int32_t out, Grid& grid) {
  units.write(out, free_format(bold(" S") + "pecify the minimum distance allowed from" +
                               " any location to a grid"));
  units.write(out, free_format(" intersection or use the " + bold(" D") + "efault of 1/25 of" +
                               " 2 times the range length"));
  units.write(out, free_format(" Enter " + bold(" S") + "  or " + bold(" D") + "  "));
  std::string answer;
  if (!read_answer(units, in, answer)) return false;
  command::UPCASE(answer, 80);
  const float default_distance = float(double(grid.L) / 25.0);
  if (!holds(answer, 'S')) {
    grid.MD = default_distance;
    return true;
  }
  units.write(out, "  Enter the minimum distance allowed from any location to a grid intersection");
  float distance = 0.0f;
  if (read_answer(units, in, answer)) distance = typed_distance(units, answer);
  // A distance of 0 or below would let a location on an intersection add 1/0 to the sum.
  if (!(distance > 0.0f) || !std::isfinite(distance)) {
    units.write(out, "");
    units.write(out, " -- NO DISTANCE GIVEN. 1/25 of 2 times the range length will be used ");
    distance = default_distance;
  }
  grid.MD = distance;
  return true;
}

}  // namespace quorvex::harmonic
