// Edit descriptors: Iw, Fw.d, Ew.d (with a scale factor, 1P), Aw, nX and Tc.
// Output is exactly what a Fortran runtime prints: right-justified, rounded to nearest (ties to
// even on the exact binary value), a zero before the point when the width allows, the sign kept
// on a negative value that rounds to zero, and w asterisks when the value does not fit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io/format_reader.hpp"

namespace quorvex::io {

// One parsed edit descriptor. A text descriptor of width 0 is as long as its item.
struct EditDescriptor {
  EditKind kind = EditKind::skip;
  int width = 0;
  int digits = 0;
  int scale = 0;            // 1P before an E descriptor gives 1
  int exponent_digits = 0;  // Ew.dEe; 0 for the usual two or three digits
  std::string literal;      // the text of a literal, its doubled quotes made single
};

// A parsed format: its descriptors in the order a write takes them, repeat counts and groups
// expanded, and where it starts again when items remain after its end (the last group at the
// outer level, or the start). A format that cannot be read parses as empty.
struct Format {
  std::vector<EditDescriptor> edits;
  std::size_t reversion = 0;  // index into edits

  bool empty() const { return edits.empty(); }
  std::size_t size() const { return edits.size(); }
  const EditDescriptor& operator[](std::size_t i) const { return edits[i]; }
  auto begin() const { return edits.begin(); }
  auto end() const { return edits.end(); }
};

// Parses a format such as "(A1,I3,1X,A6,F5.0,2(1X,I2),T60,2F10.0)".
Format parse_format(std::string_view format);

// The format text of one of the program's own records, checked when the program is compiled: a
// mistyped format is a compile error, never an empty record.
class FormatText {
 public:
  consteval FormatText(const char* text) : text_(text) {  // NOLINT: implicit by design
    if (!format_is_valid(text_)) throw "not a format that can be read";
  }
  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

std::string format_integer(int64_t value, int width);                         // Iw
std::string format_fixed(double value, int width, int digits);                // Fw.d
std::string format_exponent(double value, int width, int digits, int scale);  // Ew.d, sPEw.d
std::string format_text(std::string_view text, int width);                    // Aw

// One output item: an integer for I, a number for F and E (a REAL passes exactly as a double),
// a text for A.
using FormatItem = std::variant<int64_t, double, std::string_view>;

// Writes the items with the format into one record. Items are taken in turn by the I, F, E and A
// descriptors; an item of the wrong kind is converted (an integer to a number and back).
std::string format_record(FormatText format, std::initializer_list<FormatItem> items);
// The same with a format parsed at run time (an empty format writes an empty record).
std::string format_record(const Format& format, const std::vector<FormatItem>& items);

// One input field as read from a fixed-column record.
struct FieldValue {
  EditKind kind = EditKind::text;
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
int read_record(std::string_view record, const Format& format, std::vector<FieldValue>& values);

// Free-format values: the words of a record separated by blanks, commas or tabs.
// Parses one word as a number; returns 0 or BAD_VALUE.
int parse_free_integer(std::string_view word, int64_t& value);
int parse_free_real(std::string_view word, float& real, double& number);
// Splits a record into its free-format words (a "/" ends the record's values); "r*value" gives
// r copies of value. At most `limit` words are made, however large the repeat counts, and `ended`
// tells whether a "/" ended the values before that (the rest of the read takes none).
std::vector<std::string> free_words(std::string_view record, bool& ended, std::size_t limit);
// What take_free_words hands the words to.
class FreeWordTaker {
 public:
  // Takes one word (a view of the record); false stops the scan.
  virtual bool take(std::string_view word) = 0;

 protected:
  ~FreeWordTaker() = default;
};
// Hands the words of a record to `taker` one after another, the words free_words makes, without
// making strings of them. Returns false when the taker stopped the scan.
bool take_free_words(std::string_view record, bool& ended, std::size_t limit, FreeWordTaker& taker);
// The same with at most FREE_WORDS_LIMIT words.
constexpr std::size_t FREE_WORDS_LIMIT = 100000;
std::vector<std::string> free_words(std::string_view record, bool& ended);
std::vector<std::string> free_words(std::string_view record);
// The usual record of plain decimals in one pass: the words of `record`, from its start, into
// values[filled] on until `values` is full or the record ends, as take_free_words and
// parse_free_real would give them, `filled` then counting them. Only words of [sign] digits
// [. digits], at most 15 digits, are taken; at any other word (a star, a slash, an exponent,
// more digits, anything else, or a REAL that the library must round) it returns false, with
// `filled` unchanged, and the record is for the general reader (values from values[filled] on may
// have been written: the general reader writes them again, with the same values).
bool take_plain_decimals(std::string_view record, std::span<float> reals, std::size_t& filled);
bool take_plain_decimals(std::string_view record, std::span<double> numbers, std::size_t& filled);

// Cuts or blank-pads a text to exactly `width` characters.
std::string fit(std::string_view text, std::size_t width);
// A record's text without the blanks after it (a name or a title as it is shown).
std::string without_trailing_blanks(std::string_view text);

}  // namespace quorvex::io
