// The comment records of a convex polygon run in a home range result file: the locations it is
// based on, its area, circumference and diversity index. The convex polygon estimator writes them
// before its perimeter's segment; quorvex-export reads them back as the polygon's fields.
//
// convex_records: the four records. read_convex_record: the figure of one of them from its text
// (records::comment_text), false for any other record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::records {

struct ConvexFigures {
  int32_t locations = 0;
  double hectares = 0;
  double circumference = 0;  // metres
  double diversity = 0;
};

std::vector<std::string> convex_records(const ConvexFigures& figures);

struct ConvexRecord {
  enum class Field { locations, hectares, circumference, diversity };
  Field field = Field::locations;
  double number = 0;  // 0 when the record lost its number
};
bool read_convex_record(std::string_view text, ConvexRecord& record);

}  // namespace quorvex::records
