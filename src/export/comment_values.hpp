// The values in the comment records of a segment file, as the export reads them.
// trim: the text without its leading and trailing blanks. starts: whether a text begins with a
// label. whole: a count or a number as a field. joined: numbers as one comma-joined text. The
// texts and numbers of comment records come from records/comment_record.hpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "export/reader.hpp"
#include "records/comment_record.hpp"

namespace quorvex::exporter {

using records::comment_number;
using records::comment_numbers;
using records::comment_text;

std::string trim(std::string_view text);
bool starts(std::string_view text, std::string_view prefix);
// An integer when the value is whole, else the real it is.
Attributes whole(double value);
std::string joined(const std::vector<double>& values);

}  // namespace quorvex::exporter
