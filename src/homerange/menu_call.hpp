// What one call of the home range menu works with, handed to its pieces in one bundle.
#pragma once

#include <cstdint>
#include <string_view>

#include "command/context.hpp"
#include "homerange/menu.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"
#include "screen/screen.hpp"

namespace quorvex::homerange {

struct HomeCall {
  command::Context& context;
  int32_t location_unit;
  int32_t result_unit;
  records::WorkTables& tables;
  HomeRangeMenu& menu;
  records::SegmentReader& reader;
  screen::Screen& screen;

  io::Units& units() { return context.units; }
  void say(std::string_view record) { context.units.write(context.out, record); }
};

enum class Estimator { CONVEX, CONCAVE, ELLIPSE, HARMONIC };

// The menu screen with its settings and bold abbreviations.
void show_menu(HomeCall& call);

// Closes the result file that a run has written to (nothing when none has), reporting a failure
// of its writes; used at the end of every run, and by OUTPUT and RETURN after a run cut short.
void close_result_file(HomeCall& call);

// One estimator run: the checks, the header records of the result file, the locations, the
// points from the starting to the ending point, their center, the percentage nearest to it, the
// estimator and the closing of the result file. Sets `pause` so that the user reads the results.
void run_estimator(HomeCall& call, Estimator estimator, bool& pause);

}  // namespace quorvex::homerange
