// The record builder: a parsed format or a format text and its items into one record (or
// several, when items are left over at its end or a "/" stands in it), and parse_format.
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "io/edit.hpp"
#include "io/number_editors.hpp"

namespace quorvex::io {

namespace {

std::string unquoted(std::string_view literal) {
  std::string text;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    text += literal[i];
    if ((literal[i] == '\'' || literal[i] == '"') && i + 1 < literal.size() &&
        literal[i + 1] == literal[i]) {
      ++i;
    }
  }
  return text;
}

// A parsed format handed out again in the reader's way.
class ParsedFormat {
 public:
  explicit ParsedFormat(const Format& format) : format_(format) {}
  bool next(Edit& edit) {
    if (index_ >= format_.size()) return false;
    const EditDescriptor& e = format_[index_++];
    edit.kind = e.kind;
    edit.width = e.width;
    edit.digits = e.digits;
    edit.scale = e.scale;
    edit.exponent_digits = e.exponent_digits;
    edit.literal = e.kind == EditKind::literal ? std::string_view(e.literal) : std::string_view();
    edit.doubled_quotes = false;
    return true;
  }
  bool failed() const { return false; }
  void revert() { index_ = format_.reversion; }

 private:
  const Format& format_;
  std::size_t index_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The record builder: a line with a current column that X and T move; a move past the end
// adds blanks only when something is written after it.

class RecordBuilder {
 public:
  RecordBuilder() { line_.reserve(96); }
  void put(std::string_view text) {
    if (column_ == line_.size()) {
      line_.append(text);
    } else {
      if (line_.size() < column_ + text.size()) line_.resize(column_ + text.size(), ' ');
      line_.replace(column_, text.size(), text);
    }
    column_ += text.size();
  }
  void skip(int count) { column_ += std::size_t(count > 0 ? count : 0); }
  void back(int count) {
    column_ = count > 0 && std::size_t(count) < column_ ? column_ - std::size_t(count) : 0;
  }
  void to_column(int column) { column_ = std::size_t(column > 1 ? column - 1 : 0); }
  void new_record() {
    records_ += line_;
    records_ += '\n';
    line_.clear();
    column_ = 0;
  }
  std::string finish() {
    if (records_.empty()) return std::move(line_);
    return records_ + line_;
  }

 private:
  std::string records_;
  std::string line_;
  std::size_t column_ = 0;
};

double as_number(const FormatItem& item) {
  if (const auto* integer = std::get_if<int64_t>(&item)) return double(*integer);
  if (const auto* number = std::get_if<double>(&item)) return *number;
  return std::numeric_limits<double>::quiet_NaN();
}

// A number for an I descriptor: its whole part (out of range or not a number: not printable).
bool as_integer(const FormatItem& item, int64_t& value) {
  if (const auto* integer = std::get_if<int64_t>(&item)) {
    value = *integer;
    return true;
  }
  const double* number = std::get_if<double>(&item);
  if (number == nullptr || !(std::fabs(*number) < 9.2e18)) return false;
  value = int64_t(*number);
  return true;
}

// Edits one item into `field`; `scratch` holds the digits of a number.
void edit_item(const Edit& edit, const FormatItem& item, std::string& field, std::string& scratch) {
  const bool text = std::holds_alternative<std::string_view>(item);
  switch (edit.kind) {
    case EditKind::integer: {
      int64_t value = 0;
      if (!as_integer(item, value)) {
        field = stars(edit.width);
      } else {
        integer_into(field, value, edit.width, edit.digits);
      }
      return;
    }
    case EditKind::fixed:
      if (text) {
        field = stars(edit.width);
      } else {
        fixed_into(field, scratch, as_number(item), edit.width, edit.digits, edit.scale);
      }
      return;
    case EditKind::exponent:
      if (text) {
        field = stars(edit.width);
      } else {
        field = exponent_scaled(as_number(item), edit.width, edit.digits, edit.scale,
                                edit.exponent_digits);
      }
      return;
    default:
      if (!text) {
        field = stars(edit.width);
      } else {
        field = format_text(std::get<std::string_view>(item), edit.width);
      }
      return;
  }
}

// Writes the items with the descriptors of `format` (a FormatReader or a ParsedFormat). A
// format that cannot be read writes nothing.
template <typename Format, typename Items>
std::string build_record(Format& format, const Items& items) {
  RecordBuilder record;
  auto next = items.begin();
  bool took_item = false;
  std::string field, scratch;
  Edit edit;
  for (;;) {
    if (!format.next(edit)) {
      if (format.failed()) return "";
      // Items left over: a new record from the last outer group (or the start).
      if (next == items.end() || !took_item) break;
      record.new_record();
      format.revert();
      took_item = false;
      continue;
    }
    if (takes_item(edit.kind)) {
      if (next == items.end()) break;
      edit_item(edit, *next, field, scratch);
      record.put(field);
      ++next;
      took_item = true;
      continue;
    }
    switch (edit.kind) {
      case EditKind::literal:
        if (edit.doubled_quotes) {
          record.put(unquoted(edit.literal));
        } else {
          record.put(edit.literal);
        }
        break;
      case EditKind::skip:
        record.skip(edit.width);
        break;
      case EditKind::tab_left:
        record.back(edit.width);
        break;
      case EditKind::tab:
        record.to_column(edit.width);
        break;
      case EditKind::new_record:
        record.new_record();
        break;
      case EditKind::stop:
        if (next == items.end()) return record.finish();
        break;
      default:
        break;
    }
  }
  return record.finish();
}

}  // namespace

Format parse_format(std::string_view format) {
  Format parsed;
  FormatReader reader(format);
  Edit edit;
  while (reader.next(edit)) {
    if (reader.take_outer_group()) parsed.reversion = parsed.edits.size();
    EditDescriptor& e = parsed.edits.emplace_back();
    e.kind = edit.kind;
    e.width = edit.width;
    e.digits = edit.digits;
    e.scale = edit.scale;
    e.exponent_digits = edit.exponent_digits;
    if (edit.kind == EditKind::literal) {
      e.literal = edit.doubled_quotes ? unquoted(edit.literal) : std::string(edit.literal);
    }
  }
  if (reader.failed()) parsed = Format{};
  return parsed;
}

std::string format_record(FormatText format, std::initializer_list<FormatItem> items) {
  FormatReader reader(format.text());
  return build_record(reader, items);
}

std::string format_record(const Format& format, const std::vector<FormatItem>& items) {
  ParsedFormat parsed(format);
  return build_record(parsed, items);
}

}  // namespace quorvex::io
