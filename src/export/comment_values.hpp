// The values in the comment records of a segment file, as the export reads them.
// trim: the text without its leading and trailing blanks. comment_text: a comment record's text
// without its "@" and the "." in column 80. starts: whether a text begins with a label.
// numbers_after / number_after: the numbers of a text after a column or after a label. whole: a
// count or a number as a field. joined: numbers as one comma-joined text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "export/reader.hpp"

namespace quorvex::exporter {

std::string trim(std::string_view text);
std::string comment_text(const std::string& record);
bool starts(std::string_view text, std::string_view prefix);
// The numbers that follow `from` characters of a comment's text (commas count as blanks).
std::vector<double> numbers_after(const std::string& text, std::size_t from);
// The first number after `label` in `text`, 0 when there is none.
double number_after(const std::string& text, std::string_view label);
// An integer when the value is whole, else the real it is.
Attributes whole(double value);
std::string joined(const std::vector<double>& values);

}  // namespace quorvex::exporter
