// Observation records built from their sort keys, for the tests of the sort and its dialogue.
#pragma once

#include <string>
#include <string_view>

#include "io/edit.hpp"
#include "sorting/record_sort.hpp"

namespace quorvex::sorting::testing {

// An observation record with the key fields in their columns: type and animal (1-4), time
// (13-16), month (22-23), day (25-26), year (28-29).
inline std::string record(std::string_view type_animal, std::string_view time,
                          std::string_view month, std::string_view day, std::string_view year,
                          std::string_view tail = "") {
  std::string line = io::fit(type_animal, 4) + " ST0001" + io::fit(time, 5) + " 275" +
                     io::fit(month, 3) + " " + io::fit(day, 2) + " " + io::fit(year, 2);
  return io::fit(line + std::string(tail), RECORD_WIDTH);
}

}  // namespace quorvex::sorting::testing
