/*
 * Builds 80-column comment records and takes text and numbers back out of them. Reading goes in
 * two steps: comment_text strips the record, then the number functions search the text.
 */
#include "records/comment_record.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "io/edit.hpp"

namespace quorvex::records {

std::string comment_record(std::string_view text) {
  return io::fit(text, 79) + ".";
}

std::string comment_text(std::string_view record) {
  std::string_view text = record.substr(record.empty() ? 0 : 1);
  // With the mark at index 79, the 78 characters from index 1 are columns 2 to 79, so both "@" and
  // "." drop out.
  if (record.size() >= 80 && record[79] == '.') text = record.substr(1, 78);
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

std::vector<double> comment_numbers(std::string_view text, std::size_t from) {
  std::vector<double> values;
  std::string rest(from < text.size() ? text.substr(from) : "");
  for (char& c : rest)
    if (c == ',') c = ' ';
  std::istringstream in(rest);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // A word like 50percent gives 50; one with no leading number, or inf or nan, is skipped.
    if (end != word.c_str() && std::isfinite(value)) values.push_back(value);
  }
  return values;
}

double comment_number(std::string_view text, std::string_view label) {
  const std::size_t at = text.find(label);
  // A missing label starts the search at the end of the text, which yields no numbers and so 0.
  std::vector<double> values =
      comment_numbers(text, at == std::string_view::npos ? text.size() : at + label.size());
  return values.empty() ? 0.0 : values.front();
}

}  // namespace quorvex::records
