// Edit descriptors: Iw, Fw.d, Ew.d (with a scale factor, 1P), Aw, nX and Tc.
// Output is exactly what a Fortran runtime prints: right-justified, rounded to nearest (ties to
// even on the exact binary value), a zero before the point when the width allows, the sign kept
// on a negative value that rounds to zero, and w asterisks when the value does not fit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvex::io {

// One parsed edit descriptor. kind: 'I', 'F', 'E', 'A', 'X' (width blanks), 'T' (to column
// width), '\'' (literal text). width 0 with 'A' means "as long as the item".
struct EditDescriptor {
  char kind = 'X';
  int width = 0;
  int digits = 0;
  int scale = 0;  // 1P before an E descriptor gives 1
  std::string literal;
};

// Parses a format such as "(A1,I3,1X,A6,F5.0,2(1X,I2),T60,2F10.0)" into its descriptors, with
// repeat counts and groups expanded. An unknown descriptor gives an empty list.
std::vector<EditDescriptor> parse_format(std::string_view format);

std::string format_integer(int64_t value, int width);                         // Iw
std::string format_fixed(double value, int width, int digits);                // Fw.d
std::string format_exponent(double value, int width, int digits, int scale);  // Ew.d, sPEw.d
std::string format_text(std::string_view text, int width);                    // Aw

// One output item: an integer for I, a number for F and E (a REAL passes exactly as a double),
// a text for A.
using FormatItem = std::variant<int64_t, double, std::string_view>;

// Writes the items with the format into one record. Items are taken in turn by the I, F, E and A
// descriptors; an item of the wrong kind is converted (an integer to a number and back).
std::string format_record(std::string_view format, std::initializer_list<FormatItem> items);
std::string format_record(const std::vector<EditDescriptor>& edits,
                          const std::vector<FormatItem>& items);

// One input field as read from a fixed-column record.
struct FieldValue {
  char kind = 'A';
  std::string text;     // A: the characters of the field
  int64_t integer = 0;  // I
  float real = 0;       // F, E: the nearest REAL to the typed decimal
  double number = 0;    // F, E: the nearest 64-bit value
};

// Reads one numeric field: blanks are ignored, an all-blank field is 0, a field without a point
// has `digits` implied decimals. Returns 0, or BAD_VALUE when the field is not a number.
int read_integer_field(std::string_view field, int64_t& value);
int read_real_field(std::string_view field, int digits, float& real, double& number);

// Reads a record with a parsed format; a record shorter than the format reads as blank-padded.
// Returns 0, or BAD_VALUE at the first field that is not a number (`values` then holds the
// fields before it).
int read_record(std::string_view record, const std::vector<EditDescriptor>& edits,
                std::vector<FieldValue>& values);

// Free-format values: the words of a record separated by blanks, commas or tabs.
// Parses one word as a number; returns 0 or BAD_VALUE.
int parse_free_integer(std::string_view word, int64_t& value);
int parse_free_real(std::string_view word, float& real, double& number);
// Splits a record into its free-format words (a "/" ends the record's values); "r*value" gives
// r copies of value. At most `limit` words are made, however large the repeat counts, and `ended`
// tells whether a "/" ended the values before that (the rest of the read takes none).
std::vector<std::string> free_words(std::string_view record, bool& ended, std::size_t limit);
// The same with at most FREE_WORDS_LIMIT words.
constexpr std::size_t FREE_WORDS_LIMIT = 100000;
std::vector<std::string> free_words(std::string_view record, bool& ended);
std::vector<std::string> free_words(std::string_view record);

// Cuts or blank-pads a text to exactly `width` characters.
std::string fit(std::string_view text, std::size_t width);

}  // namespace quorvex::io
