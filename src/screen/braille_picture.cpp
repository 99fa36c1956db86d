#include "screen/braille_picture.hpp"

#include <algorithm>

#include "screen/picture_layout.hpp"

namespace quorvex::screen {

namespace {

// The pattern bit of the dot in column 0 or 1 and row 0 to 3 of a cell.
constexpr uint8_t DOT_BIT[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

std::vector<uint8_t> braille_dots(const Screen& screen, int columns, int rows) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  const auto across = screen_blocks(SCREEN_COLUMNS, 2 * columns);
  const auto down = screen_blocks(SCREEN_ROWS, 4 * rows);
  // Which dot columns are lit in each screen row, worked once a row.
  std::vector<uint8_t> lit(std::size_t(2 * columns));
  std::vector<uint8_t> cells(std::size_t(columns) * std::size_t(rows), 0);
  for (int dot_row = 0; dot_row < 4 * rows; ++dot_row) {
    std::fill(lit.begin(), lit.end(), 0);
    for (int row = down[std::size_t(dot_row)].first; row < down[std::size_t(dot_row)].second;
         ++row) {
      for (int dot = 0; dot < 2 * columns; ++dot) {
        if (lit[std::size_t(dot)]) continue;
        for (int column = across[std::size_t(dot)].first; column < across[std::size_t(dot)].second;
             ++column) {
          if (screen.pixel(int16_t(column), int16_t(row)) != 0) {
            lit[std::size_t(dot)] = 1;
            break;
          }
        }
      }
    }
    for (int dot = 0; dot < 2 * columns; ++dot) {
      if (lit[std::size_t(dot)]) {
        cells[std::size_t(dot_row / 4) * std::size_t(columns) + std::size_t(dot / 2)] |=
            DOT_BIT[dot_row % 4][dot % 2];
      }
    }
  }
  return cells;
}

std::string braille_character(uint8_t dots) {
  if (dots == 0) return " ";
  // U+2800 + dots, in UTF-8: E2, A0 + the top two bits, 80 + the other six.
  return {char(0xe2), char(0xa0 | (dots >> 6)), char(0x80 | (dots & 0x3f))};
}

}  // namespace quorvex::screen
