// EstimatorInput: what the home range menu hands every estimator (HOME, CONCAV, ELLIPS and the
// harmonic mean): the locations, the center, the meters per unit, the result file and where the
// messages go, with what one estimator or another needs of the run besides. Every estimator is
// one routine taking it, so a new one is a routine and one line in the menu's run.
#pragma once

#include <cstdint>

#include "command/context.hpp"
#include "command/diagnostics.hpp"
#include "records/point_table.hpp"
#include "screen/screen.hpp"

namespace quorvex::homerange {

struct EstimatorInput {
  // The locations: rows 1..count of the point table, X and Y in values 1 and 2. An estimator may
  // use the other values of a row as scratch and may reorder the rows.
  records::PointTable& points;
  int32_t count = 0;
  // The center of the points the run selected (by the menu's method), found before the
  // percentage nearest to it was kept.
  float XC = 0.0f;
  float YC = 0.0f;
  float meters_per_unit = 1.0f;
  // The result file, connected by the menu; a unit that is not connected (0) gets no records.
  int32_t result_unit = 0;
  // The unit table, the debug unit and the console of the estimator's messages.
  command::Diagnostics diagnostics;
  // What some estimators need of the run: the context for the keyboard their questions are read
  // from and the run's threads (CONCAV, the harmonic mean, which also takes its messages' units
  // from it), the coordinate table and point-number list of the work tables (HOME, CONCAV), and
  // the graphics screen the harmonic-mean contours are drawn on.
  command::Context& context;
  records::WorkTables& tables;
  screen::Screen& screen;
};

}  // namespace quorvex::homerange
