#include "homerange/center.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "home_fixture.hpp"

namespace quorvex::homerange {
namespace {

using testing::HomeFixture;
using CenterTest = HomeFixture;

// A center with all the digits of its REALs, for the failure messages.
std::string digits(float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.9g, %.9g)", double(x), double(y));
  return text;
}

TEST_F(CenterTest, ThreeMethodsOnPointsOnTheDiagonal) {
  load({{1, 1}, {2, 2}, {4, 4}});
  float xc = 0, yc = 0;
  CENAVG(points, 3, xc, yc);
  EXPECT_FLOAT_EQ(xc, 7.0f / 3.0f);
  EXPECT_FLOAT_EQ(yc, 7.0f / 3.0f);
  ASSERT_TRUE(CENGEO(points, 3, xc, yc));
  EXPECT_FLOAT_EQ(xc, 2.0f);
  EXPECT_FLOAT_EQ(yc, 2.0f);
  ASSERT_TRUE(CENHAR(points, 3, xc, yc));
  EXPECT_FLOAT_EQ(xc, 3.0f / 1.75f);
  EXPECT_FLOAT_EQ(yc, 3.0f / 1.75f);
}

TEST_F(CenterTest, SinglePointIsEveryCenterAndDstsrtLeavesItAlone) {
  load({{3.5f, 8.25f}});
  points.at(1, 3) = -7.0f;
  float xc = 0, yc = 0;
  CENAVG(points, 1, xc, yc);
  EXPECT_EQ(std::make_pair(xc, yc), std::make_pair(3.5f, 8.25f));
  ASSERT_TRUE(CENGEO(points, 1, xc, yc));
  EXPECT_FLOAT_EQ(xc, 3.5f);
  EXPECT_FLOAT_EQ(yc, 8.25f);
  ASSERT_TRUE(CENHAR(points, 1, xc, yc));
  EXPECT_FLOAT_EQ(xc, 3.5f);
  EXPECT_FLOAT_EQ(yc, 8.25f);
  DSTSRT(points, 1, 0.0f, 0.0f);
  EXPECT_EQ(value(1, 3), -7.0f);
}

// Locations in UTM meters: coordinates near 512000 and 4123000, a quarter meter apart. Sums of
// REALs would reach 1E9 and 8E9, where a REAL keeps steps of 64 and 1024: the center would move
// by meters. Half the points at (512000.125, 4123000.25), half at (512000.375, 4123000.75), in
// turn: the mean is (512000.25, 4123000.5) by hand, and the geometric and harmonic means of two
// values m - d and m + d are sqrt(m^2 - d^2) and (m^2 - d^2) / m, within 1E-7 of m.
TEST_F(CenterTest, LargeCoordinatesKeepTheirDigitsInTheSums) {
  std::vector<std::pair<float, float>> xy;
  for (int i = 0; i < 1000; ++i) {
    xy.emplace_back(512000.125f, 4123000.25f);
    xy.emplace_back(512000.375f, 4123000.75f);
  }
  load(xy);
  const std::pair<float, float> center{512000.25f, 4123000.5f};
  float xc = 0, yc = 0;
  CENAVG(points, 2000, xc, yc);
  EXPECT_EQ(std::make_pair(xc, yc), center) << "CENAVG " << digits(xc, yc);
  ASSERT_TRUE(CENGEO(points, 2000, xc, yc));
  EXPECT_EQ(std::make_pair(xc, yc), center) << "CENGEO " << digits(xc, yc);
  ASSERT_TRUE(CENHAR(points, 2000, xc, yc));
  EXPECT_EQ(std::make_pair(xc, yc), center) << "CENHAR " << digits(xc, yc);
}

// Scattered locations of the same kind, checked against sums made in long double (the mean from
// exact sums of quarter meters): each center is the REAL nearest the true one.
TEST_F(CenterTest, CentersOfScatteredLargeCoordinatesAreTheNearestReals) {
  constexpr int32_t N = 2000;
  std::vector<std::pair<float, float>> xy;
  for (int i = 0; i < N; ++i) {
    xy.emplace_back(512000.0f + float((i * 37) % 101) * 0.25f,
                    4123000.0f + float((i * 53) % 97) * 0.5f);
  }
  load(xy);
  int64_t quarters_x = 0, quarters_y = 0;
  long double log_x = 0, log_y = 0, inverse_x = 0, inverse_y = 0;
  for (const auto& [x, y] : xy) {
    quarters_x += int64_t(x * 4.0f);
    quarters_y += int64_t(y * 4.0f);
    log_x += std::log((long double)x);
    log_y += std::log((long double)y);
    inverse_x += 1.0L / x;
    inverse_y += 1.0L / y;
  }
  float xc = 0, yc = 0;
  CENAVG(points, N, xc, yc);
  EXPECT_EQ(std::make_pair(xc, yc), std::make_pair(float((long double)quarters_x / (4 * N)),
                                                   float((long double)quarters_y / (4 * N))))
      << "CENAVG " << digits(xc, yc);
  ASSERT_TRUE(CENGEO(points, N, xc, yc));
  EXPECT_EQ(std::make_pair(xc, yc),
            std::make_pair(float(std::exp(log_x / N)), float(std::exp(log_y / N))))
      << "CENGEO " << digits(xc, yc);
  ASSERT_TRUE(CENHAR(points, N, xc, yc));
  EXPECT_EQ(std::make_pair(xc, yc), std::make_pair(float(N / inverse_x), float(N / inverse_y)))
      << "CENHAR " << digits(xc, yc);
}

// The geometric center needs logarithms and the harmonic one inverses: data without them are
// refused and the center is left as it was.
TEST_F(CenterTest, CentersThatDoNotExistAreRefused) {
  struct Case {
    std::vector<std::pair<float, float>> xy;
    bool geometric, harmonic;
  };
  for (const Case& c : {Case{{{1, 1}, {0, 2}}, false, false}, Case{{{1, 1}, {-2, 2}}, false, true},
                        Case{{{1, 1}, {-1, 2}}, false, false},  // the inverses of X cancel
                        Case{{{5, 1}, {2, 0}}, false, false}}) {
    load(c.xy);
    float xc = 99, yc = 99;
    EXPECT_EQ(CENGEO(points, 2, xc, yc), c.geometric);
    EXPECT_EQ(xc, 99.0f);
    EXPECT_EQ(CENHAR(points, 2, xc, yc), c.harmonic);
    if (!c.harmonic) {
      EXPECT_EQ(xc, 99.0f);
    }
  }
}

// Distances 5, 1, 3, 1 in table order a, b, c, d end as d, b, c, a: the two points at
// distance 1 come out in the reverse of their table order. Values 4 to 8 stay in their rows.
TEST_F(CenterTest, DstsrtOrderOfTheShellSort) {
  load({{5, 0}, {0, 1}, {-3, 0}, {0, -1}});  // a, b, c, d around (0, 0)
  for (int32_t row = 1; row <= 4; ++row) {
    for (int32_t v = 4; v <= 8; ++v) points.at(row, v) = float(10 * row + v);
  }
  DSTSRT(points, 4, 0.0f, 0.0f);
  const std::vector<std::pair<float, float>> expected = {{0, -1}, {0, 1}, {-3, 0}, {5, 0}};
  const float distances[] = {1, 1, 3, 5};
  for (int32_t row = 1; row <= 4; ++row) {
    EXPECT_EQ(std::make_pair(value(row, 1), value(row, 2)), expected[std::size_t(row - 1)]);
    EXPECT_EQ(value(row, 3), distances[row - 1]);
    for (int32_t v = 4; v <= 8; ++v) EXPECT_EQ(value(row, v), float(10 * row + v));
  }
}

TEST_F(CenterTest, DstsrtSortsALargeTableNearestFirst) {
  std::vector<std::pair<float, float>> xy;
  for (int i = 0; i < 2000; ++i)
    xy.emplace_back(float((i * 7919) % 2003), float((i * 104729) % 1999));
  load(xy);
  DSTSRT(points, 2000, 1000.0f, 1000.0f);
  for (int32_t row = 1; row <= 2000; ++row) {
    double dx = 1000.0 - value(row, 1), dy = 1000.0 - value(row, 2);
    EXPECT_EQ(value(row, 3), float(std::sqrt(dx * dx + dy * dy)));  // X, Y and distance together
    if (row > 1) {
      ASSERT_LE(value(row - 1, 3), value(row, 3));
    }
  }
}

}  // namespace
}  // namespace quorvex::homerange
