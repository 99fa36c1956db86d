#include "io/edit.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <vector>

#include "io/units.hpp"

namespace quorvex::io {
namespace {

struct OutputCase {
  const char* format;
  FormatItem item;
  const char* expected;
};

TEST(FormatRecord, EditsOneItemAsTheRuntimePrintsIt) {
  const OutputCase cases[] = {
      // Fw.d: zero before the point only when it fits, halves to even on the binary value.
      {"(F4.3)", 0.5, ".500"},
      {"(F5.3)", 0.5, "0.500"},
      {"(F6.3)", -0.5, "-0.500"},
      {"(F5.3)", -0.5, "-.500"},
      {"(F7.0)", 2.5, "     2."},
      {"(F7.0)", 25.5, "    26."},
      {"(F12.1)", 0.25, "         0.2"},
      {"(F5.2)", 0.125, " 0.12"},
      {"(F5.2)", 0.375, " 0.38"},
      {"(F6.0)", 1435.0, " 1435."},
      {"(F8.0)", 880512.0, " 880512."},
      {"(F9.3)", double(88.366f), "   88.366"},
      {"(F12.9)", double(0.1f), " 0.100000001"},
      {"(F6.2)", 9.999, " 10.00"},
      {"(F4.2)", 9.999, "****"},
      // The sign of a negative value that rounds to zero stays.
      {"(F5.2)", -0.001, "-0.00"},
      {"(F5.0)", -0.4, "  -0."},
      {"(F4.1)", -0.0, "-0.0"},
      {"(F4.3)", -0.0, "****"},
      // A lone point is no number.
      {"(F1.0)", 0.0, "*"},
      {"(F2.0)", 0.0, "0."},
      {"(F0.3)", 0.5, ".500"},
      {"(F8.3)", INFINITY, "Infinity"},
      {"(F8.3)", -INFINITY, "    -Inf"},
      {"(F4.1)", NAN, " NaN"},
      {"(F2.1)", NAN, "**"},
      // Ew.d and sPEw.d.
      {"(E12.4)", 123.456, "  0.1235E+03"},
      {"(1PE12.4)", 123.456, "  1.2346E+02"},
      {"(2PE12.4)", 123.456, "  12.346E+01"},
      {"(-1PE12.4)", 123.456, "  0.0123E+04"},
      {"(1PE12.4)", 0.0, "  0.0000E+00"},
      {"(1PE12.4)", -9.99996, " -1.0000E+01"},
      {"(1PE10.3)", 1.0e100, " 1.000+100"},
      {"(E9.2)", 1.0e-100, " 0.10E-99"},
      {"(E9.2)", 1.0e-101, " 0.10-100"},
      {"(E10.4)", 1.0e200, "0.1000+201"},
      {"(E9.4)", 1.0e200, ".1000+201"},
      {"(E12.4E3)", 1.0, " 0.1000E+001"},
      {"(E8.4)", 1.0, "********"},
      // Iw and Iw.m.
      {"(I3)", int64_t(-12), "-12"},
      {"(I2)", int64_t(-12), "**"},
      {"(I6)", int64_t(0), "     0"},
      {"(I3.2)", int64_t(5), " 05"},
      {"(I3.0)", int64_t(0), "   "},
      {"(I0)", int64_t(-12), "-12"},
      {"(I20)", INT64_MIN, "-9223372036854775808"},
      // Aw: a short text right-justified, a long one cut to its first w characters.
      {"(A6)", std::string_view("AB"), "    AB"},
      {"(A3)", std::string_view("ABCDEF"), "ABC"},
      {"(A)", std::string_view("ABCDEF"), "ABCDEF"},
      // An item of another kind is converted; a text cannot be a number.
      {"(F6.1)", int64_t(12), "  12.0"},
      {"(I4)", 12.7, "  12"},
      {"(I4)", std::string_view("12"), "****"},
  };
  for (const OutputCase& c : cases) {
    EXPECT_EQ(format_record(parse_format(c.format), {c.item}), c.expected) << c.format;
  }
  // More figures than a number's usual printing takes (found by the fuzzer: 1PE15.71 read past
  // its buffer).
  EXPECT_EQ(format_exponent(1.5, 80, 71, 1), "   1.5" + std::string(70, '0') + "E+00");
  EXPECT_EQ(format_exponent(-0.25, 0, 60, 0), "-0.25" + std::string(58, '0') + "E+00");
  EXPECT_EQ(format_record("(1PE15.71)", {1.5}), std::string(15, '*'));
  // Figures that cannot fit are asterisks before any are worked out (the fuzzer found 10180
  // fields of E21.5755 taking seconds).
  EXPECT_EQ(format_exponent(1.5, 21, 5755, 0), std::string(21, '*'));
  EXPECT_EQ(format_exponent(1.5, 7, 3, -1), "*******");  // .015E+02 needs 8
  EXPECT_EQ(format_exponent(1.5, 8, 3, -1), ".015E+02");
  EXPECT_EQ(format_fixed(1.5, 5, 90000), "*****");
  EXPECT_EQ(format_fixed(-1.5, 5, 4), "*****");
}

TEST(FormatRecord, BuildsTheLocationRecord) {
  const std::string record =
      format_record("(F10.3,F12.3,F12.3,F6.0,F8.0,F7.1,F9.3,F9.0,F7.0)",
                    {double(512.5f), double(1043.25f), 0.0, double(1435.0f), double(880512.0f),
                     double(47.25f), double(88.366f), 12.0, 65.0});
  EXPECT_EQ(record,
            "   512.500    1043.250       0.000 1435. 880512.   47.2   88.366      12.    65.");
  EXPECT_EQ(record.size(), 80u);
}

TEST(FormatRecord, PositionsGroupsAndLiterals) {
  struct Case {
    const char* format;
    std::vector<FormatItem> items;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"('@ ANIMAL',10(3X,I3))",
       {int64_t(1), int64_t(2), int64_t(3), int64_t(0), int64_t(0), int64_t(0), int64_t(0),
        int64_t(0), int64_t(0), int64_t(12)},
       "@ ANIMAL     1     2     3     0     0     0     0     0     0    12"},
      {"(' TYPE',2(5X,A1))", {std::string_view("A"), std::string_view(" ")}, " TYPE     A      "},
      {"(A1,I3,1X,A6,F5.0,F4.0,I3,2(1X,I2),T60,2F10.0)",
       {std::string_view("A"), int64_t(12), std::string_view("ST1"), 930.0, 45.0, int64_t(5),
        int64_t(12), int64_t(88), 100.0, -250.5},
       "A 12    ST1 930. 45.  5 12 88                              "
       "      100.     -250."},
      // T moves back and overwrites; a move past the end adds nothing by itself.
      {"(A,T10,A,T3,A)",
       {std::string_view("abcdef"), std::string_view("x"), std::string_view("Z")},
       "abZdef   x"},
      {"(I2,5X)", {int64_t(1)}, " 1"},
      {"(I2,TR3,I2,TL4,A1)", {int64_t(1), int64_t(2), std::string_view("*")}, " 1 *  2"},
      // The literals up to the next item are written; a colon stops them.
      {"(I2,'x',I2,'y','z')", {int64_t(1)}, " 1x"},
      {"(I2,'x',I2,'y',:,'z')", {int64_t(1), int64_t(2)}, " 1x 2y"},
      {"('It''s',I2)", {int64_t(7)}, "It's 7"},
      {"(\"q\"\"\",I2)", {int64_t(7)}, "q\" 7"},
      // Items left over start a new record at the last outer group, with its repeat count.
      {"(3I3)", {int64_t(1), int64_t(2), int64_t(3), int64_t(4), int64_t(5)}, "  1  2  3\n  4  5"},
      {"(I3,1X,2(I2,'a'))",
       {int64_t(1), int64_t(2), int64_t(3), int64_t(4), int64_t(5), int64_t(6), int64_t(7)},
       "  1  2a 3a\n 4a 5a\n 6a 7a"},
      {"(I2/I2)", {int64_t(1), int64_t(2)}, " 1\n 2"},
      // The scale factor holds for the F and E descriptors after it.
      {"(1PE12.4,F10.3)", {1.0, 1.0}, "  1.0000E+00    10.000"},
      {"(1P,E10.2,0P,F6.2)", {1.0, 1.0}, "  1.00E+00  1.00"},
      // Blanks and case mean nothing outside the quotes; the run-time format is blank-padded.
      {" ( f 6 . 2 , ' a b' )        ", {1.5}, "  1.50 a b"},
      {"(I3)", {}, ""},
      {"('no items')", {}, "no items"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_record(parse_format(c.format), c.items), c.expected) << c.format;
  }
}

TEST(ParseFormat, ExpandsGroupsAndRefusesWhatItCannotRead) {
  const Format edits =
      parse_format("(A1,I3,1X,A6,F5.0,F4.0,I3,2(1X,I2),F4.0,F5.0,1X,A1,3X,F5.0,T60,2F10.0)");
  std::string kinds;
  for (const EditDescriptor& edit : edits) {
    switch (edit.kind) {
      case EditKind::integer:
        kinds += 'I';
        break;
      case EditKind::fixed:
        kinds += 'F';
        break;
      case EditKind::text:
        kinds += 'A';
        break;
      case EditKind::skip:
        kinds += 'X';
        break;
      case EditKind::tab:
        kinds += 'T';
        break;
      default:
        kinds += '?';
        break;
    }
  }
  EXPECT_EQ(kinds, "AIXAFFIXIXIFFXAXFTFF");
  EXPECT_EQ(edits.reversion, 7u);  // the group 2(1X,I2) is where a write starts again
  EXPECT_EQ(edits[17].width, 60);
  EXPECT_EQ(edits[19].width, 10);
  EXPECT_EQ(edits[19].digits, 0);
  EXPECT_EQ(parse_format("(1X,E12.4E3)")[1].exponent_digits, 3);

  for (const char* bad : {"(Q5)", "(F5)", "(I)", "(A0)", "(F5.2", "('open)", "(2(I3)", "(E0.2)",
                          "(0I3)", "(T0)", "(TL0)", "(TR0)", "(1P", "(D10.3)"}) {
    EXPECT_TRUE(parse_format(bad).empty()) << bad;
  }
  EXPECT_TRUE(format_record(parse_format("(Q5)"), {int64_t(1)}).empty());
  // The program's own format texts are checked when it is compiled.
  static_assert(format_is_valid("(2F12.3)") && format_is_valid("('@ ANIMAL',10(3X,I3))"));
  static_assert(!format_is_valid("(Q5)") && !format_is_valid("(F5)") &&
                !format_is_valid("(2F12.3"));
  // Nested repeat counts that would run for ever are refused.
  EXPECT_TRUE(parse_format("(9999(9999(I1)))").empty());
  EXPECT_TRUE(format_record(parse_format("(9999(9999('x')))"), {}).empty());
  // Also when the groups hold nothing (found by the fuzzer: this one ran for half a minute).
  EXPECT_TRUE(parse_format("(35366 (3533(6 ()))())").empty());
  EXPECT_EQ(format_record("(I2,3())", {int64_t(7)}), " 7");
  // Fields of more than a million columns in all are no record (found by the fuzzer: 44488 A
  // fields of 98488 columns took 4 GB to read).
  EXPECT_TRUE(parse_format("44488A98488A98").empty());
  EXPECT_TRUE(format_record(parse_format("(11A100000)"), {}).empty());
  EXPECT_EQ(parse_format("(10A100000)").size(), 10u);
  // F0.d is as wide as it needs: at least its decimals (the fuzzer's 4108 fields of F0.30190).
  EXPECT_TRUE(parse_format("(4108(1A,7F0.30190))").empty());
  EXPECT_EQ(parse_format("(3F0.2)").size(), 3u);
}

// Fw.d must agree with the C library's exact conversion everywhere, including the 128-bit fast
// path's edges: halves, binary fractions, tiny and huge values, REALs widened to doubles.
TEST(FormatFixed, AgreesWithExactConversion) {
  std::mt19937_64 random(1989);
  std::uniform_int_distribution<int> digits_of(0, 12);
  std::uniform_real_distribution<double> exponent_of(-12.0, 20.0);
  char expected[512];
  auto check = [&](double value, int digits) {
    std::snprintf(expected, sizeof expected, "%#60.*f", digits, value);
    ASSERT_EQ(format_fixed(value, 60, digits), expected)
        << std::hexfloat << value << " d=" << digits;
  };
  for (int i = 0; i < 20000; ++i) {
    const int digits = digits_of(random);
    const double magnitude = std::pow(10.0, exponent_of(random));
    const double value = (i % 2 ? -1 : 1) * magnitude;
    check(value, digits);
    check(double(float(value)), digits);
    // Ties: k / 2^n lands exactly on a half of the last place for small n.
    check(double(int64_t(random() % 100000)) / double(1 << (i % 12)), digits);
  }
  for (double value : {0x1p-1074, 0x1p-60, 0x1p52, 0x1p63, 0x1p70, 1.0e30, 9.5e20}) {
    for (int digits : {0, 3, 18, 20}) check(value, digits);
  }
}

struct FieldCase {
  const char* field;
  int digits;
  int status;
  double number;
};

TEST(ReadRealField, FollowsTheFixedFieldRules) {
  const FieldCase cases[] = {
      {"12345", 2, 0, 123.45},
      {"  1.5", 2, 0, 1.5},
      {"1 2 3", 0, 0, 123},
      {"     ", 2, 0, 0},
      {"", 0, 0, 0},
      {" -12.5", 0, 0, -12.5},
      {"+.5", 0, 0, 0.5},
      {"5.", 3, 0, 5},
      {"1.5E3", 0, 0, 1500},
      {"1.5e-2", 0, 0, 0.015},
      {"1.5D2", 0, 0, 150},
      {"1.5+3", 0, 0, 1500},
      {"1E5", 2, 0, 1000},
      {" 1 . 5 E 1", 0, 0, 15},
      {"-0", 0, 0, -0.0},
      {"12A", 0, BAD_VALUE, 0},
      {"-", 0, BAD_VALUE, 0},
      {".", 0, BAD_VALUE, 0},
      {"--1", 0, BAD_VALUE, 0},
      {"+-1", 0, BAD_VALUE, 0},
      {"1\t2", 0, BAD_VALUE, 0},
      {"1.2.3", 0, BAD_VALUE, 0},
      {"1.5E", 0, BAD_VALUE, 0},
      {"1.5E+", 0, BAD_VALUE, 0},
      {"E5", 0, BAD_VALUE, 0},
      {"1-", 0, BAD_VALUE, 0},
      {"1+2+3", 0, BAD_VALUE, 0},
      {"1E99", 0, BAD_VALUE, 0},
      {"1E-99", 0, 0, 1e-99},
  };
  for (const FieldCase& c : cases) {
    float real = -7;
    double number = -7;
    ASSERT_EQ(read_real_field(c.field, c.digits, real, number), c.status) << '"' << c.field << '"';
    if (c.status != 0) continue;
    EXPECT_EQ(number, c.number) << c.field;
    EXPECT_EQ(std::signbit(number), std::signbit(c.number)) << c.field;
    EXPECT_EQ(real, float(c.number)) << c.field;
  }
}

TEST(ReadRealField, RoundsTheTypedDecimalOnceToAReal) {
  // 1.00000005960464477539062500001 lies just above the half-way point between 1 and the next
  // REAL: one rounding gives 1 + 2^-23, rounding through a double first gives 1.
  float real = 0;
  double number = 0;
  ASSERT_EQ(read_real_field("1.00000005960464477539062500001", 0, real, number), 0);
  EXPECT_EQ(real, 1.0f + 0x1p-23f);
  ASSERT_EQ(read_real_field("88366", 3, real, number), 0);
  EXPECT_EQ(real, 88.366f);
  EXPECT_EQ(number, 88.366);
}

// Short fields and words take shortcuts past the library's conversion, long ones a faster
// conversion of their own; every one must give the C library's bits, also leading zeros, values a
// REAL holds only below its normal range, and values beyond a REAL's range (refused, as an infinity
// is).
TEST(ReadRealField, AgreesWithTheLibraryConversion) {
  // REALs half-way between two others (ties go to the even one), the edges of the REALs'
  // range, and random fields.
  const std::vector<std::string> fixed = {"16777217", "16777219", "-33554434", "3.4028235E38",
                                          "3.4028236E38", "1.17549435E-38", "1E-45", "7E-46",
                                          // Over 15 digits, most of them leading zeros.
                                          "0000000000000012345.678", "-00000000000000000.5",
                                          "0.00000000000000012345678"};
  std::mt19937_64 random(880512);
  for (int i = -int(fixed.size()); i < 40000; ++i) {
    std::string field = i < 0 ? fixed[std::size_t(i + int(fixed.size()))] : "";
    if (i >= 0) {
      const int digits = i % 2 == 0 ? 1 + int(random() % 11) : 1 + int(random() % 24);
      for (int d = 0; d < digits; ++d) field += char('0' + random() % 10);
      if (random() % 3 != 0) field.insert(random() % (field.size() + 1), ".");
      if (random() % 2 == 0) {
        const int exponents = i % 2 == 0 ? 51 : 111;
        field += "E" + std::to_string(int(random() % exponents) - (exponents - 21));
      }
      if (random() % 4 == 0) field.insert(0, "-");
    }
    if (field == "." || field == "-.") continue;
    float real = 0;
    double number = 0;
    const float library_real = std::strtof(field.c_str(), nullptr);
    const double library_number = std::strtod(field.c_str(), nullptr);
    if (std::isinf(library_real)) {
      ASSERT_EQ(read_real_field(field, 0, real, number), BAD_VALUE) << field;
      ASSERT_EQ(parse_free_real(field, real, number), BAD_VALUE) << field;
      continue;
    }
    ASSERT_EQ(read_real_field(field, 0, real, number), 0) << field;
    ASSERT_EQ(std::memcmp(&real, &library_real, sizeof real), 0) << field;
    ASSERT_EQ(std::memcmp(&number, &library_number, sizeof number), 0) << field;
    // A free-format word takes its own shortcut.
    ASSERT_EQ(parse_free_real(field, real, number), 0) << field;
    ASSERT_EQ(std::memcmp(&real, &library_real, sizeof real), 0) << field;
    ASSERT_EQ(std::memcmp(&number, &library_number, sizeof number), 0) << field;
  }
}

TEST(ReadIntegerField, TakesWholeNumbersOnly) {
  struct Case {
    const char* field;
    int status;
    int64_t value;
  };
  const Case cases[] = {
      {"  12", 0, 12},
      {"1 2", 0, 12},
      {"   ", 0, 0},
      {"-  5", 0, -5},
      {"+7", 0, 7},
      {"-9223372036854775808", 0, INT64_MIN},
      {"9223372036854775808", BAD_VALUE, 0},
      {"12.", BAD_VALUE, 0},
      {"1E2", BAD_VALUE, 0},
      {"-", BAD_VALUE, 0},
      {"1-", BAD_VALUE, 0},
      {"A", BAD_VALUE, 0},
      {"\t1", BAD_VALUE, 0},
  };
  for (const Case& c : cases) {
    int64_t value = -7;
    ASSERT_EQ(read_integer_field(c.field, value), c.status) << '"' << c.field << '"';
    if (c.status == 0) {
      EXPECT_EQ(value, c.value) << c.field;
    }
  }
}

TEST(ReadRecord, DecodesTheObservationRecord) {
  const Format edits = parse_format(
      "(A1,I3,1X,A6,F5.0,F4.0,I3,2(1X,I2),F4.0,F5.0,1X,A1,3X,F5.0,T60,2F10.0)          ");
  std::vector<FieldValue> values;
  // TYPE, ANIMAL, STATION, TIME, BEARING, MONTH, DAY, YEAR, offsets, KIND, DISTANCE, X, Y.
  const std::string line = std::string("A") + " 12" + " " + "ST01  " + "  930" + " 45." + "  5" +
                           " " + "12" + " " + "88" + " 90." + "  2.5" + " " + "L" + "   " +
                           "  1 5" + std::string(11, ' ') + "    100.25" + "      -250";
  ASSERT_EQ(read_record(line, edits, values), 0);
  ASSERT_EQ(values.size(), 14u);
  EXPECT_EQ(values[0].text, "A");
  EXPECT_EQ(values[1].integer, 12);
  EXPECT_EQ(values[2].text, "ST01  ");
  EXPECT_EQ(values[3].real, 930.0f);
  EXPECT_EQ(values[4].real, 45.0f);
  EXPECT_EQ(values[5].integer, 5);
  EXPECT_EQ(values[6].integer, 12);
  EXPECT_EQ(values[7].integer, 88);
  EXPECT_EQ(values[8].real, 90.0f);
  EXPECT_EQ(values[9].real, 2.5f);
  EXPECT_EQ(values[10].text, "L");
  EXPECT_EQ(values[11].real, 15.0f);  // "1 5": the blank inside means nothing
  EXPECT_EQ(values[12].real, 100.25f);
  EXPECT_EQ(values[13].real, -250.0f);

  // A short record reads as blank-padded: the missing number fields are 0, texts blanks.
  ASSERT_EQ(read_record("B  7", edits, values), 0);
  ASSERT_EQ(values.size(), 14u);
  EXPECT_EQ(values[1].integer, 7);
  EXPECT_EQ(values[2].text, "      ");
  EXPECT_EQ(values[13].real, 0.0f);

  // A letter in a number field stops the read there.
  ASSERT_EQ(read_record("A 12 ST01  9O0", edits, values), BAD_VALUE);
  EXPECT_EQ(values.size(), 3u);
}

TEST(ReadRecord, ImpliedDecimalsScaleAndPositions) {
  std::vector<FieldValue> values;
  ASSERT_EQ(read_record("1234567890", parse_format("(F5.2,T2,I2,TL1,A2,1PE4.1)"), values), 0);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].number, 123.45);
  EXPECT_EQ(values[1].integer, 23);
  EXPECT_EQ(values[2].text, "34");
  // 5678 with one implied decimal and a scale factor of 1: 567.8 / 10.
  EXPECT_FLOAT_EQ(values[3].real, 56.78f);
  ASSERT_EQ(read_record("1.5E1", parse_format("(1PE5.1)"), values), 0);
  EXPECT_EQ(values[0].real, 15.0f);  // an exponent overrides the scale factor
}

TEST(FreeWords, SplitsAtBlanksCommasAndTabsUpToASlash) {
  bool ended = true;
  EXPECT_EQ(free_words("  512.5, 1043.25\t0.0 ,, 1435.", ended),
            (std::vector<std::string>{"512.5", "1043.25", "0.0", "1435."}));
  EXPECT_FALSE(ended);
  EXPECT_EQ(free_words(" 1 2/ 3 4", ended), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(ended);
  EXPECT_EQ(free_words("3*1.5 2* 7"), (std::vector<std::string>{"1.5", "1.5", "1.5", "7"}));
  EXPECT_TRUE(free_words("        ").empty());
}

// The values the general reader gives for one record: its words one by one, each parsed, into
// values[filled] on, at most until the values are full. False at the first bad word.
template <typename Number>
bool general_reading(std::string_view record, std::vector<Number>& values, std::size_t& filled,
                     bool& ended) {
  struct Store : FreeWordTaker {
    Store(std::vector<Number>& values, std::size_t& filled) : values(values), filled(filled) {}
    bool take(std::string_view word) override {
      float real = 0;
      double number = 0;
      if (parse_free_real(word, real, number) != 0) return false;
      if constexpr (std::is_same_v<Number, float>) {
        values[filled++] = real;
      } else {
        values[filled++] = number;
      }
      return true;
    }
    std::vector<Number>& values;
    std::size_t& filled;
  } store(values, filled);
  return take_free_words(record, ended, values.size() - filled, store);
}

// Checks the one-pass reading of `record` into `size` values from `filled` on against the
// general reader; returns whether the record was taken in one pass.
template <typename Number>
bool plain_agrees(const std::string& record, std::size_t size, std::size_t filled) {
  std::vector<Number> fast(size, Number(-7)), general(size, Number(-7));
  std::size_t fast_filled = filled, general_filled = filled;
  bool ended = true;
  if (!take_plain_decimals(record, std::span<Number>(fast), fast_filled)) {
    EXPECT_EQ(fast_filled, filled) << '"' << record << '"';
    return false;
  }
  EXPECT_TRUE(general_reading(record, general, general_filled, ended)) << '"' << record << '"';
  EXPECT_FALSE(ended) << '"' << record << '"';
  EXPECT_EQ(fast_filled, general_filled) << '"' << record << '"';
  for (std::size_t i = filled; i < size; ++i) {
    EXPECT_EQ(std::memcmp(&fast[i], &general[i], sizeof(Number)), 0)
        << '"' << record << "\" value " << i;
  }
  return true;
}

// The one-pass reading of the usual record of plain decimals gives the general reader's values,
// bit for bit; it declines every record with a word it does not take whole.
TEST(TakePlainDecimals, GivesTheGeneralReadersValuesOrDeclines) {
  struct Case {
    const char* record;
    std::size_t size, filled;
    bool taken;
  };
  const Case cases[] = {
      {"  512000.125  5234000.375", 2, 0, true},
      {"512.5,1043.25", 2, 0, true},
      {"\t-3.5\t\t+7. ,, .25  ", 3, 0, true},
      {"-0.0 0", 2, 0, true},
      {"000000000000012.5 1", 2, 0, false},  // 16 digits with the leading zeros
      {"123456789012345 1", 2, 0, true},     // 15 digits
      {"0.12345678901234", 1, 0, true},
      {"0.123456789012345", 1, 0, false},  // 16 digits
      {"16777218.7 3", 2, 0, true},        // a REAL rounded from the double
      // Half-way between two REALs: the library rounds the decimal.
      {"16777217 1", 2, 0, false},
      {"1 5234000.25", 2, 0, false},
      {"1.5 2.5 junk after the values", 2, 0, true},
      {"1.5", 3, 1, true},  // the record ends first: the next record goes on
      {"", 2, 0, true},     // an empty record gives nothing
      {"7 8", 3, 2, true},  // only the value still to fill
      {"1.5 2e1", 2, 0, false},
      {"1.5 2.5/", 2, 0, false},
      {"1.5 / 2.5", 2, 0, false},
      {"2*1.5", 2, 0, false},
      {"1.5 2*", 2, 0, false},
      {"1-2 3", 2, 0, false},
      {"- 3", 2, 0, false},
      {". 3", 2, 0, false},
      {"+-3 4", 2, 0, false},
      {"1.2.3 4", 2, 0, false},
      {"12x 5", 2, 0, false},
      {"1.5\r 2", 2, 0, false},
      {"1.5 2d0", 2, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain_agrees<float>(c.record, c.size, c.filled), c.taken) << '"' << c.record << '"';
    EXPECT_EQ(plain_agrees<double>(c.record, c.size, c.filled), c.taken) << '"' << c.record << '"';
  }

  // Records put together from words of every kind, with every separator.
  const char* const pieces[] = {"-", "+", ".",  "e", "E5",   "d-2",  "*",   "/",
                                "x", "0", "00", ":", "\x80", "\xff", "\x01"};
  const char* const separators[] = {" ", ",", "\t", "  ", ", ", ",,"};
  std::mt19937_64 random(230725);
  int taken = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string record = random() % 4 == 0 ? " " : "";
    const int words = 1 + int(random() % 4);
    for (int w = 0; w < words; ++w) {
      if (w > 0) record += separators[random() % std::size(separators)];
      if (random() % 3 == 0) record += random() % 2 == 0 ? "-" : "+";
      const int digits = int(random() % 18);
      for (int d = 0; d < digits; ++d) record += char('0' + random() % 10);
      if (random() % 2 == 0)
        record.insert(record.size() - std::size_t(random() % (digits + 1)), ".");
      if (random() % 8 == 0) record += pieces[random() % std::size(pieces)];
    }
    if (random() % 4 == 0) record += separators[random() % std::size(separators)];
    const std::size_t size = 1 + std::size_t(random() % 3);
    const std::size_t filled = std::size_t(random() % size);
    taken += plain_agrees<float>(record, size, filled);
    plain_agrees<double>(record, size, filled);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(taken, 2000);  // the usual records are taken in one pass
}

TEST(ParseFree, AcceptsTheUsualNumberForms) {
  struct Case {
    const char* word;
    int status;
    double number;
  };
  const Case reals[] = {{"12", 0, 12},         {"-3.5", 0, -3.5},      {"1.5E3", 0, 1500},
                        {".5", 0, 0.5},        {"5.", 0, 5},           {"+2d-1", 0, 0.2},
                        {"", BAD_VALUE, 0},    {"1.5X", BAD_VALUE, 0}, {"-", BAD_VALUE, 0},
                        {"1 2", BAD_VALUE, 0}, {"ABC", BAD_VALUE, 0}};
  for (const Case& c : reals) {
    float real = 0;
    double number = 0;
    ASSERT_EQ(parse_free_real(c.word, real, number), c.status) << '"' << c.word << '"';
    if (c.status == 0) {
      EXPECT_EQ(number, c.number) << c.word;
      EXPECT_EQ(real, float(c.number)) << c.word;
    }
  }
  int64_t value = 0;
  EXPECT_EQ(parse_free_integer("-25", value), 0);
  EXPECT_EQ(value, -25);
  for (const char* word : {"25.", "2.5", "1E2", "", "+", "x"}) {
    EXPECT_EQ(parse_free_integer(word, value), BAD_VALUE) << word;
  }
}

// The runtime's own table (fixtures/make_format_table.f90 prints it with gfortran): every output
// row must come out alike; every input row must read alike but where this reader is stricter.
TEST(FormatTable, MatchesTheFortranRuntime) {
  std::ifstream table(std::string(QUORVEX_TEST_DATA) + "/fixtures/format_table.txt");
  ASSERT_TRUE(table.is_open());
  auto bits_of = [](const std::string& hex) {
    return std::bit_cast<double>(uint64_t(std::stoull(hex, nullptr, 16)));
  };
  int outputs = 0, inputs = 0;
  std::string line;
  while (std::getline(table, line)) {
    const std::size_t open = line.find('|');
    const std::size_t close = line.find('|', open + 1);
    ASSERT_NE(close, std::string::npos) << line;
    const std::string between = line.substr(open + 1, close - open - 1);
    std::istringstream head(line.substr(0, open));
    std::istringstream tail(line.substr(close + 1));
    std::string direction, edit;
    head >> direction >> edit;
    const Format edits = parse_format("(" + edit + ")");
    ASSERT_FALSE(edits.empty()) << line;
    if (direction == "OUT") {
      std::string kind, value;
      head >> kind >> value;
      std::string written;
      if (kind == "I8") {
        written = format_record(edits, {int64_t(std::stoll(value))});
      } else if (kind == "CH") {
        written = format_record(edits, {std::string_view(value)});
      } else {
        written = format_record(edits, {bits_of(value)});
      }
      EXPECT_EQ(written, between) << line;
      ++outputs;
      continue;
    }
    ASSERT_EQ(direction, "IN") << line;
    ++inputs;
    int status = 0;
    tail >> status;
    std::vector<FieldValue> values;
    const int ours = read_record(between, edits, values);
    if (edit[0] == 'I') {
      int64_t integer = 0;
      tail >> integer;
      std::string compact = between;
      std::erase(compact, ' ');
      // A lone sign is no number here.
      if (status == 0 && (compact == "+" || compact == "-")) {
        EXPECT_EQ(ours, BAD_VALUE) << line;
      } else {
        ASSERT_EQ(ours, status == 0 ? 0 : BAD_VALUE) << line;
        if (ours == 0) {
          EXPECT_EQ(values.at(0).integer, integer) << line;
        }
      }
      continue;
    }
    std::string real_bits, number_bits;
    tail >> real_bits >> number_bits;
    std::string compact = between;
    std::erase(compact, ' ');
    // A lone sign or point, two signs, an exponent without digits before it, or a value beyond
    // a REAL's range read as numbers in the runtime; here they are input errors.
    const bool stricter = compact == "+" || compact == "-" || compact == "." || compact == "--1" ||
                          compact == "E5" || std::isinf(bits_of(real_bits));
    if (status == 0 && stricter) {
      EXPECT_EQ(ours, BAD_VALUE) << line;
      continue;
    }
    ASSERT_EQ(ours, status == 0 ? 0 : BAD_VALUE) << line;
    if (ours != 0) continue;
    EXPECT_EQ(std::bit_cast<uint64_t>(double(values.at(0).real)),
              std::bit_cast<uint64_t>(bits_of(real_bits)))
        << line;
    EXPECT_EQ(std::bit_cast<uint64_t>(values.at(0).number),
              std::bit_cast<uint64_t>(bits_of(number_bits)))
        << line;
  }
  EXPECT_GT(outputs, 0);
  EXPECT_GT(inputs, 0);
}

TEST(Fit, CutsOrPadsToTheWidth) {
  EXPECT_EQ(fit("ABC", 5), "ABC  ");
  EXPECT_EQ(fit("ABCDEF", 4), "ABCD");
  EXPECT_EQ(fit("", 2), "  ");
}

}  // namespace
}  // namespace quorvex::io
