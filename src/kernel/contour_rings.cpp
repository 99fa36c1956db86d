// Each crossing of the level lies on a grid edge between two sample points (cell centres, and a
// ring of samples beyond the grid that are below every level). A square of four samples holds
// zero, one or two contour pieces; each piece is directed so that the region lies on its left
// and runs from the edge where the square's boundary, walked counter-clockwise, leaves the
// region to an edge where it enters it. Where two opposite corners are inside (a saddle), the
// mean of the four decides whether the region joins them. The pieces are then chained by their
// edges, which are exact, never by comparing coordinates.
#include "kernel/contour_rings.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "io/edit.hpp"

namespace quorvex::kernel {

namespace {

struct Sampler {
  const Grid& grid;
  double level;
  int64_t width;  // samples a row, padding included

  bool pad(int64_t r, int64_t c) const {
    return r < 0 || c < 0 || r >= grid.rows || c >= grid.columns;
  }
  double value(int64_t r, int64_t c) const {
    return pad(r, c) ? 0.0 : grid.density[std::size_t(r * grid.columns + c)];
  }
  bool inside(int64_t r, int64_t c) const { return !pad(r, c) && value(r, c) >= level; }

  // Edges: 2 * sample index, + 0 from (r, c) to (r, c + 1), + 1 from (r, c) to (r + 1, c).
  int64_t edge(int64_t r, int64_t c, bool vertical) const {
    return 2 * ((r + 1) * width + (c + 1)) + (vertical ? 1 : 0);
  }

  // The crossing on an edge: interpolated between the two samples, or on the grid's border
  // when one of them lies beyond it.
  void crossing(int64_t id, double& x, double& y) const {
    const bool vertical = (id & 1) != 0;
    const int64_t sample = id / 2;
    const int64_t r = sample / width - 1, c = sample % width - 1;
    const int64_t r2 = vertical ? r + 1 : r, c2 = vertical ? c : c + 1;
    double t = 0.5;
    if (!pad(r, c) && !pad(r2, c2)) {
      const double a = value(r, c), b = value(r2, c2);
      t = (level - a) / (b - a);
    }
    x = grid.centre_x(c) + t * double(c2 - c) * grid.cell;
    y = grid.centre_y(r) + t * double(r2 - r) * grid.cell;
  }
};

// A coordinate as the file's three decimals give it back.
double as_written(double value) {
  float real = 0;
  double number = 0;
  const std::string text = io::format_fixed(value, 14, 3);
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos || io::parse_free_real(text.substr(begin), real, number) != 0)
    return value;
  return number;
}

// The shoelace sum: positive for a ring that runs counter-clockwise.
double signed_area(const std::vector<double>& x, const std::vector<double>& y) {
  double sum = 0;
  for (std::size_t i = 0; i + 1 < x.size(); ++i) sum += x[i] * y[i + 1] - x[i + 1] * y[i];
  return sum / 2;
}

// Even-odd test of a point against a closed ring.
bool encloses(const Ring& ring, double px, double py) {
  bool in = false;
  for (std::size_t i = 0; i + 1 < ring.x.size(); ++i) {
    const double x1 = ring.x[i], y1 = ring.y[i], x2 = ring.x[i + 1], y2 = ring.y[i + 1];
    if ((y1 > py) != (y2 > py) && px < x1 + (py - y1) * (x2 - x1) / (y2 - y1)) in = !in;
  }
  return in;
}

struct Box {
  double xmin, xmax, ymin, ymax;
};

Box box_of(const Ring& ring) {
  const auto [xmin, xmax] = std::minmax_element(ring.x.begin(), ring.x.end());
  const auto [ymin, ymax] = std::minmax_element(ring.y.begin(), ring.y.end());
  return {*xmin, *xmax, *ymin, *ymax};
}

}  // namespace

std::string ring_coordinate(double value) {
  return io::format_fixed(value, 14, 3);
}

std::vector<Ring> trace_rings(const Grid& grid, double level) {
  const Sampler s{grid, level, int64_t(grid.columns) + 2};
  std::unordered_map<int64_t, int64_t> next;
  std::vector<int64_t>
      starts;  // in the order found, for a ring order that does not depend on hashing
  for (int64_t r = -1; r < grid.rows; ++r) {
    for (int64_t c = -1; c < grid.columns; ++c) {
      // Corners counter-clockwise from the lower left; edge i runs from corner i to corner i + 1.
      const std::array<bool, 4> in{s.inside(r, c), s.inside(r, c + 1), s.inside(r + 1, c + 1),
                                   s.inside(r + 1, c)};
      if (in[0] == in[1] && in[1] == in[2] && in[2] == in[3]) continue;
      const std::array<int64_t, 4> edges{s.edge(r, c, false), s.edge(r, c + 1, true),
                                         s.edge(r + 1, c, false), s.edge(r, c, true)};
      const bool saddle = in[0] == in[2] && in[1] == in[3];
      bool joined = false;
      if (saddle) {
        const double mean =
            (s.value(r, c) + s.value(r, c + 1) + s.value(r + 1, c + 1) + s.value(r + 1, c)) / 4;
        joined = mean >= level;
      }
      for (int i = 0; i < 4; ++i) {
        if (!(in[std::size_t(i)] && !in[std::size_t((i + 1) % 4)])) continue;  // not leaving
        // The edge where the walk enters again: the next one, or for a saddle whose inside
        // corners stay apart, the one before.
        int j = (i + 1) % 4;
        if (saddle && !joined) j = (i + 3) % 4;
        if (!saddle) {
          while (!(!in[std::size_t(j)] && in[std::size_t((j + 1) % 4)])) j = (j + 1) % 4;
        }
        next[edges[std::size_t(i)]] = edges[std::size_t(j)];
        starts.push_back(edges[std::size_t(i)]);
      }
    }
  }

  std::vector<Ring> found;
  std::unordered_map<int64_t, bool> taken;
  for (int64_t start : starts) {
    if (taken[start]) continue;
    Ring ring;
    int64_t at = start;
    do {
      taken[at] = true;
      double x = 0, y = 0;
      s.crossing(at, x, y);
      const double fx = as_written(x), fy = as_written(y);
      if (ring.x.empty() || fx != ring.x.back() || fy != ring.y.back()) {
        ring.x.push_back(fx);
        ring.y.push_back(fy);
      }
      at = next.at(at);
    } while (at != start);
    while (ring.x.size() > 1 && ring.x.back() == ring.x.front() &&
           ring.y.back() == ring.y.front()) {
      ring.x.pop_back();
      ring.y.pop_back();
    }
    if (ring.x.size() < 3) continue;
    ring.x.push_back(ring.x.front());
    ring.y.push_back(ring.y.front());
    ring.area = signed_area(ring.x, ring.y);
    ring.hole = ring.area < 0;
    found.push_back(std::move(ring));
  }

  // Each hole belongs to the smallest outer ring around it.
  std::vector<Box> boxes;
  for (const Ring& ring : found) boxes.push_back(box_of(ring));
  std::vector<int32_t> owner(found.size(), -1);
  for (std::size_t h = 0; h < found.size(); ++h) {
    if (!found[h].hole) continue;
    double smallest = 0;
    for (std::size_t o = 0; o < found.size(); ++o) {
      if (found[o].hole) continue;
      const Box& a = boxes[o];
      const Box& b = boxes[h];
      if (b.xmin < a.xmin || b.xmax > a.xmax || b.ymin < a.ymin || b.ymax > a.ymax) continue;
      if (owner[h] >= 0 && found[o].area >= smallest) continue;
      if (!encloses(found[o], found[h].x[0], found[h].y[0])) continue;
      owner[h] = int32_t(o);
      smallest = found[o].area;
    }
  }
  std::vector<Ring> rings;
  for (std::size_t o = 0; o < found.size(); ++o) {
    if (found[o].hole) continue;
    const int32_t outer = int32_t(rings.size());
    rings.push_back(found[o]);
    for (std::size_t h = 0; h < found.size(); ++h) {
      if (owner[h] != int32_t(o)) continue;
      rings.push_back(found[h]);
      rings.back().outer = outer;
    }
  }
  // A hole that no outer ring encloses cannot come from one level of one grid; keep it, as a
  // ring of its own, rather than lose its area.
  for (std::size_t h = 0; h < found.size(); ++h)
    if (found[h].hole && owner[h] < 0) rings.push_back(found[h]);
  return rings;
}

}  // namespace quorvex::kernel
