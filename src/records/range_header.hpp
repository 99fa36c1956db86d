// The comment records that open every run of a home range result file: the estimator's title,
// "@ METERS PER UNIT", the files and the points selected, then, once the points are read,
// "@ CENTER POINT BY" with the center the run used. The home range menu writes them;
// quorvex-export reads them back to know where a run starts and what it was run on.
//
// range_header: the records from the title to "@ % FROM CENTER COORDINATE POINT".
// center_point_text: "CENTER POINT BY" with the method and the center, as the record and the
// console give it. read_meters_per_unit, read_range_selection and read_center_point: the values
// of such a record from its text (records::comment_text), false for any other record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::records {

struct RangeHeader {
  float meters_per_unit = 1.0f;
  std::string input_name;
  std::string output_name;
  int16_t starting_point = 1;
  int16_t ending_point = 0;
  int16_t percent = 100;
};

// The title record (`title` is the record's text, "@" included), then the six header records.
std::vector<std::string> range_header(std::string_view title, const RangeHeader& header);

std::string center_point_text(std::string_view method, float x, float y);

// "METERS PER UNIT": the first number after the label (0 when there is none).
bool read_meters_per_unit(std::string_view text, double& meters);

// The records of the files and the points selected, as read back. A number that is not there
// reads as 0; the output file's record is known but carries nothing read.
struct RangeSelection {
  enum class Field { input_file, output_file, starting_point, ending_point, percent };
  Field field = Field::input_file;
  std::string name;   // input_file
  double number = 0;  // starting_point, ending_point, percent
};
bool read_range_selection(std::string_view text, RangeSelection& selection);

// "CENTER POINT BY": the method's words before the first number, and the last two numbers as
// the center when there are two.
struct CenterPoint {
  std::string method;
  bool has_center = false;
  double x = 0, y = 0;
};
bool read_center_point(std::string_view text, CenterPoint& center);

}  // namespace quorvex::records
