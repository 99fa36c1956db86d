/*
 * Splits a CSV text into records in a single forward pass. The reader holds only a view, so the
 * text must outlive it. Each call of next starts at at_, and after a complete record leaves at_
 * behind the line end and line_ on the line that follows.
 */
#include "import/csv_reader.hpp"

#include <cstring>

namespace quorvex::importer {

CsvReader::CsvReader(std::string_view text) : text_(text) {
  // Left in place, the mark would become part of the first header name, which would then match no
  // column.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

CsvReader::Status CsvReader::next(std::vector<std::string>& fields, int64_t& line) {
  std::size_t used = 0;
  // Hands out the strings left from the previous record before adding new ones; the resize at each
  // return drops those this record did not use.
  auto field = [&]() -> std::string& {
    if (used == fields.size()) fields.emplace_back();
    std::string& f = fields[used++];
    f.clear();
    return f;
  };
  if (at_ >= text_.size()) {
    fields.clear();
    return Status::end;
  }
  // Stored before parsing, because line ends inside quoted fields advance line_.
  line = line_;
  const char* data = text_.data();
  const std::size_t size = text_.size();
  for (;;) {
    std::string& f = field();
    if (at_ < size && data[at_] == '"') {
      // A quoted field: up to the quote that is not doubled.
      ++at_;
      for (;;) {
        const void* found = std::memchr(data + at_, '"', size - at_);
        const std::size_t quote =
            found ? std::size_t(static_cast<const char*>(found) - data) : size;
        for (std::size_t i = at_; i < quote; ++i)
          if (data[i] == '\n') ++line_;
        f.append(data + at_, quote - at_);
        if (quote == size) {
          at_ = size;
          fields.resize(used);
          return Status::open_quote;
        }
        at_ = quote + 1;
        // For "a""b" the first pass appends a, this adds one quote, and the next pass appends b,
        // giving a"b.
        if (at_ < size && data[at_] == '"') {
          f += '"';
          ++at_;
          continue;
        }
        break;
      }
      // Text after the closing quote, before the separator, is kept as it stands.
    }
    std::size_t end = at_;
    while (end < size && data[end] != ',' && data[end] != '\n') ++end;
    std::size_t text_end = end;
    // A CR is dropped only directly before LF or at the end of the text; elsewhere it stays in the
    // field.
    if (end < size && data[end] == '\n' && text_end > at_ && data[text_end - 1] == '\r')
      --text_end;
    else if (end == size && text_end > at_ && data[text_end - 1] == '\r')
      --text_end;
    f.append(data + at_, text_end - at_);
    at_ = end;
    if (at_ < size && data[at_] == ',') {
      ++at_;
      continue;
    }
    if (at_ < size) {
      ++at_;  // the line end
      ++line_;
    }
    fields.resize(used);
    return Status::record;
  }
}

bool looks_binary(std::string_view text) {
  return std::memchr(text.data(), '\0', text.size()) != nullptr;
}

}  // namespace quorvex::importer
