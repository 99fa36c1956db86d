// Record helpers shared by the writers and readers of location and result files.
// comment_record: a comment record from its text. comment_text: the text of a comment record
// read back. comment_numbers and comment_number: the numbers a comment's text holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::records {

// A comment record: the text cut or blank-padded to 79 columns and "." in column 80.
std::string comment_record(std::string_view text);

// A comment record's text: without its "@", the "." mark in column 80 and the blanks around it.
std::string comment_text(std::string_view record);

// The numbers that follow `from` characters of a comment's text: each word (commas count as
// blanks) that begins with a finite number gives that number.
std::vector<double> comment_numbers(std::string_view text, std::size_t from);

// The first number after `label` in a comment's text; 0 when the label or the number is not there.
double comment_number(std::string_view text, std::string_view label);

}  // namespace quorvex::records
