// A unit table on a fresh folder, a result file on unit 10, the work tables and a graphics
// screen, for the tests of the home range routines; input() hands them to an estimator.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "command/context.hpp"
#include "homerange/estimator.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::homerange::testing {

constexpr int32_t ROWS = 2001;
constexpr int32_t SCREEN = 6;
constexpr int32_t RESULT = 10;

class HomeFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(units.open(RESULT, folder.path("result.txt")), 0); }

  // Closes the result file and returns what it holds.
  std::string result() {
    units.close(RESULT);
    return folder.read("result.txt");
  }

  // What the screen shows, without the line ends before its first text.
  std::string shown() const {
    const std::string& text = screen.text();
    return text.substr(std::min(text.size(), text.find_first_not_of('\n')));
  }

  void load(const std::vector<std::pair<float, float>>& xy) {
    for (std::size_t i = 0; i < xy.size(); ++i) {
      points.at(int32_t(i + 1), 1) = xy[i].first;
      points.at(int32_t(i + 1), 2) = xy[i].second;
    }
  }
  // The estimators' input: rows 1..count of the point table, the console for messages and the
  // debug unit IDEBUG (0: none).
  EstimatorInput input(int32_t count, float meters_per_unit, int32_t result_unit,
                       int32_t IDEBUG = 0) {
    return {.points = points,
            .count = count,
            .meters_per_unit = meters_per_unit,
            .result_unit = result_unit,
            .diagnostics = {units, IDEBUG, SCREEN},
            .context = context,
            .tables = tables,
            .screen = picture};
  }
  float value(int32_t row, int32_t v) const { return points.at(row, v); }
  float* x_column() { return coordinates.x(); }
  float* y_column() { return coordinates.y(); }

  support::ScratchFolder folder;
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
  command::NoCommandInterpreter no_shell;
  command::Context context{units, no_shell, {}};
  records::WorkTables tables{records::PointTable(ROWS), records::CoordinateTable(ROWS)};
  records::PointTable& points = tables.points;
  records::CoordinateTable& coordinates = tables.coordinates;
  screen::Screen picture;
};

// A comment record as the result file holds it: the text to column 79, "." in column 80.
inline std::string comment(const std::string& text) {
  std::string record = text;
  record.resize(79, ' ');
  return record + ".\n";
}

}  // namespace quorvex::homerange::testing
