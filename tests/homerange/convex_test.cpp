#include "homerange/convex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "geometry/compass_bearing.hpp"
#include "geometry/polygon_area.hpp"
#include "home_fixture.hpp"

namespace quorvex::homerange {
namespace {

using testing::comment;
using testing::HomeFixture;
using testing::RESULT;
using testing::ROWS;
using testing::SCREEN;

class ConvexTest : public HomeFixture {
 protected:
  // Runs CONVEX and returns the perimeter entries.
  std::vector<std::pair<float, float>> walk(int32_t npts) {
    int16_t nper = -1;
    CONVEX(units, 0, SCREEN, points, npts, coordinates, nper);
    std::vector<std::pair<float, float>> perimeter;
    for (int32_t i = 0; i < nper; ++i) perimeter.emplace_back(x_column()[i], y_column()[i]);
    return perimeter;
  }
};

using Walk = std::vector<std::pair<float, float>>;

TEST_F(ConvexTest, SquareWithAnInnerPointIsWalkedClockwiseFromTheLeft) {
  load({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}});
  EXPECT_EQ(walk(5), (Walk{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}));
}

TEST_F(ConvexTest, StartVertexAndRepeatedPoints) {
  // Two points share the smallest X: the lower one starts. Copies of the start are skipped.
  load({{0, 8}, {0, 0}, {0, 0}, {6, 4}, {0, 0}, {0, 8}});
  EXPECT_EQ(walk(6), (Walk{{0, 0}, {0, 8}, {6, 4}, {0, 0}}));
  // All points in one place: the perimeter is that point alone.
  load({{2, 3}, {2, 3}, {2, 3}});
  EXPECT_EQ(walk(3), (Walk{{2, 3}}));
  EXPECT_TRUE(walk(0).empty());
}

// Points straight north or south of a vertex, far away: the corners of a 500 by 2000 rectangle
// make a polygon of the whole rectangle, with every corner on it.
TEST_F(ConvexTest, PointsDueNorthAndSouthAtAnyDistance) {
  load({{0, 0}, {500, 0}, {500, 2000}, {0, 2000}, {250, 1000}});
  Walk perimeter = walk(5);
  EXPECT_EQ(perimeter, (Walk{{0, 0}, {0, 2000}, {500, 2000}, {500, 0}, {0, 0}}));
  EXPECT_EQ(geometry::POLYAR(x_column(), y_column(), int32_t(perimeter.size())), 1000000.0);
  // Of two points straight ahead on one bearing the later in the table is taken.
  load({{100, 100}, {100, 90000}, {100, -90000}, {101, 0}});
  EXPECT_EQ(walk(4), (Walk{{100, -90000}, {100, 90000}, {101, 0}, {100, -90000}}));
}

// An independent hull: Andrew's monotone chain on the same points, in 64 bits.
double hull_area(std::vector<std::pair<double, double>> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return 0.0;
  auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<double, double>> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  double area = 0.0;
  for (std::size_t i = 0; i + 1 < k; ++i)
    area += h[i].first * h[i + 1].second - h[i + 1].first * h[i].second;
  return std::fabs(area) / 2.0;
}

TEST_F(ConvexTest, AreaAgreesWithAnIndependentHullOnRandomPoints) {
  std::mt19937 random(20240611);
  for (int set = 0; set < 300; ++set) {
    SCOPED_TRACE(set);
    int n = std::uniform_int_distribution<int>(3, 300)(random);
    // Whole-number grids give collinear and repeated points and points straight above each other.
    bool grid = set % 2 == 0;
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    std::uniform_int_distribution<int> cell(0, 40);
    std::vector<std::pair<float, float>> xy;
    std::vector<std::pair<double, double>> copy;
    for (int i = 0; i < n; ++i) {
      float x = grid ? float(cell(random) * 25) : coordinate(random);
      float y = grid ? float(cell(random) * 25) : coordinate(random);
      xy.emplace_back(x, y);
      copy.emplace_back(x, y);
    }
    load(xy);
    Walk perimeter = walk(n);
    ASSERT_GE(perimeter.size(), 1u);
    EXPECT_EQ(perimeter.front(), perimeter.back());
    // Every location lies inside the clockwise polygon or on its edge.
    for (std::size_t i = 0; i + 1 < perimeter.size(); ++i) {
      auto [ax, ay] = perimeter[i];
      auto [bx, by] = perimeter[i + 1];
      double length = std::hypot(double(bx) - ax, double(by) - ay);
      for (auto [px, py] : copy) {
        double cross = (double(bx) - ax) * (py - ay) - (double(by) - ay) * (px - ax);
        ASSERT_LE(cross, 1e-3 * length) << "location " << px << "," << py << " outside edge " << i;
      }
    }
    double expected = hull_area(copy);
    double area = geometry::POLYAR(x_column(), y_column(), int32_t(perimeter.size()));
    EXPECT_NEAR(area, expected, 1e-6 * std::max(1.0, expected));
  }
}

// The walk as the algorithm states it, every location looked at from every vertex.
Walk every_location_walk(const records::PointTable& points, int32_t npts) {
  int32_t start = 1;
  for (int32_t j = 1; j <= npts; ++j) {
    const float x = points.at(j, 1), y = points.at(j, 2);
    if (x < points.at(start, 1) || (x == points.at(start, 1) && y < points.at(start, 2))) start = j;
  }
  Walk perimeter = {{points.at(start, 1), points.at(start, 2)}};
  float previous = 0.0f;
  for (;;) {
    const auto [xv, yv] = perimeter.back();
    float smallest = 360.0f;
    int32_t candidate = 0;
    for (int32_t j = 1; j <= npts; ++j) {
      const float x = points.at(j, 1), y = points.at(j, 2);
      if (x == xv && y == yv) continue;
      const float b =
          float(geometry::compass_bearing(double(x) - xv, double(y) - yv, 57.29578, 90.0));
      if (b <= smallest && b >= previous) {
        candidate = j;
        smallest = b;
      }
    }
    if (candidate == 0) {
      if (perimeter.size() > 1) perimeter.push_back(perimeter.front());
      return perimeter;
    }
    previous = smallest;
    perimeter.emplace_back(points.at(candidate, 1), points.at(candidate, 2));
    if (perimeter.back() == perimeter.front()) return perimeter;
  }
}

// Locations deep inside are left out of the walk: the perimeter is the very one of the walk
// over every location, on clouds with locations just inside the edges, on the edges, on a
// circle, on a grid and in UTM metres.
TEST_F(ConvexTest, LeavingOutInnerLocationsChangesNoPerimeter) {
  std::mt19937 random(1985);
  std::normal_distribution<float> scatter(0.0f, 250.0f);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto cloud = [&](int kind) {
    std::vector<std::pair<float, float>> xy;
    for (int i = 0; i < 2000; ++i) {
      const float t = unit(random), angle = 6.2831853f * t;
      switch (kind) {
        case 0:  // UTM metres about a den
          xy.emplace_back(512000.0f + scatter(random), 5234000.0f + scatter(random));
          break;
        case 1:  // a square, a tenth of the locations on or a hair inside its edges
          if (i % 10 == 0) {
            const float inward = (i % 20 == 0 ? 0.0f : 1e-5f) * unit(random);
            xy.emplace_back(inward + 0.0f, 1000.0f * t);
          } else {
            xy.emplace_back(1000.0f * unit(random), 1000.0f * unit(random));
          }
          break;
        case 2:  // on a circle, and within a hair of it
          xy.emplace_back(5000.0f + (1000.0f - (i % 2) * 0.01f) * std::cos(angle),
                          3000.0f + (1000.0f - (i % 2) * 0.01f) * std::sin(angle));
          break;
        default:  // a grid of whole numbers: collinear and repeated locations
          xy.emplace_back(float(int(unit(random) * 20) * 50), float(int(unit(random) * 20) * 50));
          break;
      }
    }
    return xy;
  };
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    load(cloud(kind));
    const Walk expected = every_location_walk(points, 2000);
    const Walk perimeter = walk(2000);
    ASSERT_EQ(perimeter.size(), expected.size());
    for (std::size_t i = 0; i < perimeter.size(); ++i) {
      ASSERT_EQ(std::memcmp(&perimeter[i], &expected[i], sizeof perimeter[i]), 0) << "entry " << i;
    }
  }
}

TEST_F(ConvexTest, HomeReportsTheSquareAtOneAndTenMetersPerUnit) {
  struct Case {
    float meters;
    const char* hectares;
    const char* circumference;
  };
  for (const Case& c :
       {Case{1.0f, "        0.01", "       40.00"}, Case{10.0f, "        1.00", "      400.00"}}) {
    SCOPED_TRACE(c.meters);
    ASSERT_EQ(units.open(RESULT, folder.path("result.txt")), 0);
    screen.clear();
    load({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}});
    HOME(input(5, c.meters, RESULT));
    EXPECT_EQ(shown(), std::string("HOME RANGE ANALYSIS\n\nBASED ON    5 LOCATIONS\n") +
                           "AREA OF USE EQUALS               HECTARES\n" +
                           "    CONVEX POLYGON METHOD = " + c.hectares + "\n" +
                           "CIRCUMFERENCE OF THIS AREA OF USE = " + c.circumference + " METERS\n" +
                           "DIVERSITY INDEX FOR THIS AREA OF USE =         1.13\n");
    EXPECT_EQ(result(), comment("@ CONVEX HOME RANGE ANALYSIS BASED ON    5 LOCATIONS") +
                            comment(std::string("@ AREA (CONVEX METHOD)") + c.hectares) +
                            comment(std::string("@ CIRCUMFERENCE") + c.circumference) +
                            comment("@ DIVERSITY INDEX        1.13") +
                            comment("CONVEX HOME RANGE") + comment("PERIMETER") + "     5\n" +
                            "       0.000       0.000\n       0.000      10.000\n"
                            "      10.000      10.000\n      10.000       0.000\n"
                            "       0.000       0.000\n");
  }
}

TEST_F(ConvexTest, HomeOnPointsWithoutAreaWritesNoRecords) {
  const std::string message =
      "AREA = 0.0, ANIMAL NEVER MOVED OR ONLY MOVED LINEARLY\n PROGRAM CONTINUED ???????";
  for (int32_t npts : {3, 1, 0}) {
    SCOPED_TRACE(npts);
    ASSERT_EQ(units.open(RESULT, folder.path("result.txt")), 0);
    screen.clear();
    load({{1, 1}, {2, 2}, {4, 4}});
    HOME(input(npts, 1.0f, RESULT));
    EXPECT_EQ(shown(), message);
    EXPECT_EQ(result(), "");
  }
}

TEST_F(ConvexTest, DebuggingMessagesGoToTheDebugUnit) {
  load({{0, 0}, {0, 10}, {10, 0}});
  HOME(input(3, 1.0f, 0, SCREEN));
  const std::string text = shown();
  EXPECT_EQ(text.substr(0, text.find("HOME RANGE")),
            "HOME -- NLOC =     3\n"
            "CONVEX -- NLOC =     3\n"
            "CONVEX -- X MINIMUM =        0.00\n"
            "CONVEX -- PERIM POINT =    1        0.00        0.00\n"
            "CONVEX -- PERIM POINT =    2        0.00       10.00\n"
            "CONVEX -- PERIM POINT =    3       10.00        0.00\n"
            "CONVEX -- PERIM POINT =    4        0.00        0.00\n"
            "HOME -- PERIMETER LENGTH =       34.14\n"
            "HOME -- AREA =       50.00\n\n");
}

}  // namespace
}  // namespace quorvex::homerange
