// Output side of the edit descriptors: the format parser, the number and text editors and the
// record builder. Input fields and free-format words are in fields.cpp.
#include "io/edit.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quorvex::io {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr uint64_t POWERS_OF_TEN[19] = {1ull,
                                        10ull,
                                        100ull,
                                        1000ull,
                                        10000ull,
                                        100000ull,
                                        1000000ull,
                                        10000000ull,
                                        100000000ull,
                                        1000000000ull,
                                        10000000000ull,
                                        100000000000ull,
                                        1000000000000ull,
                                        10000000000000ull,
                                        100000000000000ull,
                                        1000000000000000ull,
                                        10000000000000000ull,
                                        100000000000000000ull,
                                        1000000000000000000ull};

// Kinds that take no item and mark the place where a format starts again when items remain
// after its end: the last group at the outer level.
constexpr char REVERSION = '(';
constexpr char SLASH = '/';
constexpr char COLON = ':';
constexpr char TAB_LEFT = 'L';

// ---------------------------------------------------------------------------------------------
// Digits of a rounded value.

// round(|a| * 10^decimals) for a finite a and 0 <= decimals <= 18, rounded to nearest on the
// exact binary value with ties to even, worked in 128-bit integers (a = mantissa * 2^exponent
// exactly). False when the result does not fit 64 bits.
bool scaled_rounded(double a, int decimals, uint64_t& result) {
  const uint64_t bits = std::bit_cast<uint64_t>(a);
  const int biased = int((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= uint64_t(1) << 52;
    exponent = biased - 1075;
  }
  if (exponent > 14) return false;
  const Wide scaled = Wide(mantissa) * POWERS_OF_TEN[decimals];  // below 2^113
  Wide q = 0;
  if (exponent >= 0) {
    q = scaled << exponent;
  } else if (-exponent < 120) {
    const int shift = -exponent;
    q = scaled >> shift;
    const Wide rest = scaled & ((Wide(1) << shift) - 1);
    const Wide half = Wide(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }  // else: below half a unit of the last place, rounds to 0
  if ((q >> 64) != 0) return false;
  result = uint64_t(q);
  return true;
}

// The decimal digits of round(a * 10^decimals), a >= 0 and finite, into `out`, rounded as
// scaled_rounded does. No leading zeros ("0" for zero).
void rounded_digits(double a, int decimals, std::string& out) {
  out.clear();
  uint64_t q = 0;
  if (decimals >= 0 && decimals <= 18 && scaled_rounded(a, decimals, q)) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, q).ptr);
    return;
  }
  // Large values or many decimals: the library's exact conversion.
  out.resize(400 + std::size_t(decimals < 0 ? 0 : decimals));
  auto result = std::to_chars(out.data(), out.data() + out.size(), a, std::chars_format::fixed,
                              decimals < 0 ? 0 : decimals);
  out.resize(std::size_t(result.ptr - out.data()));
  std::erase(out, '.');
  const std::size_t first = out.find_first_not_of('0');
  if (first == std::string::npos) {
    out = "0";
  } else {
    out.erase(0, first);
  }
}

std::string stars(int width) {
  return std::string(std::size_t(width > 0 ? width : 1), '*');
}

std::string right_justified(std::string body, int width) {
  if (width <= 0) return body;
  if (int(body.size()) > width) return stars(width);
  body.insert(0, std::size_t(width) - body.size(), ' ');
  return body;
}

// Infinity and NaN as the runtime spells them: the longest form that fits.
std::string not_finite(double value, int width) {
  if (std::isnan(value)) return right_justified("NaN", width);
  const bool negative = value < 0;
  const int room = width - (negative ? 1 : 0);
  std::string body = (width <= 0 || room >= 8) ? "Infinity" : "Inf";
  if (negative) body.insert(0, 1, '-');
  return right_justified(std::move(body), width);
}

// Fw.d with a scale factor (the value times 10^scale) into `field`; `number` is scratch.
void fixed_into(std::string& field, std::string& number, double value, int width, int digits,
                int scale) {
  if (!std::isfinite(value)) {
    field = not_finite(value, width);
    return;
  }
  // The point and the decimals alone must fit: an F5.90000 is asterisks at once.
  if (width > 0 && long(digits) + 1 > width) {
    field.assign(std::size_t(width), '*');
    return;
  }
  if (digits + scale >= 0) {
    rounded_digits(std::fabs(value), digits + scale, number);
  } else {
    rounded_digits(std::fabs(value) * std::pow(10.0, scale), digits, number);
  }
  const bool negative = std::signbit(value);
  const std::size_t decimals = std::size_t(digits);
  const std::size_t whole = number.size() > decimals ? number.size() - decimals : 0;
  // The zero before the point goes first when the field is too narrow for it (and always in a
  // field of minimal width); a lone "." is no number, so F2.0 of 0 keeps it.
  std::size_t length = (negative ? 1 : 0) + whole + 1 + decimals;
  bool zero = false;
  if (whole == 0) {
    zero = decimals == 0 || (width > 0 && int(length) < width);
    if (zero) ++length;
  }
  field.clear();
  if (width > 0) {
    if (int(length) > width) {
      field.assign(std::size_t(width), '*');
      return;
    }
    field.assign(std::size_t(width) - length, ' ');
  }
  if (negative) field += '-';
  if (whole > 0) {
    field.append(number, 0, whole);
  } else if (zero) {
    field += '0';
  }
  field += '.';
  if (number.size() < decimals) field.append(decimals - number.size(), '0');
  field.append(number, whole, std::string::npos);
}

// Ew.d with a scale factor and an optional exponent width (0 = the usual two or three digits).
std::string exponent_scaled(double value, int width, int digits, int scale, int exponent_digits) {
  if (!std::isfinite(value)) return not_finite(value, width);
  const int significant = scale <= 0 ? digits + scale : digits + 1;
  if (significant <= 0 || scale >= digits + 2) return stars(width);
  // The figures, the point, the zeros a negative scale puts before them and the exponent (at
  // least 4 characters) must fit: an E21.5755 is asterisks without working out 5756 figures.
  const long shortest = long(significant) + 1 + (scale < 0 ? -long(scale) : 0) +
                        (exponent_digits > 0 ? exponent_digits + 2 : 4);
  if (width > 0 && shortest > width) return stars(width);

  const bool negative = std::signbit(value);
  // Zero has `significant` zero figures and the exponent 0 whatever the scale factor.
  std::string figures(std::size_t(significant), '0');
  int exponent = 0;
  if (value != 0) {
    // d.ddd...e+ddd: the figures, the point, and at most 6 more for the exponent. Many figures
    // (an E80.70) take a buffer of their own.
    char small[48];
    std::string large;
    char* buffer = small;
    std::size_t room = sizeof small;
    if (std::size_t(significant) + 8 > room) {
      large.resize(std::size_t(significant) + 8);
      buffer = large.data();
      room = large.size();
    }
    auto end = std::to_chars(buffer, buffer + room, std::fabs(value),
                             std::chars_format::scientific, significant - 1)
                   .ptr;
    std::string_view text(buffer, std::size_t(end - buffer));
    const std::size_t e = text.find('e');
    figures.clear();
    for (char c : text.substr(0, e)) {
      if (c != '.') figures += c;
    }
    int decimal_exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    decimal_exponent);
    exponent = decimal_exponent + 1 - scale;
  }
  std::string mantissa;
  if (scale <= 0) {
    mantissa = "." + std::string(std::size_t(-scale), '0') + figures;
  } else {
    mantissa = figures.substr(0, std::size_t(scale)) + "." + figures.substr(std::size_t(scale));
  }

  std::string tail;
  const int magnitude = std::abs(exponent);
  const char sign = exponent < 0 ? '-' : '+';
  if (exponent_digits > 0) {
    char digits_text[8];
    auto end = std::to_chars(digits_text, digits_text + sizeof digits_text, magnitude).ptr;
    const int count = int(end - digits_text);
    if (count > exponent_digits) return stars(width);
    tail = std::string("E") + sign + std::string(std::size_t(exponent_digits - count), '0') +
           std::string(digits_text, std::size_t(count));
  } else if (magnitude <= 99) {
    tail = std::string("E") + sign + char('0' + magnitude / 10) + char('0' + magnitude % 10);
  } else if (magnitude <= 999) {
    tail = std::string(1, sign) + char('0' + magnitude / 100) + char('0' + magnitude / 10 % 10) +
           char('0' + magnitude % 10);
  } else {
    return stars(width);
  }

  std::string body = mantissa + tail;
  if (body[0] == '.' && (width <= 0 || int(body.size()) + (negative ? 1 : 0) < width)) {
    body.insert(0, 1, '0');
  }
  if (negative) body.insert(0, 1, '-');
  return right_justified(std::move(body), width);
}

// Iw.m into `field`: at least `minimum` digits; Iw.0 of zero is all blanks.
void integer_into(std::string& field, int64_t value, int width, int minimum) {
  field.clear();
  if (value == 0 && minimum == 0) {
    field.assign(std::size_t(width > 0 ? width : 0), ' ');
    return;
  }
  const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  char buffer[24];
  const int count = int(std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr - buffer);
  const int figures = count > minimum ? count : minimum;
  const int length = figures + (value < 0 ? 1 : 0);
  if (width > 0) {
    if (length > width) {
      field.assign(std::size_t(width), '*');
      return;
    }
    field.assign(std::size_t(width - length), ' ');
  }
  if (value < 0) field += '-';
  field.append(std::size_t(figures - count), '0');
  field.append(buffer, std::size_t(count));
}

// ---------------------------------------------------------------------------------------------
// The format reader: walks a format text and hands out its descriptors in the order a write
// takes them, groups and repeat counts included, without building anything. parse_format
// collects them; format_record with a format text consumes them as they come, so a record
// written once per location costs no allocation for its format.

// One descriptor as the reader sees it; a literal is a view into the format text.
struct Edit {
  char kind = 'X';
  int width = 0;
  int digits = 0;
  int scale = 0;
  int exponent_digits = 0;  // Ew.dEe
  std::string_view literal;
  bool doubled_quotes = false;  // the literal holds '' (or "") for one quote
};

class FormatReader {
 public:
  explicit FormatReader(std::string_view format) : text_(format) {
    if (peek() == '(') {
      ++position_;
      enclosed_ = true;
    }
    reversion_ = position_;
  }

  // The next descriptor; false at the end of the format or on an error (see failed()).
  bool next(Edit& edit) {
    if (!step()) return false;
    if (repeat_ > 0) {
      --repeat_;
      edit = current_;
      return fits(edit);
    }
    for (;;) {
      char c = peek();
      if (c == ',') {
        ++position_;
        continue;
      }
      if (c == '\0') {
        // The text ran out: fine only for a bare list whose groups are all closed.
        if (enclosed_ || !groups_.empty()) failed_ = true;
        return false;
      }
      if (c == ')') {
        ++position_;
        if (groups_.empty()) {
          if (!enclosed_ || peek() != '\0') failed_ = true;
          position_ = text_.size();
          return false;
        }
        Group& group = groups_.back();
        if (group.remaining > 0) {
          if (!step()) return false;  // so 9999(9999(9999())) of empty groups ends too
          --group.remaining;
          position_ = group.body;
        } else {
          groups_.pop_back();
        }
        continue;
      }
      const int outcome = descriptor(edit);
      if (outcome < 0) {
        failed_ = true;
        return false;
      }
      if (outcome > 0) return fits(edit);
    }
  }

  bool failed() const { return failed_; }
  // True once after next() entered a group at the outer level for the first time.
  bool take_outer_group() {
    const bool entered = entered_outer_;
    entered_outer_ = false;
    return entered;
  }
  // Starts again at the last group of the outer level (with its repeat count), or at the
  // start of the format when it has none; the scale factor stays as it is.
  void revert() {
    position_ = reversion_;
    groups_.clear();
    repeat_ = 0;
    reverted_ = true;
  }

 private:
  struct Group {
    std::size_t body;  // just after its "("
    int remaining;     // repetitions still to come
  };

  // Counts a descriptor handed out or a group repeated. Repeat counts multiply: a format such
  // as 9999(9999(I1)) would run for ages. No record of ours takes more than a few hundred
  // descriptors.
  bool step() {
    if (++steps_ <= MAX_STEPS) return true;
    failed_ = true;
    return false;
  }

  // The widths of the fields add up to the columns of a record: 44488A98488 would ask for
  // fields of 4 GB in all. No record of ours is wider than a few hundred columns. A number of
  // width 0 (as wide as it needs) takes at least its decimals and the point.
  bool fits(const Edit& edit) {
    if (edit.kind == 'I' || edit.kind == 'F' || edit.kind == 'E' || edit.kind == 'A' ||
        edit.kind == 'X' || edit.kind == '\'') {
      const bool minimal = edit.width == 0 && (edit.kind == 'F' || edit.kind == 'E');
      columns_ += minimal ? long(edit.digits) + 1 : edit.width;
      if (columns_ > MAX_COLUMNS) {
        failed_ = true;
        return false;
      }
    }
    return true;
  }

  // The next character that is not a blank, upper-cased; '\0' at the end.
  char peek() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) {
      ++position_;
    }
    if (position_ >= text_.size()) return '\0';
    const char c = text_[position_];
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }

  // An unsigned number (blanks inside mean nothing); false when none stands here or it is
  // absurdly large.
  bool number(int& value) {
    if (!is_digit(peek())) return false;
    const char* text = text_.data();
    const std::size_t end = text_.size();
    std::size_t at = position_;
    int result = 0;
    for (; at < end; ++at) {
      const char c = text[at];
      if (is_digit(c)) {
        result = result * 10 + (c - '0');
        if (result > 100000) return false;
      } else if (c != ' ' && c != '\t') {
        break;
      }
    }
    position_ = at;
    value = result;
    return true;
  }

  // Reads one item of the list: 1 when it gave a descriptor, 0 when it only changed the
  // reader's state (a scale factor, a group opened), -1 on an error.
  int descriptor(Edit& edit) {
    const std::size_t start = position_;
    edit.kind = 'X';
    edit.width = 0;
    edit.digits = 0;
    edit.scale = scale_;
    edit.exponent_digits = 0;
    edit.literal = {};
    edit.doubled_quotes = false;
    int count = 1;
    bool counted = false;
    bool negative = false;
    if (peek() == '-' || peek() == '+') {
      negative = peek() == '-';
      ++position_;
      if (!number(count) || peek() != 'P') return -1;
      counted = true;
    } else {
      counted = number(count);
    }
    const char kind = peek();
    if (kind == '\0') return -1;
    ++position_;
    switch (kind) {
      case 'P':
        if (!counted) return -1;
        scale_ = negative ? -count : count;
        return 0;
      case '(':
        if (counted && count == 0) return -1;
        if (groups_.empty() && !reverted_) {
          reversion_ = start;
          entered_outer_ = true;
        }
        groups_.push_back(Group{position_, count - 1});
        return 0;
      case '\'':
      case '"': {
        // A literal keeps its blanks and case.
        const std::size_t first = position_;
        for (;;) {
          if (position_ >= text_.size()) return -1;
          if (text_[position_++] != kind) continue;
          if (position_ < text_.size() && text_[position_] == kind) {
            ++position_;
            edit.doubled_quotes = true;
            continue;
          }
          break;
        }
        edit.kind = '\'';
        edit.literal = text_.substr(first, position_ - 1 - first);
        edit.width = int(edit.literal.size());
        break;
      }
      case 'X':
        edit.kind = 'X';
        edit.width = count;
        return 1;
      case '/':
        edit.kind = SLASH;
        break;
      case ':':
        edit.kind = COLON;
        return 1;
      case 'T':
        if (counted) return -1;
        if (peek() == 'L' || peek() == 'R') {
          edit.kind = peek() == 'L' ? TAB_LEFT : 'X';
          ++position_;
          // As with T, a tab of no columns is no descriptor (TL0 would read in place but
          // write from column 1).
          return number(edit.width) && edit.width >= 1 ? 1 : -1;
        }
        edit.kind = 'T';
        return number(edit.width) && edit.width >= 1 ? 1 : -1;
      case 'B':  // BN, the rule we follow anyway
        if (counted || peek() != 'N') return -1;
        ++position_;
        return 0;
      case 'S':  // S and SS: no plus signs, as always
        if (counted) return -1;
        if (peek() == 'S') ++position_;
        return 0;
      case 'A':
        edit.kind = 'A';
        if (is_digit(peek()) && (!number(edit.width) || edit.width == 0)) return -1;
        break;
      case 'I':
        edit.kind = 'I';
        edit.digits = 1;
        if (!number(edit.width)) return -1;
        if (peek() == '.') {
          ++position_;
          if (!number(edit.digits)) return -1;
        }
        break;
      // Dw.d, which prints a D exponent, is used by no record of ours and stays unknown.
      case 'F':
      case 'E':
        edit.kind = kind;
        if (!number(edit.width) || peek() != '.') return -1;
        ++position_;
        if (!number(edit.digits)) return -1;
        if (edit.kind == 'E' && edit.width == 0) return -1;
        if (edit.kind == 'E' && peek() == 'E') {
          ++position_;
          if (!number(edit.exponent_digits) || edit.exponent_digits == 0) return -1;
        }
        break;
      default:
        return -1;
    }
    if (counted && count == 0) return -1;
    if (count > 1) current_ = edit;
    repeat_ = count - 1;
    return 1;
  }

  static constexpr long MAX_STEPS = 100000;
  static constexpr long MAX_COLUMNS = 1 << 20;

  std::string_view text_;
  std::size_t position_ = 0;
  long steps_ = 0;
  long columns_ = 0;
  bool enclosed_ = false;
  bool failed_ = false;
  std::vector<Group> groups_;
  int scale_ = 0;
  Edit current_;
  int repeat_ = 0;
  std::size_t reversion_ = 0;
  bool entered_outer_ = false;
  bool reverted_ = false;
};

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
  explicit ParsedFormat(const std::vector<EditDescriptor>& edits) : edits_(edits) {
    for (std::size_t i = 0; i < edits_.size(); ++i) {
      if (edits_[i].kind == REVERSION) reversion_ = i;
    }
  }
  bool next(Edit& edit) {
    while (index_ < edits_.size() && edits_[index_].kind == REVERSION) ++index_;
    if (index_ >= edits_.size()) return false;
    const EditDescriptor& e = edits_[index_++];
    edit.kind = e.kind;
    edit.width = e.width;
    edit.digits = e.digits;
    edit.scale = e.scale;
    edit.literal = e.kind == '\'' ? std::string_view(e.literal) : std::string_view();
    edit.doubled_quotes = false;
    edit.exponent_digits = e.kind == 'E' && !e.literal.empty() ? std::atoi(e.literal.c_str()) : 0;
    return true;
  }
  bool failed() const { return false; }
  void revert() { index_ = reversion_; }

 private:
  const std::vector<EditDescriptor>& edits_;
  std::size_t index_ = 0;
  std::size_t reversion_ = 0;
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
    case 'I': {
      int64_t value = 0;
      if (!as_integer(item, value)) {
        field = stars(edit.width);
      } else {
        integer_into(field, value, edit.width, edit.digits);
      }
      return;
    }
    case 'F':
      if (text) {
        field = stars(edit.width);
      } else {
        fixed_into(field, scratch, as_number(item), edit.width, edit.digits, edit.scale);
      }
      return;
    case 'E':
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

bool takes_item(char kind) {
  return kind == 'I' || kind == 'F' || kind == 'E' || kind == 'A';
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
      case '\'':
        if (edit.doubled_quotes) {
          record.put(unquoted(edit.literal));
        } else {
          record.put(edit.literal);
        }
        break;
      case 'X':
        record.skip(edit.width);
        break;
      case TAB_LEFT:
        record.back(edit.width);
        break;
      case 'T':
        record.to_column(edit.width);
        break;
      case SLASH:
        record.new_record();
        break;
      case COLON:
        if (next == items.end()) return record.finish();
        break;
      default:
        break;
    }
  }
  return record.finish();
}

}  // namespace

std::vector<EditDescriptor> parse_format(std::string_view format) {
  std::vector<EditDescriptor> edits;
  FormatReader reader(format);
  Edit edit;
  while (reader.next(edit)) {
    if (reader.take_outer_group()) {
      EditDescriptor mark;
      mark.kind = REVERSION;
      edits.push_back(mark);
    }
    EditDescriptor& e = edits.emplace_back();
    e.kind = edit.kind;
    e.width = edit.width;
    e.digits = edit.digits;
    e.scale = edit.scale;
    if (edit.kind == '\'') {
      e.literal = edit.doubled_quotes ? unquoted(edit.literal) : std::string(edit.literal);
    } else if (edit.exponent_digits > 0) {
      // Ew.dEe: the exponent width rides in the literal, which E does not otherwise use.
      e.literal = std::to_string(edit.exponent_digits);
    }
  }
  if (reader.failed()) edits.clear();
  return edits;
}

std::string format_integer(int64_t value, int width) {
  std::string field;
  integer_into(field, value, width, 1);
  return field;
}

std::string format_fixed(double value, int width, int digits) {
  std::string field, scratch;
  fixed_into(field, scratch, value, width, digits, 0);
  return field;
}

std::string format_exponent(double value, int width, int digits, int scale) {
  return exponent_scaled(value, width, digits, scale, 0);
}

std::string format_text(std::string_view text, int width) {
  if (width <= 0) return std::string(text);
  const std::size_t w = std::size_t(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string format_record(std::string_view format, std::initializer_list<FormatItem> items) {
  FormatReader reader(format);
  return build_record(reader, items);
}

std::string format_record(const std::vector<EditDescriptor>& edits,
                          const std::vector<FormatItem>& items) {
  ParsedFormat format(edits);
  return build_record(format, items);
}

std::string fit(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, std::min(width, text.size())));
  result.resize(width, ' ');
  return result;
}

}  // namespace quorvex::io
