// Input side of the edit descriptors: fixed-column number fields, whole records read with a
// parsed format, and the words and numbers of free-format records (with a shortcut for the
// usual record of plain decimals).
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>

#include "io/edit.hpp"
#include "io/units.hpp"

namespace quorvex::io {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A number as typed: its sign, its digits before and after a point (views of the text), the
// count of digits after the point (-1 when no point was typed) and the exponent.
struct TypedNumber {
  bool negative = false;
  std::string_view whole, fraction;
  int decimals = -1;
  long exponent = 0;
  bool has_exponent = false;
  std::size_t digits() const { return whole.size() + fraction.size(); }
};

// Scans [sign] digits [. digits] [exponent], where the exponent is E or D (either case) with an
// optional sign, or a sign alone, followed by digits. At least one digit must stand before the
// exponent. Returns false for anything else.
bool scan_number(std::string_view text, bool allow_point, TypedNumber& number) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  const std::size_t whole_start = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  number.whole = text.substr(whole_start, i - whole_start);
  if (allow_point && i < text.size() && text[i] == '.') {
    const std::size_t fraction_start = ++i;
    while (i < text.size() && is_digit(text[i])) ++i;
    number.fraction = text.substr(fraction_start, i - fraction_start);
    number.decimals = int(number.fraction.size());
  }
  if (number.digits() == 0) return false;
  if (i == text.size()) return true;
  if (!allow_point) return false;

  const char mark = text[i];
  if (mark == 'E' || mark == 'e' || mark == 'D' || mark == 'd')
    ++i;
  else if (mark != '+' && mark != '-')
    return false;
  bool negative_exponent = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative_exponent = text[i++] == '-';
  if (i == text.size()) return false;
  long exponent = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return false;
    // Beyond any REAL's range already; keep counting without overflow.
    if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
  }
  number.exponent = negative_exponent ? -exponent : exponent;
  number.has_exponent = true;
  return true;
}

constexpr double DOUBLE_POWERS[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr float FLOAT_POWERS[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                    1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The digits and exponent as the text "DIGITSeEXPONENT", correctly rounded to the type by the
// library; false when the value is out of the type's range.
template <typename Number>
bool library_conversion(std::string_view text, Number& result) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (error == std::errc() && end == text.data() + text.size()) return true;
  // Out of range (or not read whole): the C library says what an overflow or underflow gives,
  // an infinity or a zero, as it always did. The text holds no decimal point, so the locale
  // cannot change its reading.
  const std::string terminated(text);
  if constexpr (std::is_same_v<Number, float>) {
    result = std::strtof(terminated.c_str(), nullptr);
  } else {
    result = std::strtod(terminated.c_str(), nullptr);
  }
  return true;
}

// The REAL nearest a decimal from the double nearest it: float(d) rounds d once more, which
// gives the REAL nearest the decimal unless d lies exactly half-way between two REALs (the
// decimal may then lie to either side of that point) or outside the REALs' normal range. False
// in those cases.
bool real_from_nearest_double(double d, float& real) {
  const double magnitude = std::fabs(d);
  if (!(magnitude >= 0x1p-126 && magnitude < 0x1p127)) return false;
  uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  // The 29 fraction bits of a double below a REAL's last one: one half of that last place.
  if ((bits & 0x1FFFFFFFu) == 0x10000000u) return false;
  real = float(d);
  return true;
}

// The nearest REAL and the nearest 64-bit value of the typed decimal, each rounded once from the
// decimal digits. `implied` decimals apply when no point was typed; `scale` (kP) divides a value
// typed without an exponent by 10^k. Returns false when the value overflows a REAL.
bool convert(const TypedNumber& number, int implied, int scale, float& real, double& value) {
  long exponent = number.exponent - (number.decimals >= 0 ? number.decimals : implied);
  if (!number.has_exponent) exponent -= scale;
  // The digits without their leading zeros (one zero stays of a value that is all zeros).
  std::string_view whole = number.whole, fraction = number.fraction;
  while (!whole.empty() && whole.front() == '0' && whole.size() + fraction.size() > 1) {
    whole.remove_prefix(1);
  }
  if (whole.empty()) {
    while (fraction.size() > 1 && fraction.front() == '0') fraction.remove_prefix(1);
  }
  const std::size_t count = whole.size() + fraction.size();

  // Most fields hold a few digits: then the digits as a whole number and the power of ten are
  // both exact, and one multiplication or division rounds once, as a conversion must.
  uint64_t digits = 0;
  if (count <= 15) {
    for (char c : whole) digits = digits * 10 + uint64_t(c - '0');
    for (char c : fraction) digits = digits * 10 + uint64_t(c - '0');
  }
  bool have_double = false, have_float = false;
  double d = 0;
  float r = 0;
  if (count <= 15 && exponent >= -22 && exponent <= 22) {
    d = exponent >= 0 ? double(digits) * DOUBLE_POWERS[exponent]
                      : double(digits) / DOUBLE_POWERS[-exponent];
    have_double = true;
  }
  if (count <= 7 && digits < (uint64_t(1) << 24) && exponent >= -10 && exponent <= 10) {
    r = exponent >= 0 ? float(digits) * FLOAT_POWERS[exponent]
                      : float(digits) / FLOAT_POWERS[-exponent];
    have_float = true;
  } else if (have_double) {
    have_float = real_from_nearest_double(d, r);
  }
  if (!have_double || !have_float) {
    char small[64];
    std::string large;
    char* text = small;
    if (count + 16 > sizeof small) {
      large.resize(count + 16);
      text = large.data();
    }
    char* end = std::copy(whole.begin(), whole.end(), text);
    end = std::copy(fraction.begin(), fraction.end(), end);
    *end++ = 'e';
    end = std::to_chars(end, end + 16, exponent).ptr;
    const std::string_view written(text, std::size_t(end - text));
    if (!have_float) library_conversion(written, r);
    if (!have_double) library_conversion(written, d);
  }
  if (std::isinf(r) || std::isinf(d)) return false;
  real = number.negative ? -r : r;
  value = number.negative ? -d : d;
  return true;
}

// The field without its blanks; false when it holds a tab or another control character.
bool without_blanks(std::string_view field, std::string& compact) {
  compact.clear();
  for (char c : field) {
    if (c == ' ') continue;
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    compact += c;
  }
  return true;
}

bool whole_number(std::string_view text, int64_t& value) {
  TypedNumber number;
  if (!scan_number(text, false, number)) return false;
  uint64_t magnitude = 0;
  const uint64_t limit = number.negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
  for (char c : number.whole) {
    const uint64_t digit = uint64_t(c - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = number.negative ? int64_t(uint64_t(0) - magnitude) : int64_t(magnitude);
  return true;
}

int real_field(std::string_view field, int digits, int scale, float& real, double& number) {
  std::string compact;
  if (!without_blanks(field, compact)) return BAD_VALUE;
  if (compact.empty()) {
    real = 0;
    number = 0;
    return 0;
  }
  TypedNumber typed;
  if (!scan_number(compact, true, typed)) return BAD_VALUE;
  return convert(typed, digits, scale, real, number) ? 0 : BAD_VALUE;
}

// What a character is to the word splitting of free-format records.
enum class Kind : uint8_t { word, separator, slash, star };
constexpr std::array<Kind, 256> KINDS = [] {
  std::array<Kind, 256> kinds{};
  kinds.fill(Kind::word);
  kinds[' '] = kinds[','] = kinds['\t'] = Kind::separator;
  kinds['/'] = Kind::slash;
  kinds['*'] = Kind::star;
  return kinds;
}();

}  // namespace

int read_integer_field(std::string_view field, int64_t& value) {
  std::string compact;
  if (!without_blanks(field, compact)) return BAD_VALUE;
  if (compact.empty()) {
    value = 0;
    return 0;
  }
  return whole_number(compact, value) ? 0 : BAD_VALUE;
}

int read_real_field(std::string_view field, int digits, float& real, double& number) {
  return real_field(field, digits, 0, real, number);
}

int read_record(std::string_view record, const Format& edits, std::vector<FieldValue>& values) {
  values.clear();
  std::size_t column = 0;
  // The characters of a field that the record holds; the columns beyond its end are blanks,
  // which a number field ignores anyway.
  auto field = [&](std::size_t width) {
    std::string_view text;
    if (column < record.size())
      text = record.substr(column, std::min(width, record.size() - column));
    column += width;
    return text;
  };
  for (const EditDescriptor& edit : edits) {
    FieldValue value;
    value.kind = edit.kind;
    switch (edit.kind) {
      case EditKind::text: {
        // A alone takes the rest of the record.
        const std::size_t width = edit.width > 0
                                      ? std::size_t(edit.width)
                                      : (column < record.size() ? record.size() - column : 0);
        value.text = field(width);
        value.text.resize(width, ' ');
        break;
      }
      case EditKind::integer:
        if (read_integer_field(field(std::size_t(edit.width)), value.integer) != 0)
          return BAD_VALUE;
        value.real = float(value.integer);
        value.number = double(value.integer);
        break;
      case EditKind::fixed:
      case EditKind::exponent:
        if (real_field(field(std::size_t(edit.width)), edit.digits, edit.scale, value.real,
                       value.number) != 0) {
          return BAD_VALUE;
        }
        break;
      case EditKind::skip:
        column += std::size_t(edit.width);
        continue;
      case EditKind::tab_left:
        column = std::size_t(edit.width) < column ? column - std::size_t(edit.width) : 0;
        continue;
      case EditKind::tab:
        column = std::size_t(edit.width - 1);
        continue;
      case EditKind::literal:
        column += edit.literal.size();
        continue;
      case EditKind::new_record:
        // The next record is not ours to read: the fields after the mark read as blank.
        column = record.size();
        continue;
      default:
        continue;
    }
    values.push_back(std::move(value));
  }
  return 0;
}

int parse_free_integer(std::string_view word, int64_t& value) {
  return whole_number(word, value) ? 0 : BAD_VALUE;
}

namespace {

// plain_decimal for a word of more than 15 digits, leading zeros counted: they are skipped
// digit by digit.
bool long_plain_decimal(std::string_view word, float& real, double& number) {
  std::size_t i = 0;
  const bool negative = !word.empty() && word[0] == '-';
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) ++i;
  uint64_t digits = 0;
  int significant = 0, decimals = -1;
  bool any = false;
  for (; i < word.size(); ++i) {
    const char c = word[i];
    if (c >= '0' && c <= '9') {
      any = true;
      if (decimals >= 0) ++decimals;
      if (significant > 0 || c != '0') {
        if (++significant > 15) return false;
        digits = digits * 10 + uint64_t(c - '0');
      }
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (!any || decimals > 22) return false;
  const int exponent = decimals > 0 ? decimals : 0;
  const double d = double(digits) / DOUBLE_POWERS[std::size_t(exponent)];
  float r = 0;
  if (std::max(significant, 1) <= 7 && digits < (uint64_t(1) << 24) && exponent <= 10) {
    r = float(digits) / FLOAT_POWERS[std::size_t(exponent)];
  } else if (!real_from_nearest_double(d, r) && digits != 0) {
    return false;
  }
  real = negative ? -r : r;
  number = negative ? -d : d;
  return true;
}

// The value of a plain decimal of at most 15 digits, `digits` without its point and `decimals`
// of them after it, with the very arithmetic of convert. False, with nothing set, when the
// REAL must come from the library (a double half-way between two REALs, or out of their range).
[[gnu::always_inline]] inline bool plain_value(uint64_t digits, int decimals, bool negative,
                                               float& real, double& number) {
  const double d = double(digits) / DOUBLE_POWERS[std::size_t(decimals)];
  float r = 0;
  // At most 7 significant digits (below 10^7, so below 2^24 too): exact as a REAL.
  if (digits < 10000000 && decimals <= 10) {
    r = float(digits) / FLOAT_POWERS[std::size_t(decimals)];
  } else if (!real_from_nearest_double(d, r) && digits != 0) {
    return false;
  }
  real = negative ? -r : r;
  number = negative ? -d : d;
  return true;
}

constexpr uint64_t WHOLE_POWERS[9] = {1,      10,      100,      1000,     10000,
                                      100000, 1000000, 10000000, 100000000};

// The digits from `at` on (before `end`) added to `digits` (digits * 10^count + their value);
// returns where they end. Eight characters at a time where eight are left: the characters that
// are not digits are found and the digits converted within one 64-bit word.
[[gnu::always_inline]] inline const char* take_digits(const char* at, const char* end,
                                                      uint64_t& digits) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - at >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, at, sizeof word);
      // Each byte less '0'; a byte that is not a digit then has its top bit set, itself or
      // once 0x76 is added. A borrow or carry runs only toward the later characters, beyond the
      // first one that is not a digit, so that one is always found.
      const uint64_t less_zero = word - 0x3030303030303030u;
      const uint64_t not_digits =
          (less_zero | (less_zero + 0x7676767676767676u)) & 0x8080808080808080u;
      const int count = not_digits == 0 ? 8 : std::countr_zero(not_digits) / 8;
      if (count == 0) return at;
      // The digits to the top of the word (zeros before them), then pairs, fours and eights.
      uint64_t value = less_zero << (8 * (8 - count));
      value = (value * (10 * 256 + 1)) >> 8;
      value = ((value & 0x00FF00FF00FF00FFu) * (100 * 65536 + 1)) >> 16;
      value = ((value & 0x0000FFFF0000FFFFu) * (10000 * (uint64_t(1) << 32) + 1)) >> 32;
      digits = digits * WHOLE_POWERS[count] + value;
      at += count;
      if (count < 8) return at;
    }
  }
  while (at != end && unsigned(*at - '0') < 10) digits = digits * 10 + unsigned(*at++ - '0');
  return at;
}

// The shape of a plain decimal, [sign] digits [. digits], as scanned from the start of a word:
// its digits without the point (leading zeros included: they add nothing to the value), how
// many of them follow the point, and how many there are in all (more than 15 leave `digits`
// unusable).
struct PlainDigits {
  bool negative = false;
  uint64_t digits = 0;
  int decimals = 0;
  std::size_t count = 0;
};

// Scans a plain decimal from `at`; returns where it ends (at the first character that cannot
// continue it).
[[gnu::always_inline]] inline const char* scan_plain(const char* at, const char* end,
                                                     PlainDigits& plain) {
  plain.negative = at != end && *at == '-';
  if (at != end && (*at == '-' || *at == '+')) ++at;
  const char* const whole = at;
  at = take_digits(at, end, plain.digits);
  plain.count = std::size_t(at - whole);
  if (at != end && *at == '.') {
    const char* const fraction = ++at;
    at = take_digits(at, end, plain.digits);
    plain.decimals = int(at - fraction);
    plain.count += std::size_t(plain.decimals);
  }
  return at;
}

// The usual free-format number, [sign] digits [. digits] with at most 15 digits after the
// leading zeros and no exponent, read and converted in one pass with the very arithmetic of
// convert. False, with nothing set, for any other word (convert then takes it).
bool plain_decimal(std::string_view word, float& real, double& number) {
  PlainDigits plain;
  const char* const end = word.data() + word.size();
  if (scan_plain(word.data(), end, plain) != end || plain.count == 0) return false;
  if (plain.count > 15) return long_plain_decimal(word, real, number);
  return plain_value(plain.digits, plain.decimals, plain.negative, real, number);
}

bool is_separator(char c) {
  return KINDS[static_cast<unsigned char>(c)] == Kind::separator;
}

template <typename Number>
bool take_plain(std::string_view record, std::span<Number> values, std::size_t& filled) {
  const char* at = record.data();
  const char* const end = at + record.size();
  std::size_t taken = filled;
  while (taken < values.size()) {
    while (at != end && is_separator(*at)) ++at;
    if (at == end) break;
    // One word, as plain_decimal reads it, and it must end at a separator or the record's end.
    PlainDigits plain;
    at = scan_plain(at, end, plain);
    if (plain.count == 0 || plain.count > 15 || (at != end && !is_separator(*at))) return false;
    float real = 0;
    double number = 0;
    if (!plain_value(plain.digits, plain.decimals, plain.negative, real, number)) return false;
    if constexpr (std::is_same_v<Number, float>) {
      values[taken++] = real;
    } else {
      values[taken++] = number;
    }
  }
  filled = taken;
  return true;
}

}  // namespace

int parse_free_real(std::string_view word, float& real, double& number) {
  if (plain_decimal(word, real, number)) return 0;
  TypedNumber typed;
  if (!scan_number(word, true, typed)) return BAD_VALUE;
  return convert(typed, 0, 0, real, number) ? 0 : BAD_VALUE;
}

bool take_plain_decimals(std::string_view record, std::span<float> reals, std::size_t& filled) {
  return take_plain(record, reals, filled);
}

bool take_plain_decimals(std::string_view record, std::span<double> numbers, std::size_t& filled) {
  return take_plain(record, numbers, filled);
}

bool take_free_words(std::string_view record, bool& ended, std::size_t limit,
                     FreeWordTaker& taker) {
  ended = false;
  std::size_t taken = 0, i = 0;
  while (i < record.size() && taken < limit) {
    const Kind kind = KINDS[static_cast<unsigned char>(record[i])];
    if (kind == Kind::separator) {
      ++i;
      while (i < record.size() && KINDS[static_cast<unsigned char>(record[i])] == Kind::separator) {
        ++i;
      }
      continue;
    }
    if (kind == Kind::slash) {
      ended = true;
      break;
    }
    const std::size_t start = i;
    bool starred = false;
    for (;;) {
      while (i < record.size() && KINDS[static_cast<unsigned char>(record[i])] == Kind::word) ++i;
      if (i == record.size() || KINDS[static_cast<unsigned char>(record[i])] != Kind::star) break;
      starred = true;
      ++i;
    }
    std::string_view word = record.substr(start, i - start);
    // r*c stands for r copies of c; "r*" alone is r empty values, which change nothing. Only as
    // many copies are made as the reader still takes.
    const std::size_t star = starred ? word.find('*') : std::string_view::npos;
    int64_t repeat = 0;
    if (star != std::string_view::npos && star > 0 && whole_number(word.substr(0, star), repeat) &&
        repeat > 0 && word[0] != '+' && word[0] != '-') {
      if (star + 1 < word.size()) {
        const uint64_t copies = std::min<uint64_t>(uint64_t(repeat), limit - taken);
        for (uint64_t copy = 0; copy < copies; ++copy, ++taken) {
          if (!taker.take(word.substr(star + 1))) return false;
        }
      }
      continue;
    }
    ++taken;
    if (!taker.take(word)) return false;
  }
  return true;
}

std::vector<std::string> free_words(std::string_view record, bool& ended, std::size_t limit) {
  struct Collect : FreeWordTaker {
    std::vector<std::string> words;
    bool take(std::string_view word) override {
      words.emplace_back(word);
      return true;
    }
  } collect;
  take_free_words(record, ended, limit, collect);
  return std::move(collect.words);
}

std::vector<std::string> free_words(std::string_view record, bool& ended) {
  return free_words(record, ended, FREE_WORDS_LIMIT);
}

std::vector<std::string> free_words(std::string_view record) {
  bool ended = false;
  return free_words(record, ended, FREE_WORDS_LIMIT);
}

}  // namespace quorvex::io
