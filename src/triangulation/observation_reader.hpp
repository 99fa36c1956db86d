// GETOBS: the next field observation record that passes the menu's selection of types, animals,
// dates and times of day, with its date values, its station moved by the receiver offset, and
// direct locations marked. It also ends the selection where the rest of a sorted file can no
// longer match.
#pragma once

#include <cstdint>

#include "io/diagnostics.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::triangulation {

// Reads records from the run's `obs_unit` until one is selected (returned in `result`) or the
// selection ends: flags.end_of_selection at the end of the file, a type past the type list or a
// date past the end date; flags.input_error for a record that cannot be decoded (or has no valid
// month). Messages go to `out`, decisions to IDEBUG when it lies between 1 and 98. The location
// mark
// ("L") is what KIND becomes for a direct location.
void GETOBS(const io::Diagnostics& diagnostics, const ObservationRun& run, char location_mark,
            SelectedObservation& result, SelectionFlags& flags, ReaderState& state);

// A date limit typed as MMDDYY, as the YYMMDD number that record dates are compared with.
int32_t date_limit(int32_t MMDDYY);

// The continuous day number: the day of the year, carried on by whole years while it lies
// below the previous one, so the count keeps rising across a new year.
int32_t continuous_day(int32_t day_of_year, int32_t YEAR, int32_t previous_day);

// HHMM as minutes since midnight (TIME taken as a whole number).
int32_t minutes_of_day(float TIME);

}  // namespace quorvex::triangulation
