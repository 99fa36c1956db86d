// Kappa and the confidence ellipse: the worked example's figures, the ellipse's shrinking with
// the square root of kappa, and the ring of points on it.
#include "locate/confidence_ellipse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "locate/concentration.hpp"

namespace quorvex::locate {
namespace {

const std::vector<StationBearing> WORKED = {
    {554045, 2813867, 300}, {553355, 2813873, 20}, {553207, 2814120, 90}};

Fix worked_fix() {
  Fix fix;
  EXPECT_EQ(lenth_fix(WORKED, fix), NoFix::none);
  return fix;
}

TEST(Kappa, FromABearingSdAndFromAMeanCosine) {
  EXPECT_NEAR(kappa_from_sd(2.0), 821.38, 0.005);
  // A small spread: kappa near 1 / s^2.
  const double s = 0.5 * std::numbers::pi / 180;
  EXPECT_NEAR(kappa_from_sd(0.5) * s * s, 1.0, 1e-3);
  EXPECT_EQ(kappa_from_mean_cosine(1.0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(kappa_from_mean_cosine(0.0), 0.0);
  EXPECT_EQ(kappa_from_mean_cosine(-0.3), 0.0);
  // The mean cosine that a bearing sd gives leads back to the same kappa.
  EXPECT_DOUBLE_EQ(kappa_from_mean_cosine(std::exp(-0.5 * 0.1 * 0.1)),
                   kappa_from_sd(0.1 * 180 / std::numbers::pi));
}

TEST(Ellipse, TheWorkedExampleAtNinetyFivePercent) {
  EXPECT_NEAR(confidence_scale(0.95), 5.9915, 5e-5);
  const Fix fix = worked_fix();
  Ellipse e;
  ASSERT_TRUE(confidence_ellipse(WORKED, fix.x, fix.y, kappa_from_sd(2.0), 0.95, e));
  EXPECT_NEAR(e.semi_major, 27.02, 0.005);
  EXPECT_NEAR(e.semi_minor, 18.34, 0.005);
  EXPECT_NEAR(e.bearing_major, 66.9, 0.05);
  EXPECT_NEAR(e.area, 1556.0, 0.5);
  EXPECT_NEAR(e.area, std::numbers::pi * e.semi_major * e.semi_minor, 1e-6);
}

TEST(Ellipse, ShrinksAsTheSquareRootOfKappaGrows) {
  const Fix fix = worked_fix();
  Ellipse base;
  ASSERT_TRUE(confidence_ellipse(WORKED, fix.x, fix.y, 100.0, 0.95, base));
  for (double kappa : {25.0, 400.0, 10000.0}) {
    Ellipse e;
    ASSERT_TRUE(confidence_ellipse(WORKED, fix.x, fix.y, kappa, 0.95, e));
    const double shrink = std::sqrt(kappa / 100.0);
    EXPECT_NEAR(e.semi_major * shrink, base.semi_major, 1e-9);
    EXPECT_NEAR(e.semi_minor * shrink, base.semi_minor, 1e-9);
    EXPECT_NEAR(e.area * shrink * shrink, base.area, 1e-6);
    EXPECT_NEAR(e.bearing_major, base.bearing_major, 1e-9);
  }
  // A higher level, a larger ellipse.
  Ellipse wider;
  ASSERT_TRUE(confidence_ellipse(WORKED, fix.x, fix.y, 100.0, 0.99, wider));
  EXPECT_NEAR(wider.semi_major / base.semi_major,
              std::sqrt(confidence_scale(0.99) / confidence_scale(0.95)), 1e-12);
}

TEST(Ellipse, NoneWithoutAConcentrationOrOnAStation) {
  const Fix fix = worked_fix();
  Ellipse e;
  EXPECT_FALSE(confidence_ellipse(WORKED, fix.x, fix.y, 0.0, 0.95, e));
  EXPECT_FALSE(
      confidence_ellipse(WORKED, fix.x, fix.y, std::numeric_limits<double>::infinity(), 0.95, e));
  EXPECT_FALSE(confidence_ellipse(WORKED, WORKED[1].x, WORKED[1].y, 100.0, 0.95, e));
}

TEST(Ellipse, TheRingLiesOnTheEllipseClosedAndCounterclockwise) {
  const Fix fix = worked_fix();
  Ellipse e;
  ASSERT_TRUE(confidence_ellipse(WORKED, fix.x, fix.y, kappa_from_sd(2.0), 0.95, e));
  const auto ring = ellipse_ring(fix.x, fix.y, e, 72);
  ASSERT_EQ(ring.size(), 73u);
  EXPECT_EQ(ring.front(), ring.back());
  // Each point, in the axes of the ellipse, satisfies (u / a)^2 + (v / b)^2 = 1.
  const double azimuth = e.bearing_major * std::numbers::pi / 180;
  double twice_area = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const double dx = ring[i].first - fix.x, dy = ring[i].second - fix.y;
    const double u = dx * std::sin(azimuth) + dy * std::cos(azimuth);
    const double v = -dx * std::cos(azimuth) + dy * std::sin(azimuth);
    EXPECT_NEAR(std::pow(u / e.semi_major, 2) + std::pow(v / e.semi_minor, 2), 1.0, 1e-9);
    twice_area += ring[i].first * ring[i + 1].second - ring[i + 1].first * ring[i].second;
  }
  // Counterclockwise, and the 72-gon's area just inside the ellipse's.
  EXPECT_GT(twice_area, 0);
  EXPECT_NEAR(twice_area / 2 / e.area,
              72 * std::sin(2 * std::numbers::pi / 72) / (2 * std::numbers::pi), 1e-6);
}

}  // namespace
}  // namespace quorvex::locate
