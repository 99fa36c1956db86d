/*
 * Builds both outputs as text in memory and leaves the writing to the caller. result_records puts
 * the run's settings first, then the bandwidth and the grid, then for each level its figures
 * followed by its rings as segments. Numbers in those records go into fixed-width fields, while
 * the CSV of grid_csv uses the shortest exact form.
 */
#include "kernel/result_file.hpp"

#include <array>
#include <charconv>

#include "io/edit.hpp"
#include "records/comment_record.hpp"

namespace quorvex::kernel {

namespace {

using records::comment_record;

// Fw.d, or 1PEw.d where the number does not fit the F field (a study in large units).
std::string figure(double value, int width, int digits) {
  std::string text = io::format_fixed(value, width, digits);
  // An asterisk shows that the number overflowed its field; the exponent form is asked for the
  // same width, so the columns of the record stay in place.
  if (text.find('*') != std::string::npos) text = io::format_exponent(value, width, digits, 1);
  return text;
}

// to_chars gives the fewest digits that read back as the same double, so 0.1 stays "0.1". That
// takes at most 24 characters, so the array cannot overflow and the error code needs no test.
std::string shortest(double value) {
  std::array<char, 32> text{};
  auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

const char* method_text(const Estimate& e) {
  switch (e.method) {
    case BandwidthMethod::href:
      return e.sigma_rule == SigmaRule::mean_sd
                 ? "@ KERNEL BANDWIDTH BY HREF, SIGMA = (SD X + SD Y) / 2"
                 : "@ KERNEL BANDWIDTH BY HREF, SIGMA = SQRT((VAR X + VAR Y) / 2)";
    case BandwidthMethod::lscv:
      return e.lscv.failed ? "@ KERNEL BANDWIDTH BY LSCV, WHICH FAILED: HREF IS USED"
                           : "@ KERNEL BANDWIDTH BY LSCV";
    case BandwidthMethod::typed:
      return "@ KERNEL BANDWIDTH AS TYPED";
  }
  // Reached only by a value outside the enumeration, as every method returns above.
  return "";
}

}  // namespace

// The percent fills four columns, so level 50 with "PERCENT" gives "@ KERNEL LEVEL  50 PERCENT".
// Readers find the figures by this text, so its spacing is part of the file format.
std::string level_label(int32_t percent, const char* label) {
  return "@ KERNEL LEVEL" + io::format_integer(percent, 4) + " " + label;
}

int result_records(const Estimate& e, std::string& text, std::string& why) {
  text.clear();
  auto put = [&](const std::string& record) {
    text += record;
    text += '\n';
  };
  auto comment = [&](const std::string& record) { put(comment_record(record)); };
  // Areas grow with the square of the unit: at 100 meters per unit, 3 square units are 3 * 10000 /
  // 10000 = 3 hectares.
  const double square_meters = e.meters * e.meters;

  comment("@ KERNEL DENSITY HOME RANGE");
  comment("@ METERS PER UNIT" + io::format_fixed(e.meters, 10, 4));
  comment("@ INPUT FILE   " + io::fit(e.input, 40));
  comment("@ OUTPUT FILE  " + io::fit(e.output.empty() ? "STANDARD OUTPUT" : e.output, 40));
  comment("@ STARTING POINT" + io::format_integer(e.first, 8));
  comment("@ ENDING POINT" + io::format_integer(e.last, 10));
  // These go out as they stand, through put and not through comment_record.
  for (const std::string& record : e.comments) put(record);
  comment("@ KERNEL POINTS USED" + io::format_integer(e.n, 10));
  comment(method_text(e));
  comment("@ KERNEL SIGMA =" + figure(e.sigma, 20, 6));
  comment("@ KERNEL HREF =" + figure(e.reference, 20, 6));
  // The scores and the range searched exist only for this method; e.lscv is not read for the
  // others.
  if (e.method == BandwidthMethod::lscv) {
    comment("@ KERNEL LSCV FROM" + figure(e.lscv.lowest, 16, 6) + " TO" +
            figure(e.lscv.highest, 16, 6) + "," + io::format_integer(e.lscv.scores, 4) + " SCORES");
    if (e.lscv.failed) {
      comment("@ KERNEL LSCV FAILED: THE LOWEST BANDWIDTH TRIED SCORES BEST");
      comment("@ KERNEL (REPEATED LOCATIONS?); HREF IS USED");
    } else {
      comment("@ KERNEL LSCV SCORE =" + io::format_exponent(e.lscv.score, 20, 10, 1));
    }
  }
  comment("@ KERNEL H =" + figure(e.h, 20, 6));
  comment("@ KERNEL GRID ORIGIN X =" + figure(e.grid.x0, 18, 4) +
          " Y =" + figure(e.grid.y0, 18, 4));
  comment("@ KERNEL GRID CELL =" + figure(e.grid.cell, 16, 6) +
          " ROWS =" + io::format_integer(e.grid.rows, 9) +
          " COLUMNS =" + io::format_integer(e.grid.columns, 9));
  comment("@ KERNEL GRID EXTENT =" + io::format_fixed(e.extent, 10, 4));

  for (const Level& level : e.levels) {
    const Isopleth& iso = level.isopleth;
    const int32_t p = iso.percent;
    int64_t holes = 0;
    for (const Ring& ring : level.rings) holes += ring.hole ? 1 : 0;
    comment(level_label(p, "PERCENT"));
    comment(level_label(p, "DENSITY =") + io::format_exponent(iso.density, 20, 10, 1));
    comment(level_label(p, "CELLS =") + io::format_integer(iso.cells, 10));
    comment(level_label(p, "CELL AREA (UNITS) =") + figure(iso.cell_area, 20, 6));
    comment(level_label(p, "CELL AREA (HA) =") +
            figure(iso.cell_area * square_meters / 10000, 20, 6));
    comment(level_label(p, "POLYGON AREA (UNITS) =") + figure(level.polygon_area, 20, 6));
    comment(level_label(p, "POLYGON AREA (HA) =") +
            figure(level.polygon_area * square_meters / 10000, 20, 6));
    comment(level_label(p, "RINGS =") + io::format_integer(int64_t(level.rings.size()), 8) +
            " HOLES =" + io::format_integer(holes, 8));
    // Each ring's own area, a hole's negative: the polygon area is their sum.
    for (std::size_t k = 0; k < level.rings.size(); ++k)
      comment(level_label(p, "RING") + io::format_integer(int64_t(k) + 1, 6) +
              " AREA (UNITS) =" + figure(level.rings[k].area, 20, 6));
    if (iso.touches_edge) comment(level_label(p, "REACHES THE GRID EDGE: GIVE A LARGER --extent"));
    for (std::size_t k = 0; k < level.rings.size(); ++k) {
      const Ring& ring = level.rings[k];
      // 32767 is the largest count that the 16-bit N of a segment can carry. The test comes before
      // this ring's records, but text already holds everything put earlier, so a caller that gets
      // 1 must discard it.
      if (ring.x.size() > MOST_RING_POINTS) {
        why = "a ring of the " + std::to_string(p) + " % isopleth has " +
              std::to_string(ring.x.size()) + " corners, more than a segment holds (" +
              std::to_string(MOST_RING_POINTS) + "); give a larger --cell (now " +
              shortest(e.grid.cell) + ")";
        return 1;
      }
      std::string kind = " OUTER";
      // ring.outer counts from 0 and the RING records from 1, so outer 0 is written as ring 1. A
      // negative outer names no ring, and the hole is then written without one.
      if (ring.hole)
        kind = ring.outer >= 0 ? " HOLE IN RING" + io::format_integer(ring.outer + 1, 6) : " HOLE";
      // A segment is two title records, the count and one record for each corner. read_locations
      // numbers its records by the same layout, with the first point three records after the first
      // title.
      put(comment_record(" KERNEL" + io::format_integer(p, 4) + " PERCENT ISOPLETH"));
      put(comment_record(" RING" + io::format_integer(int64_t(k) + 1, 6) + kind));
      put(io::format_integer(int64_t(ring.x.size()), 6));
      for (std::size_t i = 0; i < ring.x.size(); ++i)
        put(ring_coordinate(ring.x[i]) + ring_coordinate(ring.y[i]));
    }
  }
  return 0;
}

// ranks must run parallel to grid.density, with one value for each cell in the same order.
std::string grid_csv(const Grid& grid, const std::vector<double>& ranks) {
  std::string text = "X,Y,DENSITY,VOLUME_RANK_PERCENT\n";
  // 64 bytes a row is only an estimate; longer rows make the string grow.
  text.reserve(text.size() + std::size_t(grid.cells()) * 64);
  for (int64_t r = grid.rows - 1; r >= 0; --r) {
    const std::string y = shortest(grid.centre_y(r));
    for (int64_t c = 0; c < grid.columns; ++c) {
      // Cells are stored row by row: with 200 columns, row 3 and column 5 is cell 605.
      const std::size_t cell = std::size_t(r * grid.columns + c);
      text += shortest(grid.centre_x(c));
      text += ',';
      text += y;
      text += ',';
      text += shortest(grid.density[cell]);
      text += ',';
      text += shortest(ranks[cell]);
      text += '\n';
    }
  }
  return text;
}

}  // namespace quorvex::kernel
