// Output side of the edit descriptors: the number and text editors. The format parser and the
// record builder are in format_record.cpp; input fields and free-format words in fields.cpp.
#include "io/edit.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "io/number_editors.hpp"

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

}  // namespace

std::string stars(int width) {
  return std::string(std::size_t(width > 0 ? width : 1), '*');
}

namespace {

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

}  // namespace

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
