// Field observation records built column by column, and a unit table with a scratch folder, for
// tests that run the observation reader or a triangulation method on a small file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::triangulation::testing {

// One record: type, animal, station, time, bearing, month, day, year, station X and Y, and the
// optional receiver offset, kind letter and distance to the animal.
struct Record {
  char type = 'A';
  int animal = 1;
  int time = 1200;
  int bearing = 0;
  int month = 5, day = 12, year = 88;
  double x = 1000, y = 1000;
  int offset_bearing = 0, offset_distance = 0;
  char kind = ' ';
  int distance = 0;
};

inline std::string text(const Record& r) {
  char line[96];
  std::snprintf(line, sizeof line, "%c%3d %-6s%5d%4d%3d %2d %2d%4d%5d %c   %5d%11s%10.1f%10.1f",
                r.type, r.animal, "ST1", r.time, r.bearing, r.month, r.day, r.year,
                r.offset_bearing, r.offset_distance, r.kind, r.distance, "", r.x, r.y);
  return line;
}

class ObservationFile : public ::testing::Test {
 protected:
  static constexpr int32_t OBS = 8;

  // Writes the lines as the observation file and connects it to unit 8.
  void lines(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& record : records) text += record + "\n";
    folder.write("obs.dat", text);
    ASSERT_EQ(units.open(OBS, folder.path("obs.dat")), 0);
  }
  void records(const std::vector<Record>& list) {
    std::vector<std::string> texts;
    for (const Record& r : list) texts.push_back(text(r));
    lines(texts);
  }

  support::ScratchFolder folder;
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
};

}  // namespace quorvex::triangulation::testing
