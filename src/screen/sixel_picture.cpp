/*
 * Scales the framebuffer to a two-colour image and encodes it as sixel text. The scaled image is
 * complete before encoding starts, because each band of six pixel rows is read twice, once for
 * each colour. Within a pass, equal neighbouring sixels are gathered into runs.
 */
#include "screen/sixel_picture.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "screen/picture_layout.hpp"

namespace quorvex::screen {

namespace {

// Appends `count` sixels of one pattern, as a repeat where that is shorter.
void run(std::string& out, char sixel, int count) {
  // A repeat such as "!4?" takes three characters, so it saves nothing for runs below four.
  if (count >= 4) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(std::size_t(count), sixel);
  }
}

}  // namespace

std::string sixel_image(const Screen& screen, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const auto across = screen_blocks(SCREEN_COLUMNS, width);
  const auto down = screen_blocks(SCREEN_ROWS, height);
  std::vector<uint8_t> image(std::size_t(width) * std::size_t(height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool lit = false;
      for (int row = down[std::size_t(y)].first; row < down[std::size_t(y)].second && !lit; ++row) {
        for (int column = across[std::size_t(x)].first; column < across[std::size_t(x)].second;
             ++column) {
          if (screen.pixel(int16_t(column), int16_t(row)) != 0) {
            lit = true;
            break;
          }
        }
      }
      image[std::size_t(y) * std::size_t(width) + std::size_t(x)] = lit ? 1 : 0;
    }
  }

  // Square pixels, the pixels of each colour painted (none left to the terminal's background);
  // colour 0 black, colour 1 white.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  out += "#0;2;0;0;0#1;2;100;100;100";
  for (int band = 0; band < height; band += 6) {
    for (int colour = 0; colour < 2; ++colour) {
      // The "$" goes back to the left edge of the same band, so that white is laid over the
      // columns the black pass has just covered.
      out += colour == 0 ? "#0" : "$#1";
      char previous = 0;
      int count = 0;
      for (int x = 0; x < width; ++x) {
        int bits = 0;
        // The last band may be short: with height 8 the second band has two rows and sets only
        // bits 0 and 1.
        for (int i = 0; i < 6 && band + i < height; ++i) {
          if (image[std::size_t(band + i) * std::size_t(width) + std::size_t(x)] == colour) {
            bits |= 1 << i;
          }
        }
        // Bit 0 is the top pixel, and the 64 patterns map to the characters from "?" to "~": rows
        // 0 and 2 give 5, which is "D".
        const char sixel = char('?' + bits);
        if (sixel != previous && count > 0) {
          run(out, previous, count);
          count = 0;
        }
        previous = sixel;
        ++count;
      }
      // The loop writes a run only when the pattern changes, so the last one is still pending
      // here.
      run(out, previous, count);
    }
    // The "-" moves down to the next band and is left out after the last one.
    if (band + 6 < height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace quorvex::screen
