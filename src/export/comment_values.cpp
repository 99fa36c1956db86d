#include "export/comment_values.hpp"

#include <cmath>

namespace quorvex::exporter {

std::string trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

bool starts(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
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
