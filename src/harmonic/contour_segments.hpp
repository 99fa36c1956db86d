// The segment list of one activity contour: the line pieces that the contouring finds cell by
// cell, kept for the joining into sub-areas.
#pragma once

#include <array>
#include <cstdint>

namespace quorvex::harmonic {

constexpr int32_t CONTOURS = 3;         // contours asked for in one cycle
constexpr int32_t MOST_SEGMENTS = 175;  // segments kept for one contour

struct Point {
  float X = 0, Y = 0;
  bool operator==(const Point&) const = default;  // both coordinates exactly equal
};

struct Segment {
  Point start, end;  // (X1, Y1) and (X2, Y2) in the order the contouring found them
  int32_t used = 0;  // 0 until the segment is placed in a sub-area
};

struct SegmentList {
  int32_t count = 0;  // segments found; those past MOST_SEGMENTS are not kept
  std::array<Segment, MOST_SEGMENTS> segments{};

  // Counts a segment and keeps it while there is room.
  void add(Point start, Point end) {
    ++count;
    if (count <= MOST_SEGMENTS) segments[std::size_t(count - 1)] = Segment{start, end, 0};
  }
  // Segment c, numbered from 1.
  Segment& at(int32_t c) { return segments[std::size_t(c - 1)]; }
};

}  // namespace quorvex::harmonic
