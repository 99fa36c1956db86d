// The grouping of the averaged method: the selected bearings of one animal and type, each within
// the allowed minutes of its group's first bearing or of the bearing before it, form a group;
// direct locations stand on their own. TRIAN2 and quorvex-locate both walk an observation file
// with it and decide themselves what a group becomes.
#pragma once

#include <cstdint>

#include "io/diagnostics.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::triangulation {

// What the walk hands on, in file order.
class GroupSink {
 public:
  virtual ~GroupSink() = default;
  // The open group is complete; it may hold no bearing or one. A closed group is gone: the next
  // bearing starts a new one.
  virtual void close() = 0;
  // A bearing joins the open group. False: there is no room for it; the walk ends at once and
  // the open group is dropped without a close.
  virtual bool add(const SelectedObservation& bearing) = 0;
  // A direct location (KIND "L"); the open group was closed just before. False: no room, the
  // walk ends.
  virtual bool direct(const SelectedObservation& location) = 0;
};

// How a walk ended.
struct GroupWalk {
  int32_t NOBS = 0;          // records delivered by GETOBS
  bool input_error = false;  // a record could not be decoded (GETOBS wrote why on `out`)
  bool full = false;         // the sink had no room
  ReaderState reader;        // the record count tells how far the file was read
};

// One walk over the run's observation file with GETOBS, from its first call; bearings belong
// together within the run's maximum minutes, measured as its grouping says. At the end
// of the selection (or an input error) the open group is closed. The grouping's decisions go
// to IDEBUG when it lies between 1 and 98.
void group_bearings(const io::Diagnostics& diagnostics, const ObservationRun& run, GroupSink& sink,
                    GroupWalk& walk);

}  // namespace quorvex::triangulation
