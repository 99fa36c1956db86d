// Station and observation records built column by column, and a scratch folder to hold them as
// files, for the tests of the station matching and its dialogue.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "io/edit.hpp"
#include "support/scratch_folder.hpp"

namespace quorvex::stations::testing {

// A station record: identifier in columns 1-9, X and Y right-justified in 10-19 and 20-29.
inline std::string station(std::string_view id, std::string_view x, std::string_view y) {
  return io::fit(id, 9) + io::format_text(x, 10) + io::format_text(y, 10);
}

// An observation record: columns 1-59 as given, X and Y right-justified in 60-69 and 70-79.
inline std::string observation(std::string_view left, std::string_view x = "",
                               std::string_view y = "") {
  return io::fit(left, 59) + io::format_text(x, 10) + io::format_text(y, 10);
}

class StationFolder : public ::testing::Test {
 protected:
  // Writes the records, one a line, as the file `name`.
  void put(const std::string& name, const std::vector<std::string>& records) const {
    std::string text;
    for (const std::string& r : records) text += r + "\n";
    folder.write(name, text);
  }

  support::ScratchFolder folder;
  std::string said;  // what the screen showed
};

}  // namespace quorvex::stations::testing
