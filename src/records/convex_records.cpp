/*
 * Writes the four figures of a convex polygon as comment records and recognises them again, both
 * from one table of labels. A record is known by the label its text begins with.
 */
#include "records/convex_records.hpp"

#include "io/edit.hpp"
#include "records/comment_record.hpp"

namespace quorvex::records {

namespace {

// Each record's label, and the words its number follows.
struct Label {
  std::string_view text;
  // The search for the number starts after these words; they must occur in `text`, at its end.
  std::string_view number_after;
  ConvexRecord::Field field;
};
// The row order is fixed by convex_records, which picks its labels by index 0 to 3.
constexpr Label LABELS[] = {
    {"CONVEX HOME RANGE ANALYSIS BASED ON", "BASED ON", ConvexRecord::Field::locations},
    {"AREA (CONVEX METHOD)", ")", ConvexRecord::Field::hectares},
    {"CIRCUMFERENCE", "CIRCUMFERENCE", ConvexRecord::Field::circumference},
    {"DIVERSITY INDEX", "INDEX", ConvexRecord::Field::diversity},
};

std::string labelled(std::size_t i, const std::string& value) {
  return comment_record("@ " + std::string(LABELS[i].text) + value);
}

}  // namespace

std::vector<std::string> convex_records(const ConvexFigures& f) {
  // Reading this record back, the number after BASED ON is the count, and the word LOCATIONS
  // behind it is ignored.
  return {labelled(0, io::format_integer(f.locations, 5) + " LOCATIONS"),
          labelled(1, io::format_fixed(f.hectares, 12, 2)),
          labelled(2, io::format_fixed(f.circumference, 12, 2)),
          labelled(3, io::format_fixed(f.diversity, 12, 2))};
}

// When no label fits, `record` is left as it was.
bool read_convex_record(std::string_view text, ConvexRecord& record) {
  for (const Label& label : LABELS) {
    if (text.substr(0, label.text.size()) != label.text) continue;
    record.field = label.field;
    record.number = comment_number(text, label.number_after);
    return true;
  }
  return false;
}

}  // namespace quorvex::records
