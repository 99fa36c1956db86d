#include "harmonic/sub_areas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harmonic/session.hpp"

namespace quorvex::harmonic {
namespace {

using testing::comment;
using testing::count;
using testing::RESULT;
using testing::Session;

SegmentList segments(const std::vector<std::pair<Point, Point>>& pieces) {
  SegmentList list;
  for (const auto& piece : pieces) list.add(piece.first, piece.second);
  return list;
}

// The four sides of the square of side `side` at (x, y), stored out of walking order and with
// two of them turned round.
std::vector<std::pair<Point, Point>> square(float x, float y, float side) {
  return {{{x, y}, {x + side, y}},
          {{x + side, y + side}, {x, y + side}},
          {{x + side, y + side}, {x + side, y}},
          {{x, y}, {x, y + side}}};
}

// A rectangle of 250 square units at 10 meters per unit is 2.5 hectares. Its sides are joined
// though stored out of order and two of them backwards, and the polygon is written as a
// segment that closes on its first point.
TEST(ReportContour, TwoHundredFiftySquareUnitsAtTenMetersPerUnit) {
  SegmentList list =
      segments({{{0, 25}, {0, 0}}, {{10, 25}, {10, 0}}, {{10, 0}, {0, 0}}, {{10, 25}, {0, 25}}});
  Session session("");
  report_contour(session.units, 6, RESULT, 50.0f, list, 10.0f);
  EXPECT_EQ(session.result(), comment("@------- Contour =  50.percent") +
                                  comment("@------------ subcontour =    1") +
                                  "------- Contour =  50.percent\n"
                                  "------------ subcontour =    1\n"
                                  "     5\n"
                                  "       0.000      25.000\n"
                                  "       0.000       0.000\n"
                                  "      10.000       0.000\n"
                                  "      10.000      25.000\n"
                                  "       0.000      25.000\n" +
                                  comment("@ (contour) UNIT-AREA =      250.000000") +
                                  comment("@ (contour) Hectare-AREA =        2.500000") +
                                  comment("@ total contour Hectare-AREA =        2.500000"));
  EXPECT_EQ(session.shown(),
            "\n\n------ Contour = \x1b[1m 50.\x1b[0mpercent\n"
            "\n\n----------- subcontour = \x1b[1m   1\x1b[0m\n"
            "(contour) UNIT-AREA =      250.000000\n"
            "(contour) Hectare-AREA =        2.500000\n"
            "\x1b[1mtotal contour Hectare-AREA =        2.500000\x1b[0m");
}

// Two separate islands at one level are two sub-areas, and the contour's total adds their
// hectares.
TEST(ReportContour, TwoIslandsAreAdded) {
  std::vector<std::pair<Point, Point>> pieces = square(0, 0, 100);
  for (const auto& side : square(300, 0, 200)) pieces.push_back(side);
  SegmentList list = segments(pieces);
  Session session("");
  report_contour(session.units, 6, RESULT, 80.0f, list, 1.0f);
  const std::string result = session.result();
  EXPECT_EQ(count(result, "------------ subcontour =    2\n"), 1);
  EXPECT_NE(result.find(comment("@ (contour) Hectare-AREA =        1.000000")), std::string::npos);
  EXPECT_NE(result.find(comment("@ (contour) Hectare-AREA =        4.000000")), std::string::npos);
  EXPECT_NE(result.find(comment("@ total contour Hectare-AREA =        5.000000")),
            std::string::npos);
}

// Contours that are not written: each says why on the console and the result file gets
// nothing.
TEST(ReportContour, SkippedContours) {
  std::vector<std::pair<Point, Point>> nine;
  for (int i = 0; i < 9; ++i)
    for (const auto& side : square(float(20 * i), 0, 10)) nine.push_back(side);
  std::vector<std::pair<Point, Point>> many;
  for (int i = 0; i < 176; ++i) many.push_back({{float(i), 0}, {float(i + 1), 0}});
  const std::string out_of_focal_area =
      "Contour goes out of focal area.  95.percent contour skipped.\n"
      "Try a smaller contour and contact the QUORVEX maintainer for help.";
  struct Case {
    const char* name;
    std::vector<std::pair<Point, Point>> pieces;
    std::string shown;
  };
  for (const Case& c : {
           Case{"no segment", {}, ""},
           Case{"one segment", {{{0, 0}, {1, 1}}}, out_of_focal_area},
           Case{"an open line",
                {{{0, 0}, {1, 0}}, {{2, 0}, {1, 0}}, {{2, 0}, {3, 1}}},
                out_of_focal_area},
           Case{"nine islands", nine,
                "Too many sub-areas within the  95.percent contour. It will be skipped.\n"
                "You need more animal locations or a larger minimum distance between animal\n"
                "locations and grid intersections."},
           Case{"176 segments", many,
                "More than 175 perimeter points in the contour.  95.percent contour skipped\n"
                "Contact the QUORVEX maintainer for help."},
       }) {
    SCOPED_TRACE(c.name);
    SegmentList list = segments(c.pieces);
    Session session("");
    report_contour(session.units, 6, RESULT, 95.0f, list, 1.0f);
    EXPECT_EQ(session.shown(), c.shown);
    EXPECT_EQ(session.result(), "");
  }
}

// Nine islands: the eighth is closed before the ninth is refused.
TEST(JoinSubAreas, EightSubAreasAtMost) {
  std::vector<std::pair<Point, Point>> nine;
  for (int i = 0; i < 9; ++i)
    for (const auto& side : square(float(20 * i), 0, 10)) nine.push_back(side);
  SegmentList list = segments(nine);
  SubAreas sub_areas;
  EXPECT_EQ(join_sub_areas(list, sub_areas), Joining::too_many_sub_areas);
  EXPECT_EQ(sub_areas.S, 9);
  EXPECT_EQ(sub_areas.areas[7].n, 4);
  EXPECT_EQ(list.at(32).used, 1);
  EXPECT_EQ(list.at(33).used, 0);
}

// A closed contour of 175 segments stored so that every pass over the list joins only one:
// closing it takes 174 passes and more than 30000 comparisons, and it closes.
TEST(JoinSubAreas, AClosedContourInTheUnluckiestOrderCloses) {
  std::vector<Point> corners;
  for (int i = 0; i < MOST_SEGMENTS; ++i) {
    const double angle = 2.0 * 3.14159265358979 * i / MOST_SEGMENTS;
    corners.push_back({float(100.0 * std::cos(angle)), float(100.0 * std::sin(angle))});
  }
  // Segment 1 goes from corner 0 to 1, and each later one stands in the list after the one
  // that follows it round the polygon.
  SegmentList list;
  list.add(corners[0], corners[1]);
  for (int i = MOST_SEGMENTS - 1; i >= 1; --i)
    list.add(corners[std::size_t(i)], corners[std::size_t((i + 1) % MOST_SEGMENTS)]);
  SubAreas sub_areas;
  ASSERT_EQ(join_sub_areas(list, sub_areas), Joining::closed);
  EXPECT_EQ(sub_areas.S, 1);
  EXPECT_EQ(sub_areas.areas[0].n, MOST_SEGMENTS);
  for (int32_t e = 0; e < MOST_SEGMENTS; ++e)
    EXPECT_EQ(sub_areas.areas[0].elements[std::size_t(e)].start, corners[std::size_t(e)]);
}

}  // namespace
}  // namespace quorvex::harmonic
