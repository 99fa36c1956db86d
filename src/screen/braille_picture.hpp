// The graphics picture in Unicode braille cells, which every terminal of today shows (tmux
// panes included): each character cell holds 2 x 4 dots, and each dot stands for the block of
// screen pixels under it. A dot is raised when any pixel of its block is lit, so a one-pixel line
// stays whole however small the picture is drawn.
// braille_dots: the dot pattern of each cell of a picture of columns x rows cells.
// braille_character: the UTF-8 text of a cell with a pattern (a blank for none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen.hpp"

namespace quorvex::screen {

// Row by row, one byte a cell: bit 0 to 7 are the dots 1 to 8 of the braille pattern (dots 1, 2,
// 3 and 7 down the left column, 4, 5, 6 and 8 down the right one).
std::vector<uint8_t> braille_dots(const Screen& screen, int columns, int rows);

std::string braille_character(uint8_t dots);

}  // namespace quorvex::screen
