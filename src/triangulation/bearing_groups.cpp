/*
 * Walks the selected observations in file order and cuts the bearings into groups, telling a
 * GroupSink when a bearing joins, when a group ends and when a direct location comes. The walk
 * itself keeps just the animal, the type and the reference minute; storing the bearings is left to
 * the sink.
 */
#include "triangulation/bearing_groups.hpp"

#include <cstdlib>

#include "triangulation/diagnostics.hpp"
#include "triangulation/observation_reader.hpp"

namespace quorvex::triangulation {

namespace {
constexpr int32_t NO_REFERENCE = -999;
}  // namespace

void group_bearings(const io::Diagnostics& diagnostics, const ObservationRun& run, GroupSink& sink,
                    GroupWalk& walk) {
  const int32_t maximum_minutes = run.maximum_minutes;
  const bool from_previous = run.grouping == Grouping::previous;
  walk = GroupWalk{};
  SelectionFlags flags;
  SelectedObservation observation;
  bool open = false;  // the open group holds a bearing
  int16_t ANIMAL = 0;
  char TYPE = ' ';
  int64_t RT = NO_REFERENCE;  // the minute count new bearings are measured from

  for (;;) {
    GETOBS(diagnostics, run, 'L', observation, flags, walk.reader);
    if (flags.end_of_selection || flags.input_error) {
      walk.input_error = flags.input_error;
      // An input error closes the group as well, so bearings collected before it still count.
      sink.close();
      return;
    }
    ++walk.NOBS;

    if (observation.KIND == 'L') {
      sink.close();
      open = false;
      if (!sink.direct(observation)) {
        walk.full = true;
        return;
      }
      // Against -999, a bearing at minute 600 is 1599 minutes away; with a maximum of 30 it starts
      // a group and sets RT to 600.
      RT = NO_REFERENCE;
      ANIMAL = observation.ANIMAL;
      TYPE = observation.TYPE;
      continue;
    }

    bool new_group = false;
    // `open` guards the comparison, as after a direct location ANIMAL and TYPE belong to no group.
    if (open && (observation.ANIMAL != ANIMAL || observation.TYPE != TYPE)) {
      debug_line(diagnostics, " TRIAN2 -- REJECT FOR AN/TYP:",
                 {observation.ANIMAL, observation.TYPE, ANIMAL, TYPE});
      new_group = true;
    } else if (std::llabs(int64_t(observation.minutes) - RT) > maximum_minutes) {
      debug_line(diagnostics, " TRIAN2 -- CHANGE FOR TIME DIFF:",
                 {observation.minutes, int32_t(RT), maximum_minutes});
      new_group = true;
    }
    if (new_group) {
      sink.close();
      open = false;
      RT = observation.minutes;
    }
    ANIMAL = observation.ANIMAL;
    TYPE = observation.TYPE;
    if (!sink.add(observation)) {
      walk.full = true;
      return;
    }
    open = true;
    // With a maximum of 20 and bearings at 100, 115 and 130, the third is 15 from the previous one
    // and stays; measured from the first it is 30 away and starts a new group.
    if (from_previous) RT = observation.minutes;
  }
}

}  // namespace quorvex::triangulation
