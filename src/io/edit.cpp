// Output side of the edit descriptors: the format parser, the number and text editors and the
// record builder. Input fields and free-format words are in fields.cpp.
#include "io/edit.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

// The decimal digits of round(a * 10^decimals), a >= 0 and finite, rounded to nearest on the
// exact binary value with ties to even. No leading zeros ("0" for zero).
std::string rounded_digits(double a, int decimals) {
  if (decimals >= 0 && decimals <= 18) {
    // Fast path: a = mantissa * 2^exponent exactly, worked in 128-bit integers.
    const uint64_t bits = std::bit_cast<uint64_t>(a);
    const int biased = int(bits >> 52);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
      mantissa |= uint64_t(1) << 52;
      exponent = biased - 1075;
    }
    const Wide scaled = Wide(mantissa) * POWERS_OF_TEN[decimals];  // below 2^113
    Wide q = 0;
    bool fits = true;
    if (exponent >= 0) {
      if (exponent <= 14) {
        q = scaled << exponent;
      } else {
        fits = false;
      }
    } else if (-exponent < 120) {
      const int shift = -exponent;
      q = scaled >> shift;
      const Wide rest = scaled & ((Wide(1) << shift) - 1);
      const Wide half = Wide(1) << (shift - 1);
      if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }  // else: below a half unit of the last place, rounds to 0
    if (fits && (q >> 64) == 0) {
      char buffer[24];
      auto end = std::to_chars(buffer, buffer + sizeof buffer, uint64_t(q)).ptr;
      return std::string(buffer, end);
    }
  }
  // Large values or many decimals: the library's exact conversion.
  std::string text(400 + std::size_t(decimals < 0 ? 0 : decimals), '\0');
  auto result = std::to_chars(text.data(), text.data() + text.size(), a,
                              std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  text.resize(std::size_t(result.ptr - text.data()));
  std::erase(text, '.');
  std::size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? "0" : text.substr(first);
}

std::string stars(int width) { return std::string(std::size_t(width > 0 ? width : 1), '*'); }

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

// Fw.d with a scale factor: the value times 10^scale.
std::string fixed_scaled(double value, int width, int digits, int scale) {
  if (!std::isfinite(value)) return not_finite(value, width);
  const bool negative = std::signbit(value);
  std::string number;
  if (digits + scale >= 0) {
    number = rounded_digits(std::fabs(value), digits + scale);
  } else {
    number = rounded_digits(std::fabs(value) * std::pow(10.0, scale), digits);
  }
  std::string body;
  if (int(number.size()) > digits) {
    body = number.substr(0, number.size() - std::size_t(digits));
  } else {
    body = "0";
    number.insert(0, std::size_t(digits) - number.size(), '0');
  }
  body += '.';
  body.append(number, number.size() - std::size_t(digits), std::string::npos);

  // The zero before the point goes first when the field is too narrow for it (and always in a
  // field of minimal width); a lone "." is no number, so F2.0 of 0 keeps it.
  const int sign_width = negative ? 1 : 0;
  const bool leading_zero = body[0] == '0' && digits > 0;
  if (leading_zero && (width <= 0 || int(body.size()) + sign_width > width)) body.erase(0, 1);
  if (negative) body.insert(0, 1, '-');
  return right_justified(std::move(body), width);
}

// Ew.d with a scale factor and an optional exponent width (0 = the usual two or three digits).
std::string exponent_scaled(double value, int width, int digits, int scale, int exponent_digits) {
  if (!std::isfinite(value)) return not_finite(value, width);
  const int significant = scale <= 0 ? digits + scale : digits + 1;
  if (significant <= 0 || scale >= digits + 2) return stars(width);

  const bool negative = std::signbit(value);
  // Zero has `significant` zero figures and the exponent 0 whatever the scale factor.
  std::string figures(std::size_t(significant), '0');
  int exponent = 0;
  if (value != 0) {
    char buffer[48];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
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

// Iw.m: at least `minimum` digits; Iw.0 of zero is all blanks.
std::string integer_edited(int64_t value, int width, int minimum) {
  if (value == 0 && minimum == 0) return std::string(std::size_t(width > 0 ? width : 0), ' ');
  const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  std::string body(buffer, end);
  if (int(body.size()) < minimum) body.insert(0, std::size_t(minimum) - body.size(), '0');
  if (value < 0) body.insert(0, 1, '-');
  return right_justified(std::move(body), width);
}

// ---------------------------------------------------------------------------------------------
// The format parser.

class FormatParser {
 public:
  explicit FormatParser(std::string_view format) {
    // Blanks mean nothing in a format outside its quoted texts.
    char quote = 0;
    for (char c : format) {
      if (quote != 0) {
        text_ += c;
        if (c == quote) quote = 0;  // a doubled quote reopens at once
      } else if (c == '\'' || c == '"') {
        quote = c;
        text_ += c;
      } else if (c != ' ' && c != '\t') {
        text_ += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      }
    }
  }

  bool parse(std::vector<EditDescriptor>& edits) {
    std::string_view all = text_;
    if (!all.empty() && all.front() == '(') {
      if (all.back() != ')') return false;
      text_ = std::string(all.substr(1, all.size() - 2));
    }
    std::size_t reversion = std::string::npos;
    if (!list(edits, true, reversion)) return false;
    if (position_ != text_.size()) return false;
    if (reversion != std::string::npos) {
      EditDescriptor mark;
      mark.kind = REVERSION;
      edits.insert(edits.begin() + std::ptrdiff_t(reversion), mark);
    }
    return true;
  }

 private:
  bool at_end() const { return position_ >= text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[position_]; }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }

  // An unsigned number; false when none stands here. Absurd widths are refused.
  bool number(int& value) {
    if (!is_digit(peek())) return false;
    value = 0;
    while (is_digit(peek())) {
      value = value * 10 + (text_[position_++] - '0');
      if (value > 100000) return false;
    }
    return true;
  }

  bool list(std::vector<EditDescriptor>& edits, bool outer, std::size_t& reversion) {
    while (!at_end() && peek() != ')') {
      if (peek() == ',') {
        ++position_;
        continue;
      }
      if (!item(edits, outer, reversion)) return false;
    }
    return true;
  }

  bool item(std::vector<EditDescriptor>& edits, bool outer, std::size_t& reversion) {
    EditDescriptor edit;
    edit.scale = scale_;
    int count = 1;
    bool counted = false;
    bool negative = false;
    if (peek() == '-' || peek() == '+') {
      negative = peek() == '-';
      ++position_;
      if (!number(count)) return false;
      if (peek() != 'P') return false;
      counted = true;
    } else {
      counted = number(count);
    }
    const char kind = peek();
    if (at_end()) return false;
    ++position_;
    switch (kind) {
      case 'P':
        if (!counted) return false;
        scale_ = negative ? -count : count;
        return true;
      case '(': {
        if (counted && count == 0) return false;
        const std::size_t start = edits.size();
        std::size_t inner = std::string::npos;
        if (!list(edits, false, inner)) return false;
        if (peek() != ')') return false;
        ++position_;
        const std::vector<EditDescriptor> group(edits.begin() + std::ptrdiff_t(start), edits.end());
        for (int copy = 1; copy < count; ++copy) edits.insert(edits.end(), group.begin(), group.end());
        if (outer) reversion = start;
        return true;
      }
      case '\'':
      case '"': {
        edit.kind = '\'';
        for (;;) {
          if (at_end()) return false;
          char c = text_[position_++];
          if (c == kind) {
            if (peek() != kind) break;
            ++position_;
          }
          edit.literal += c;
        }
        edit.width = int(edit.literal.size());
        edits.insert(edits.end(), std::size_t(count), edit);
        return true;
      }
      case 'X':
        edit.kind = 'X';
        edit.width = count;
        edits.push_back(edit);
        return true;
      case '/':
        edit.kind = SLASH;
        edits.insert(edits.end(), std::size_t(count), edit);
        return true;
      case ':':
        edit.kind = COLON;
        edits.push_back(edit);
        return true;
      case 'T':
        if (counted) return false;
        if (peek() == 'L' || peek() == 'R') {
          edit.kind = peek() == 'L' ? TAB_LEFT : 'X';
          ++position_;
          return number(edit.width) && (edits.push_back(edit), true);
        }
        edit.kind = 'T';
        if (!number(edit.width) || edit.width < 1) return false;
        edits.push_back(edit);
        return true;
      case 'B':  // BN, the rule we follow anyway
        if (counted || peek() != 'N') return false;
        ++position_;
        return true;
      case 'S':  // S and SS: no plus signs, as always
        if (counted) return false;
        if (peek() == 'S') ++position_;
        return true;
      case 'A':
        edit.kind = 'A';
        if (is_digit(peek()) && (!number(edit.width) || edit.width == 0)) return false;
        break;
      case 'I':
        edit.kind = 'I';
        edit.digits = 1;
        if (!number(edit.width)) return false;
        if (peek() == '.') {
          ++position_;
          if (!number(edit.digits)) return false;
        }
        break;
      case 'F':
      case 'E':
      case 'D':
        edit.kind = kind == 'F' ? 'F' : 'E';
        if (!number(edit.width) || peek() != '.') return false;
        ++position_;
        if (!number(edit.digits)) return false;
        if (edit.kind == 'E' && edit.width == 0) return false;
        if (edit.kind == 'E' && peek() == 'E') {
          // Ew.dEe: the exponent width rides in the literal, which E does not otherwise use.
          ++position_;
          int exponent_digits = 0;
          if (!number(exponent_digits) || exponent_digits == 0) return false;
          edit.literal = std::to_string(exponent_digits);
        }
        break;
      default:
        return false;
    }
    if (counted && count == 0) return false;
    edits.insert(edits.end(), std::size_t(count), edit);
    return true;
  }

  std::string text_;
  std::size_t position_ = 0;
  int scale_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The record builder: a line with a current column that X and T move; a move past the end
// adds blanks only when something is written after it.

class RecordBuilder {
 public:
  void put(std::string_view text) {
    if (line_.size() < column_ + text.size()) line_.resize(column_ + text.size(), ' ');
    line_.replace(column_, text.size(), text);
    column_ += text.size();
  }
  void skip(int count) { column_ += std::size_t(count > 0 ? count : 0); }
  void back(int count) { column_ = count > 0 && std::size_t(count) < column_ ? column_ - std::size_t(count) : 0; }
  void to_column(int column) { column_ = std::size_t(column > 1 ? column - 1 : 0); }
  void new_record() {
    records_ += line_;
    records_ += '\n';
    line_.clear();
    column_ = 0;
  }
  std::string finish() { return records_ + line_; }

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

std::string edit_item(const EditDescriptor& edit, const FormatItem& item) {
  switch (edit.kind) {
    case 'I': {
      int64_t value = 0;
      if (!as_integer(item, value)) return stars(edit.width);
      return integer_edited(value, edit.width, edit.digits);
    }
    case 'F':
      if (std::holds_alternative<std::string_view>(item)) return stars(edit.width);
      return fixed_scaled(as_number(item), edit.width, edit.digits, edit.scale);
    case 'E':
      if (std::holds_alternative<std::string_view>(item)) return stars(edit.width);
      return exponent_scaled(as_number(item), edit.width, edit.digits, edit.scale,
                             edit.literal.empty() ? 0 : std::atoi(edit.literal.c_str()));
    default: {
      const auto* text = std::get_if<std::string_view>(&item);
      if (text == nullptr) return stars(edit.width);
      return format_text(*text, edit.width);
    }
  }
}

bool takes_item(char kind) { return kind == 'I' || kind == 'F' || kind == 'E' || kind == 'A'; }

template <typename Items>
std::string build_record(const std::vector<EditDescriptor>& edits, const Items& items) {
  RecordBuilder record;
  std::size_t reversion = 0;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (edits[i].kind == REVERSION) reversion = i;
  }
  auto next = items.begin();
  bool took_item = false;
  for (std::size_t i = 0;; ++i) {
    if (i == edits.size()) {
      // Items left over: a new record from the last outer group (or the start).
      if (next == items.end() || !took_item) break;
      record.new_record();
      i = reversion;
      took_item = false;
    }
    const EditDescriptor& edit = edits[i];
    if (takes_item(edit.kind)) {
      if (next == items.end()) break;
      record.put(edit_item(edit, *next));
      ++next;
      took_item = true;
      continue;
    }
    switch (edit.kind) {
      case '\'': record.put(edit.literal); break;
      case 'X': record.skip(edit.width); break;
      case TAB_LEFT: record.back(edit.width); break;
      case 'T': record.to_column(edit.width); break;
      case SLASH: record.new_record(); break;
      case COLON:
        if (next == items.end()) return record.finish();
        break;
      default: break;
    }
  }
  return record.finish();
}

}  // namespace

std::vector<EditDescriptor> parse_format(std::string_view format) {
  std::vector<EditDescriptor> edits;
  FormatParser parser(format);
  if (!parser.parse(edits)) edits.clear();
  return edits;
}

std::string format_integer(int64_t value, int width) { return integer_edited(value, width, 1); }

std::string format_fixed(double value, int width, int digits) {
  return fixed_scaled(value, width, digits, 0);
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
  return build_record(parse_format(format), items);
}

std::string format_record(const std::vector<EditDescriptor>& edits,
                          const std::vector<FormatItem>& items) {
  return build_record(edits, items);
}

std::string fit(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, std::min(width, text.size())));
  result.resize(width, ' ');
  return result;
}

}  // namespace quorvex::io
