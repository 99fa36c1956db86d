/*
 * Fits a 4:3 picture to the terminal and divides the screen's lines among its dots or pixels. Both
 * layouts take the shape of one character cell, let the height or the width set the size,
 * whichever is tighter, then centre the picture and place the text lines from its left edge.
 */
#include "screen/picture_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "screen/text_lines.hpp"

namespace quorvex::screen {

namespace {

constexpr double PICTURE_SHAPE = 4.0 / 3.0;  // width over height of the PC display

struct Cell {
  double width, height;
};

Cell cell_of(const TerminalSize& size, Cell otherwise) {
  if (size.pixel_width <= 0 || size.pixel_height <= 0 || size.columns <= 0 || size.rows <= 0) {
    return otherwise;
  }
  return {double(size.pixel_width) / size.columns, double(size.pixel_height) / size.rows};
}

// The text lines start with the picture, or further left when 80 columns would not fit there.
int text_left(const TerminalSize& size, int picture_left) {
  // The upper bound must not be negative, which holds because neither layout makes the picture
  // wider than the terminal. With 100 columns and picture_left 18 the text starts at 18.
  return std::clamp(size.columns - TEXT_COLUMNS, 0, picture_left);
}

}  // namespace

std::vector<std::pair<int, int>> screen_blocks(int extent, int parts) {
  std::vector<std::pair<int, int>> result(std::size_t(std::max(parts, 0)));
  for (int i = 0; i < parts; ++i) {
    const int first = int(int64_t(i) * extent / parts);
    // With more parts than lines the division alone gives empty blocks: for 200 rows in 460 parts,
    // part 1 would be [0, 0) and becomes [0, 1).
    const int last = std::max(first + 1, int(int64_t(i + 1) * extent / parts));
    result[std::size_t(i)] = {first, std::min(last, extent)};
  }
  return result;
}

PictureLayout braille_layout(const TerminalSize& size) {
  const int columns = std::max(size.columns, 1), rows = std::max(size.rows, 1);
  const Cell cell = cell_of(size, {1.0, 2.0});
  PictureLayout layout;
  layout.rows = rows;
  // 24 rows of 1 x 2 cells want 64 columns; with only 40 there, the width decides and gives 15
  // rows.
  layout.columns = int(std::lround(rows * cell.height * PICTURE_SHAPE / cell.width));
  if (layout.columns > columns) {
    layout.columns = columns;
    layout.rows = int(std::lround(columns * cell.width / PICTURE_SHAPE / cell.height));
  }
  layout.columns = std::clamp(layout.columns, 1, columns);
  layout.rows = std::clamp(layout.rows, 1, rows);
  layout.left = (columns - layout.columns) / 2;
  layout.text_left = text_left(size, layout.left);
  return layout;
}

PictureLayout sixel_layout(const TerminalSize& size) {
  const int columns = std::max(size.columns, 1), rows = std::max(size.rows, 2);
  const Cell cell = cell_of(size, {10.0, 20.0});
  const double room_width = columns * cell.width, room_height = (rows - 1) * cell.height;
  PictureLayout layout;
  // 80 x 24 cells of 10 x 20 leave 800 x 460 pixels, so the image is 613 x 460 and takes 62 x 23
  // cells.
  layout.pixel_height = std::max(int(std::min(room_height, room_width / PICTURE_SHAPE)), 1);
  layout.pixel_width = std::max(int(layout.pixel_height * PICTURE_SHAPE), 1);
  layout.columns = std::min(int(std::ceil(layout.pixel_width / cell.width)), columns);
  layout.rows = std::min(int(std::ceil(layout.pixel_height / cell.height)), rows - 1);
  layout.left = (columns - layout.columns) / 2;
  layout.text_left = text_left(size, layout.left);
  return layout;
}

}  // namespace quorvex::screen
