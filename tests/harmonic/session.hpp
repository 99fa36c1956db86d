// A harmonic-mean run driven in-process: a keyboard of typed lines, the console captured, a
// result file on unit 10 in a fresh folder, the point table and the graphics screen.
//
//   Session session("\n10\nd\n50\n80\n95\n\n\n\n");
//   session.load({{0, 0}, {100, 40}});
//   HARMON(session.context, session.screen, session.points, 2, 1.0f, RESULT);
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "command/context.hpp"
#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::harmonic::testing {

constexpr int32_t RESULT = 10;

struct Session {
  explicit Session(std::string typed) : keyboard(std::move(typed)) {
    EXPECT_EQ(units.open(RESULT, folder.path("result.txt")), 0);
  }

  // Closes the result file and returns what it holds.
  std::string result() {
    units.close(RESULT);
    return folder.read("result.txt");
  }
  const std::string& shown() const { return console_text.text(); }

  // Rows 1, 2, ... of the point table get these X and Y.
  void load(const std::vector<std::pair<float, float>>& xy) {
    for (std::size_t i = 0; i < xy.size(); ++i) {
      points.at(int32_t(i + 1), 1) = xy[i].first;
      points.at(int32_t(i + 1), 2) = xy[i].second;
    }
  }

  support::ScratchFolder folder;
  io::ScriptedInput keyboard;
  io::CapturedOutput console_text;
  io::Console console{keyboard, console_text};
  io::Units units{console};
  command::NoCommandInterpreter no_shell;
  command::Context context{units, no_shell, {}};
  screen::Screen screen;
  records::PointTable points;
};

// A comment record as the result file holds it: the text to column 79, "." in column 80.
inline std::string comment(const std::string& text) {
  std::string record = text;
  record.resize(79, ' ');
  return record + ".\n";
}

// How many times `part` stands in `text`.
inline int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++found;
  return found;
}

}  // namespace quorvex::harmonic::testing
