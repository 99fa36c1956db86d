// CSV as RFC 4180 writes it: fields separated by commas, a field in double quotes may hold
// commas, quotes (doubled) and line ends; records end with CRLF or LF; a UTF-8 byte-order mark
// at the start is dropped; the last record may lack its line end.
//
// CsvReader::next: the fields of the next record and the line it starts on.
// looks_binary: true for bytes that are no text file (a NUL byte), so that a collar's raw
//   download or a spreadsheet file is refused at once instead of row by row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::importer {

class CsvReader {
 public:
  explicit CsvReader(std::string_view text);

  enum class Status {
    record,     // `fields` holds the record
    end,        // no record is left
    open_quote  // the text ends inside a quoted field: a torn file; `fields` holds what was read
  };
  // Reads the next record into `fields` (reused, so a million rows need no new strings); `line`
  // receives the number of the line it starts on (1 for the first). A line that holds nothing
  // at all is a record with one empty field.
  Status next(std::vector<std::string>& fields, int64_t& line);
  // True when every record has been read.
  bool at_end() const { return at_ >= text_.size(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int64_t line_ = 1;
};

bool looks_binary(std::string_view text);

}  // namespace quorvex::importer
