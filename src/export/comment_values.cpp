#include "export/comment_values.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace quorvex::exporter {

std::string trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

// A comment record's text: without its "@" and the "." mark in column 80.
std::string comment_text(const std::string& record) {
  std::string text = record.substr(1);
  if (record.size() >= 80 && record[79] == '.') text = record.substr(1, 78);
  return trim(text);
}

bool starts(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The numbers that follow `from` characters of a comment's text.
std::vector<double> numbers_after(const std::string& text, std::size_t from) {
  std::vector<double> values;
  std::string rest = from < text.size() ? text.substr(from) : "";
  for (char& c : rest)
    if (c == ',') c = ' ';
  std::istringstream in(rest);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && std::isfinite(value)) values.push_back(value);
  }
  return values;
}

double number_after(const std::string& text, std::string_view label) {
  const std::size_t at = text.find(label);
  std::vector<double> values =
      numbers_after(text, at == std::string::npos ? text.size() : at + label.size());
  return values.empty() ? 0.0 : values.front();
}

// A count or a number as a field: an integer when it is whole, else the real it is.
Attributes whole(double value) {
  if (value == std::trunc(value) && std::abs(value) < 9e15) return int64_t(value);
  return value;
}

std::string joined(const std::vector<double>& values) {
  std::string text;
  for (double v : values) {
    if (!text.empty()) text += ',';
    text += whole(v).dump();
  }
  return text;
}
}  // namespace quorvex::exporter
