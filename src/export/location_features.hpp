// The records of a location file as the export reads them. selection_comment: the selection
// comments that TRIANGULATE writes (and HOME copies into its result file). location_comment: a
// comment record of a location file. location_values: a location record's columns as the
// fields of its point.
#pragma once

#include <cstdint>
#include <string>

#include "export/reader.hpp"

namespace quorvex::exporter {

// Takes one selection comment into `attributes`; false for any other text.
bool selection_comment(const std::string& text, Attributes& attributes);

// Takes one comment record's text of a location file into the file's attributes.
void location_comment(const std::string& text, Attributes& attributes);

// The location records of one file whose date or time is no calendar date or time of day.
struct BadDates {
  int64_t first_record = 0;
  std::string first_value;
  int count = 0;
};

// Reads location record `number` into `feature`; false when it is no location record. A date
// or time that is not one is counted in `bad`.
bool location_values(const std::string& record, int64_t number, Feature& feature, BadDates& bad);

}  // namespace quorvex::exporter
