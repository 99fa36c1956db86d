#include "homerange/distance_total.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "records/point_table.hpp"

namespace quorvex::homerange {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Every kernel this processor can run, the plain loop first.
std::vector<Lanes> kernels() {
  std::vector<Lanes> all{Lanes::plain};
  if (widest_lanes() != Lanes::plain) all.push_back(Lanes::four);
  if (widest_lanes() == Lanes::eight) all.push_back(Lanes::eight);
  return all;
}

float plain_total(float start, const std::vector<double>& terms) {
  float total = start;
  for (const double term : terms) total = float(total + term);
  return total;
}

// Bit for bit, so that a NaN equals a NaN of the same bits and -0 differs from 0.
void expect_same_real(float expected, float got) {
  EXPECT_EQ(std::bit_cast<uint32_t>(expected), std::bit_cast<uint32_t>(got))
      << expected << " != " << got;
}

struct Terms {
  const char* what;
  float start;
  std::vector<double> terms;
};

// A total of `start` and then, after each of `lead` (to reach a binade), many terms close to
// half of the REAL grid there: exact halves, halves a little more or less than 64-bit rounding
// can move, and whole steps of the grid that change the total's last bit.
Terms near_ties(const char* what, float start, double g, std::mt19937& random) {
  Terms t{what, start, {}};
  const double nudges[] = {0.0, 0x1p-30, -0x1p-30, 0x1p-29, -0x1p-29, 0x1p-27, -0x1p-27, 0x1p-20};
  std::uniform_int_distribution<int> pick(0, 9);
  for (int i = 0; i < 600; ++i) {
    const int k = pick(random);
    if (k >= 8) {
      t.terms.push_back(k == 8 ? g : 3.0 * g);
    } else {
      t.terms.push_back(g / 2.0 + g * nudges[k]);
    }
  }
  return t;
}

TEST(RealTotalTest, EveryKernelGivesThePlainLoopsBits) {
  std::mt19937 random(23);
  std::vector<Terms> cases;
  // Clouds of distances of many sizes and scales, from 0 and from a running total.
  for (const double scale : {1e-42, 1e-30, 1e-3, 1.0, 250.0, 3e5, 1e12, 1e30, 1e33}) {
    for (const std::size_t size : {0u, 1u, 7u, 31u, 32u, 33u, 100u, 2000u, 5000u}) {
      std::lognormal_distribution<double> spread(0.0, 0.7);
      Terms t{"cloud", 0.0f, {}};
      for (std::size_t i = 0; i < size; ++i) t.terms.push_back(scale * spread(random));
      cases.push_back(t);
      t.what = "cloud after a total";
      t.start = float(scale * 1000.0);
      cases.push_back(t);
    }
  }
  // Terms of every magnitude: the total leaves its binade often, terms larger than it.
  {
    Terms t{"wild magnitudes", 0.0f, {}};
    std::uniform_real_distribution<double> exponent(-60.0, 60.0);
    for (int i = 0; i < 4000; ++i) t.terms.push_back(std::exp2(exponent(random)));
    cases.push_back(t);
  }
  // Random bits below the grid, so many terms are near a tie.
  {
    Terms t{"coarse total, fine terms", 0x1p24f, {}};
    std::uniform_int_distribution<uint64_t> bits(0, (uint64_t(1) << 40) - 1);
    for (int i = 0; i < 3000; ++i) t.terms.push_back(double(bits(random)) * 0x1p-40);
    cases.push_back(t);
  }
  // Crafted ties: where 64-bit rounding makes or breaks a tie, and exact halves that the
  // total's last bit decides.
  cases.push_back(near_ties("ties at 2^20", 0x1p20f, 0x1p-3, random));
  cases.push_back(near_ties("ties at 2^20 + g", 0x1p20f + 0.125f, 0x1p-3, random));
  cases.push_back(near_ties("ties below 1", 0.75f, 0x1p-24, random));
  cases.push_back(near_ties("ties near the top", 0x1p100f, 0x1p77, random));
  cases.push_back(near_ties("ties among the smallest normals", 0x1p-125f, 0x1p-149, random));
  {
    // The total climbs through binades while its terms sit on ties of each.
    Terms t{"ties across binades", 1.0f, {}};
    for (int e = 0; e < 40; ++e) {
      const double g = std::exp2(double(e) - 23.0);
      for (int i = 0; i < 40; ++i) t.terms.push_back(g / 2.0 + (i % 3 == 0 ? g * 0x1p-30 : 0.0));
      t.terms.push_back(std::exp2(double(e)));
    }
    cases.push_back(t);
  }
  // Zeros, negatives, NaN, infinities, overflow, subnormal totals, all among ordinary terms.
  {
    std::vector<double> ordinary(80, 1.5);
    auto with = [&](const char* what, float start, std::vector<double> odd) {
      Terms t{what, start, ordinary};
      for (std::size_t i = 0; i < odd.size(); ++i) t.terms[10 + 7 * i] = odd[i];
      cases.push_back(t);
    };
    with("zeros", 0.0f, {0.0, -0.0, 0.0, 0.0});
    with("negative zero first", -0.0f, {});
    with("negative terms", 100.0f, {-1.25, -0x1p-30, -100.0, -1e30});
    with("NaN", 100.0f, {NaN});
    with("infinity", 100.0f, {INF});
    with("minus infinity", 100.0f, {-INF});
    with("infinities", 100.0f, {INF, -INF});
    with("overflow", 3e38f, {3e38, 1e300});
    with("huge term", 1.0f, {0x1p140});
    with("subnormal terms", 0x1p-140f, {0x1p-149, 0x1p-130, 0x1p-150});
    Terms t{"subnormal total", 0x1p-149f, std::vector<double>(200, 0x1p-150)};
    cases.push_back(t);
    // A negative term takes the total down a binade, where the small terms' bits count.
    t = {"negative term into a finer grid", 1000.0f, std::vector<double>(100, 3 * 0x1p-17)};
    t.terms[0] = -600.0;
    cases.push_back(t);
  }
  for (const Terms& t : cases) {
    SCOPED_TRACE(std::string(t.what) + ", " + std::to_string(t.terms.size()) + " terms from " +
                 std::to_string(t.start));
    const float expected = plain_total(t.start, t.terms);
    for (const Lanes lanes : kernels()) {
      SCOPED_TRACE(int(lanes));
      expect_same_real(expected, real_total(t.start, t.terms.data(), t.terms.size(), lanes));
    }
  }
}

// Rows of a point table: X and Y the first two values of each row of records::ROW_VALUES.
std::vector<float> rows_of(const std::vector<std::pair<float, float>>& points) {
  std::vector<float> rows(points.size() * records::ROW_VALUES, 7.0f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    rows[i * records::ROW_VALUES] = points[i].first;
    rows[i * records::ROW_VALUES + 1] = points[i].second;
  }
  return rows;
}

TEST(DistanceTotalTest, EveryKernelGivesThePlainLoopsBits) {
  std::mt19937 random(2024);
  struct Cloud {
    float center, spread;
    std::size_t size;
  };
  std::vector<std::vector<std::pair<float, float>>> clouds;
  for (const Cloud c :
       {Cloud{5000.0f, 250.0f, 2000}, Cloud{0.0f, 1.0f, 257}, Cloud{500000.0f, 30.0f, 1000},
        Cloud{1e-20f, 1e-22f, 300}, Cloud{1e18f, 1e17f, 600}, Cloud{3.0f, 0.0f, 300},
        Cloud{0.0f, 1e3f, 1}, Cloud{1.0f, 2.0f, 0}, Cloud{4e6f, 5e5f, 5000}}) {
    std::normal_distribution<float> scatter(0.0f, c.spread);
    std::vector<std::pair<float, float>> points;
    for (std::size_t i = 0; i < c.size; ++i)
      points.emplace_back(c.center + scatter(random), c.center / 2 + scatter(random));
    clouds.push_back(points);
  }
  // Odd coordinates among ordinary ones.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  clouds.push_back({{1, 2}, {3, 4}, {nan, 4}, {5, 6}});
  clouds.push_back(std::vector<std::pair<float, float>>(100, {2.0f, 3.0f}));
  clouds.back()[50] = {inf, 3.0f};
  clouds.push_back({{3e38f, -3e38f}, {-3e38f, 3e38f}, {1, 1}});
  for (const auto& points : clouds) {
    SCOPED_TRACE(std::to_string(points.size()) + " locations");
    const std::vector<float> rows = rows_of(points);
    double sx = 0, sy = 0;
    for (const auto& [x, y] : points) sx += x, sy += y;
    const double mx = points.empty() ? 0.0 : sx / double(points.size());
    const double my = points.empty() ? 0.0 : sy / double(points.size());
    float radius = 0.0f;
    for (const auto& [x, y] : points) {
      const double dx = x - mx, dy = y - my;
      radius = float(radius + std::sqrt(dx * dx + dy * dy));
    }
    for (const Lanes lanes : kernels()) {
      SCOPED_TRACE(int(lanes));
      expect_same_real(radius, distance_total(rows.data(), points.size(), mx, my, lanes));
    }
  }
}

TEST(DistanceTotalTest, DistancesOnTiesOfTheRunningTotal) {
  // From the center (0, 0) the distance of (x, 0) is |x|: one location at 2^20, then locations
  // half a REAL step of 2^20 away (ties that the total's last bit decides), whole steps that
  // change that bit, and the odd one a little off the tie.
  std::mt19937 random(99);
  std::uniform_int_distribution<int> pick(0, 5);
  const float steps[] = {0.0625f, -0.0625f, 0.0625f, 0.125f, 0.375f, 0.0625f + 0x1p-20f};
  std::vector<std::pair<float, float>> points{{0x1p20f, 0.0f}};
  for (int i = 0; i < 700; ++i) points.emplace_back(steps[pick(random)], 0.0f);
  const std::vector<float> rows = rows_of(points);
  float radius = 0.0f;
  for (const auto& point : points) radius = float(radius + std::fabs(double(point.first)));
  for (const Lanes lanes : kernels()) {
    SCOPED_TRACE(int(lanes));
    expect_same_real(radius, distance_total(rows.data(), points.size(), 0.0, 0.0, lanes));
  }
}

}  // namespace
}  // namespace quorvex::homerange
