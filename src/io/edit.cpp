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
    auto end = std::to_chars(buffer, buffer + room, std::fabs(value), std::chars_format::scientific,
                             significant - 1)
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

std::string format_record(FormatText format, std::initializer_list<FormatItem> items) {
  FormatReader reader(format.text());
  return build_record(reader, items);
}

std::string format_record(const Format& format, const std::vector<FormatItem>& items) {
  ParsedFormat parsed(format);
  return build_record(parsed, items);
}

std::string without_trailing_blanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string fit(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, std::min(width, text.size())));
  result.resize(width, ' ');
  return result;
}

}  // namespace quorvex::io
