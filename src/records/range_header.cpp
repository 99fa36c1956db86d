/*
 * Builds the comment records that open a home range run and reads their values back. Each reader
 * first checks the label at the start of the text, with "@ " already off, and returns false before
 * touching its result when the label differs, so a caller can try the readers one after another on
 * the same text. Labels are spelled both where records are written and in the table used for
 * reading, and the two must agree.
 */
#include "records/range_header.hpp"

#include "io/edit.hpp"
#include "records/comment_record.hpp"

namespace quorvex::records {

namespace {

constexpr std::string_view METERS_PER_UNIT = "METERS PER UNIT";
constexpr std::string_view CENTER_POINT_BY = "CENTER POINT BY";

bool starts(std::string_view text, std::string_view label) {
  return text.substr(0, label.size()) == label;
}

std::string trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

// The selection records: the label a record's text begins with, and the label its number
// follows ("" for the input file, whose name is the rest of the text).
struct SelectionRecord {
  std::string_view label;
  std::string_view number_after;
  RangeSelection::Field field;
};
// The number is looked for after "POINT", the last word before it in these records, so one rule
// serves all three: "% FROM CENTER COORDINATE POINT        95" gives 95.
constexpr SelectionRecord SELECTION_RECORDS[] = {
    {"INPUT FILE", "", RangeSelection::Field::input_file},
    {"OUTPUT FILE", "", RangeSelection::Field::output_file},
    {"STARTING POINT", "POINT", RangeSelection::Field::starting_point},
    {"ENDING POINT", "POINT", RangeSelection::Field::ending_point},
    {"% FROM CENTER", "POINT", RangeSelection::Field::percent},
};

}  // namespace

// The number widths make up for the labels' lengths: 16 columns and 8 for the starting point, 14
// and 10 for the ending point, so both numbers end in column 24. Both file names start in column
// 16.
std::vector<std::string> range_header(std::string_view title, const RangeHeader& header) {
  return {
      comment_record(title),
      comment_record("@ " + std::string(METERS_PER_UNIT) +
                     io::format_fixed(header.meters_per_unit, 10, 4)),
      comment_record("@ INPUT FILE   " + io::fit(header.input_name, 40)),
      comment_record("@ OUTPUT FILE  " + io::fit(header.output_name, 40)),
      comment_record("@ STARTING POINT" + io::format_integer(header.starting_point, 8)),
      comment_record("@ ENDING POINT" + io::format_integer(header.ending_point, 10)),
      comment_record("@ % FROM CENTER COORDINATE POINT" + io::format_integer(header.percent, 10)),
  };
}

std::string center_point_text(std::string_view method, float x, float y) {
  return std::string(CENTER_POINT_BY) + " " + std::string(method) + io::format_fixed(x, 11, 1) +
         io::format_fixed(y, 11, 1);
}

bool read_meters_per_unit(std::string_view text, double& meters) {
  if (!starts(text, METERS_PER_UNIT)) return false;
  meters = comment_number(text, "UNIT");
  return true;
}

bool read_range_selection(std::string_view text, RangeSelection& selection) {
  for (const SelectionRecord& r : SELECTION_RECORDS) {
    if (!starts(text, r.label)) continue;
    // Cleared only after a label has matched, so no name or number from an earlier record remains.
    selection = RangeSelection{};
    selection.field = r.field;
    if (r.field == RangeSelection::Field::input_file)
      selection.name = trimmed(text.substr(r.label.size()));
    else if (!r.number_after.empty())
      selection.number = comment_number(text, r.number_after);
    return true;
  }
  return false;
}

bool read_center_point(std::string_view text, CenterPoint& center) {
  if (!starts(text, CENTER_POINT_BY)) return false;
  const std::size_t after = CENTER_POINT_BY.size();
  const std::vector<double> xy = comment_numbers(text, after);
  const std::string_view rest = text.substr(after);  // a record may end with the label
  center = CenterPoint{};
  // The method ends at the first digit, sign or point, so a name holding one of these is cut
  // there. With no number at all, the whole rest is the method.
  center.method = trimmed(rest.substr(0, rest.find_first_of("-0123456789.")));
  if (xy.size() >= 2) {
    center.has_center = true;
    // The center is written last, so counting from the end skips any number within the method's
    // words. "CENTER POINT BY MEAN 120.0 45.5" gives MEAN, 120 and 45.5; with fewer than two
    // numbers has_center stays false.
    center.x = xy[xy.size() - 2];
    center.y = xy[xy.size() - 1];
  }
  return true;
}

}  // namespace quorvex::records
