// The number editors that the record builder shares with the single-field editors of edit.hpp.
// Not for use outside io.
#pragma once

#include <cstdint>
#include <string>

namespace quorvex::io {

// w asterisks (one for a width of 0 or less): a field its value does not fit.
std::string stars(int width);
// Fw.d with a scale factor (the value times 10^scale) into `field`; `number` is scratch.
void fixed_into(std::string& field, std::string& number, double value, int width, int digits,
                int scale);
// Ew.d with a scale factor and an exponent width (0 = the usual two or three digits).
std::string exponent_scaled(double value, int width, int digits, int scale, int exponent_digits);
// Iw.m into `field`: at least `minimum` digits; Iw.0 of zero is all blanks.
void integer_into(std::string& field, int64_t value, int width, int minimum);

}  // namespace quorvex::io
