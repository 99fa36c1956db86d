#include "harmonic/grid_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace quorvex::harmonic {
namespace {

// The harmonic-mean grid worked the plain way, one intersection after the other and the
// locations in order: the truth that the fast pass must give bit for bit.
struct PlainGrid {
  std::vector<float> GX, GY;
  std::vector<std::vector<float>> H;
};

PlainGrid plain_grid_pass(const Grid& grid, const records::PointTable& points, int32_t N) {
  PlainGrid plain;
  for (int32_t i = 0; i <= grid.NDIV; ++i) {
    plain.GX.push_back(float(double(grid.XLO) + double(i) * double(grid.DX)));
    plain.GY.push_back(float(double(grid.YLO) + double(i) * double(grid.DY)));
  }
  const double MD = grid.MD;
  for (int32_t i = 0; i <= grid.NDIV; ++i) {
    plain.H.emplace_back();
    for (int32_t j = 0; j <= grid.NDIV; ++j) {
      const double gx = plain.GX[std::size_t(i)], gy = plain.GY[std::size_t(j)];
      double S = 0.0;
      for (int32_t k = 1; k <= N; ++k) {
        const double dx = double(points.at(k, 1)) - gx, dy = double(points.at(k, 2)) - gy;
        S += 1.0 / std::max(std::sqrt(dx * dx + dy * dy), MD);
      }
      plain.H.back().push_back(float(double(N) / S));
    }
  }
  return plain;
}

// Compares the grid lines and every H(I, J) as bit patterns, so that a last-bit difference, a
// NaN or a signed zero all count.
void expect_same_bits(const Grid& grid, const PlainGrid& plain) {
  for (std::size_t i = 0; i <= std::size_t(grid.NDIV); ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(grid.GX[i]), std::bit_cast<uint32_t>(plain.GX[i]))
        << "GX " << i;
    EXPECT_EQ(std::bit_cast<uint32_t>(grid.GY[i]), std::bit_cast<uint32_t>(plain.GY[i]))
        << "GY " << i;
  }
  int differences = 0;
  for (std::size_t i = 0; i <= std::size_t(grid.NDIV); ++i) {
    for (std::size_t j = 0; j <= std::size_t(grid.NDIV); ++j) {
      if (std::bit_cast<uint32_t>(grid.H[i][j]) != std::bit_cast<uint32_t>(plain.H[i][j]) &&
          ++differences <= 5) {
        ADD_FAILURE() << "H(" << i << ", " << j << ") = " << grid.H[i][j] << ", in order "
                      << plain.H[i][j];
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

Grid square_grid(int16_t NDIV, float XLO, float YLO, float L, float MD) {
  Grid grid;
  grid.NDIV = NDIV;
  grid.XLO = XLO;
  grid.YLO = YLO;
  grid.L = L;
  grid.DX = grid.DY = L / float(NDIV);
  grid.MD = MD;
  return grid;
}

TEST(GridPassTest, RandomLocationsGiveTheBitsOfTheInOrderSum) {
  struct Layout {
    const char* name;
    double x0, y0, side;  // the locations lie in this square
    float md_part;        // MD as a part of L; 0 for half a metre
  };
  const Layout layouts[] = {
      {"local coordinates", 100.0, 200.0, 100.0, 1.0f / 25},
      {"UTM metres", 512345.5, 5234567.25, 3000.0, 1.0f / 25},
      {"UTM metres, small MD", 512345.5, 5234567.25, 3000.0, 0.0f},
  };
  std::mt19937 random(1987);
  // The passes share one set of waiting threads, as in a run, but for those of 11 divisions,
  // which start threads of their own.
  command::Workers workers;
  for (const Layout& layout : layouts) {
    for (int32_t N : {1, 2, 7, 2000}) {
      for (int16_t NDIV : {int16_t(5), int16_t(11), int16_t(30)}) {
        SCOPED_TRACE(testing::Message() << layout.name << ", N " << N << ", NDIV " << NDIV);
        // The grid as HARMON lays it over the square: side 2 L, a quarter of L outside.
        const float L = float(2 * layout.side);
        Grid grid = square_grid(NDIV, float(layout.x0 - L / 4), float(layout.y0 - L / 4), L,
                                layout.md_part > 0 ? L * layout.md_part : 0.5f);
        grid.HMIN = 7.0f, grid.HMAX = 8.0f, grid.IMIN = 3, grid.JMIN = 4;
        // Every row of the table is filled; only rows 1..N may count.
        records::PointTable points;
        std::uniform_real_distribution<double> along(0.0, layout.side);
        for (int32_t k = 1; k <= points.rows(); ++k) {
          points.at(k, 1) = float(layout.x0 + along(random));
          points.at(k, 2) = float(layout.y0 + along(random));
        }
        // One location exactly on an intersection, so that its distance 0 becomes MD there.
        const int32_t on = N > 1 ? 2 : 1;
        points.at(on, 1) = float(double(grid.XLO) + 2.0 * double(grid.DX));
        points.at(on, 2) = float(double(grid.YLO) + double(NDIV - 1) * double(grid.DY));

        grid_pass(grid, points, N, NDIV == 11 ? nullptr : &workers);
        expect_same_bits(grid, plain_grid_pass(grid, points, N));
        if (N == 1) {
          EXPECT_EQ(grid.H[2][std::size_t(NDIV - 1)], grid.MD);
        }
        EXPECT_EQ(grid.HMIN, 7.0f);
        EXPECT_EQ(grid.HMAX, 8.0f);
        EXPECT_EQ(grid.IMIN, 3);
        EXPECT_EQ(grid.JMIN, 4);
      }
    }
  }
}

TEST(GridPassTest, HundredByFortyLocationsOnTenDivisions) {
  // Locations spanning 100 units in X and 40 in Y: L = 200, the grid from XMIN - 50 and
  // YMIN - 50 in steps of 20, MD = 8.
  const float XMIN = 300.0f, YMIN = 500.0f;
  records::PointTable points;
  const float locations[][2] = {{300, 500}, {400, 540}, {300, 540},       {400, 500},
                                {350, 520}, {330, 510}, {371.5f, 533.25f}};
  int32_t N = 0;
  for (const auto& location : locations) {
    ++N;
    points.at(N, 1) = location[0];
    points.at(N, 2) = location[1];
  }
  Grid grid = square_grid(10, XMIN - 50, YMIN - 50, 200, 200.0f / 25);
  ASSERT_EQ(grid.DX, 20.0f);
  ASSERT_EQ(grid.MD, 8.0f);
  grid_pass(grid, points, N);
  for (std::size_t i = 0; i <= 10; ++i) {
    EXPECT_EQ(grid.GX[i], 250.0f + 20.0f * float(i));
    EXPECT_EQ(grid.GY[i], 450.0f + 20.0f * float(i));
  }
  EXPECT_EQ(grid.GX[10], grid.XLO + grid.L);
  expect_same_bits(grid, plain_grid_pass(grid, points, N));
}

TEST(GridPassTest, OneLocationGivesItsDistanceClampedToMD) {
  // With one location H is the distance itself, and MD where the location is nearer than MD:
  // at (20, 30), on an intersection, and at the intersections within MD = 11 of it.
  records::PointTable points;
  points.at(1, 1) = 20.0f;
  points.at(1, 2) = 30.0f;
  Grid grid = square_grid(5, 0, 0, 50, 11.0f);
  grid_pass(grid, points, 1);
  for (std::size_t i = 0; i <= 5; ++i) {
    for (std::size_t j = 0; j <= 5; ++j) {
      const double d = std::hypot(10.0 * double(i) - 20.0, 10.0 * double(j) - 30.0);
      EXPECT_FLOAT_EQ(grid.H[i][j], float(std::max(d, 11.0))) << i << ", " << j;
    }
  }
  EXPECT_EQ(grid.H[2][3], 11.0f);
  EXPECT_EQ(grid.H[3][3], 11.0f);
  EXPECT_EQ(grid.H[0][0], float(std::sqrt(1300.0)));
}

}  // namespace
}  // namespace quorvex::harmonic
