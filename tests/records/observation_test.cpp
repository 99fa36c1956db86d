#include "records/observation.hpp"

#include <gtest/gtest.h>

#include "io/edit.hpp"
#include "io/units.hpp"

namespace quorvex::records {
namespace {

// Builds a record column by column: TYPE, ANIMAL, STATION, TIME, BEARING, MONTH, DAY, YEAR,
// offset bearing and distance, KIND, DISTANCE, then X and Y from column 60.
std::string record(std::string_view left, std::string_view xy = "") {
  std::string line = io::fit(left, 59);
  line += xy;
  return io::fit(line, 80);
}

TEST(Observation, DecodesEveryField) {
  //                  1   5     12   17  21 24 27 30  34   39  44
  std::string line =
      record("A 12 ST0001 1435 275  5 12 88  90  100 L    50", "    512.50   1043.25");
  Observation obs;
  ASSERT_EQ(decode_observation(line, observation_format(), obs), 0);
  EXPECT_EQ(obs.TYPE, 'A');
  EXPECT_EQ(obs.ANIMAL, 12);
  EXPECT_EQ(obs.STATION, "ST0001");
  EXPECT_EQ(obs.TIME, 1435.0f);
  EXPECT_EQ(obs.BEARING, 275.0f);
  EXPECT_EQ(obs.MONTH, 5);
  EXPECT_EQ(obs.DAY, 12);
  EXPECT_EQ(obs.YEAR, 88);
  EXPECT_EQ(obs.OFFSET_BEARING, 90.0f);
  EXPECT_EQ(obs.OFFSET_DISTANCE, 100.0f);
  EXPECT_EQ(obs.KIND, 'L');
  EXPECT_EQ(obs.DISTANCE, 50.0f);
  EXPECT_EQ(obs.X, 512.5f);
  EXPECT_EQ(obs.Y, 1043.25f);
}

TEST(Observation, FieldRules) {
  const struct {
    std::string line;
    float time, bearing, x;
    int animal;
  } cases[] = {
      // blanks inside a field are ignored; an all-blank field is zero
      {record("B  7 ST01    9 3 0    1  1 89"), 93.0f, 0.0f, 0.0f, 7},
      // a point in the field overrides the implied position; signs are allowed
      {record("A  3 ST01    930-5.5  1  1 89", "     -12.5"), 930.0f, -5.5f, -12.5f, 3},
      // a short line reads as blank-padded
      {"A  1 ST01  1000  45", 1000.0f, 45.0f, 0.0f, 1},
  };
  for (const auto& c : cases) {
    Observation obs;
    ASSERT_EQ(decode_observation(c.line, observation_format(), obs), 0) << c.line;
    EXPECT_EQ(obs.TIME, c.time) << c.line;
    EXPECT_EQ(obs.BEARING, c.bearing) << c.line;
    EXPECT_EQ(obs.X, c.x) << c.line;
    EXPECT_EQ(obs.ANIMAL, c.animal) << c.line;
  }
}

TEST(Observation, LetterInANumberFieldIsAnInputError) {
  Observation obs;
  EXPECT_EQ(decode_observation(record("A  1 ST01  1O00  45"), observation_format(), obs),
            io::BAD_VALUE);
  EXPECT_EQ(decode_observation(record("A 1X ST01  1000  45"), observation_format(), obs),
            io::BAD_VALUE);
  EXPECT_EQ(decode_observation(record("A  1 ST01  1000  45  5 12 88", "      12.x"),
                               observation_format(), obs),
            io::BAD_VALUE);
}

TEST(Observation, DerivedDates) {
  EXPECT_EQ(day_of_year(88, 1, 1), 1);
  EXPECT_EQ(day_of_year(88, 3, 1), 61);  // 88 is divisible by 4
  EXPECT_EQ(day_of_year(89, 3, 1), 60);
  EXPECT_EQ(day_of_year(88, 12, 31), 366);
  EXPECT_EQ(day_of_year(89, 12, 31), 365);
  EXPECT_EQ(julian(88, 123), 88.123f);
  EXPECT_EQ(julian(88, 366), 88.366f);
  EXPECT_EQ(date_number(88, 5, 12), 880512);
  EXPECT_EQ(date_number(0, 1, 2), 102);
  EXPECT_EQ(observation_format().size(), 80u);
  EXPECT_EQ(observation_format().substr(0, 70),
            "(A1,I3,1X,A6,F5.0,F4.0,I3,2(1X,I2),F4.0,F5.0,1X,A1,3X,F5.0,T60,2F10.0)");
}

}  // namespace
}  // namespace quorvex::records
