// The end of the keyboard in a menu: the first end of file (or failed read) is cleared and the
// menu goes on; a second one in a row leaves the menu, so a scripted session that runs out ends.
#pragma once

#include <cstdint>

#include "io/units.hpp"

namespace quorvex::command {

class EndOfInput {
 public:
  // Called when a read of unit `in` did not give a line: clears the condition and returns true
  // when it is the second in a row.
  bool second_in_a_row(io::Units& units, int32_t in) {
    units.rewind(in);
    if (seen_) return true;
    seen_ = true;
    return false;
  }
  // What counts as "in a row" is each menu's own: it forgets the first end of file here.
  void clear() { seen_ = false; }

 private:
  bool seen_ = false;
};

}  // namespace quorvex::command
