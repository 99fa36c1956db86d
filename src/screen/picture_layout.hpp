// Where the graphics picture stands on the terminal. The PC showed its 640 x 200 picture on a
// 4:3 display, so the picture keeps that shape (its pixels are 2.4 times as tall as wide) and is
// made as large as the terminal allows, at the top of the terminal, across its middle.
// braille_layout: the character cells of a picture drawn in braille (2 x 4 dots a cell).
// sixel_layout: the pixel size and cells of a picture drawn as a sixel image.
#pragma once

#include <utility>
#include <vector>

namespace quorvex::screen {

// The terminal's size in character cells and, when the terminal tells it, in pixels (0 when not).
struct TerminalSize {
  int columns = 80;
  int rows = 24;
  int pixel_width = 0;
  int pixel_height = 0;
  bool operator==(const TerminalSize&) const = default;
};

// The picture's place in cells (0-based), its size in cells, and for a sixel image its size in
// pixels. The text lines of the screen stand on the terminal's rows from `top` on, starting at
// column `text_left`.
struct PictureLayout {
  int left = 0, top = 0, columns = 0, rows = 0;
  int pixel_width = 0, pixel_height = 0;
  int text_left = 0;
};

// Braille: the picture uses every row of the terminal, or all of its width when that is less.
// Where the terminal does not tell its pixels, a cell is taken as twice as tall as wide.
PictureLayout braille_layout(const TerminalSize& size);

// Sixel: the image fits in the terminal less its last row (an image that reached the last row
// would scroll the screen). Where the terminal does not tell its pixels, a cell is taken as 10 x
// 20 pixels.
PictureLayout sixel_layout(const TerminalSize& size);

// The screen lines [first, last) under each of `parts` equal parts of `extent` lines (columns or
// rows of the screen); each part covers at least one line, so a picture larger than the screen
// repeats lines.
std::vector<std::pair<int, int>> screen_blocks(int extent, int parts);

}  // namespace quorvex::screen
