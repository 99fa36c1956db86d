#include "screen/sixel_picture.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace quorvex::screen {
namespace {

// A sixel image decoded as a terminal reads it: the raster size, and the colour register that
// painted each pixel (-1 where none did).
struct Decoded {
  int width = 0, height = 0;
  std::vector<int> colour;
  int at(int x, int y) const {
    return colour[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};

int number(const std::string& text, std::size_t& at) {
  int value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + (text[at++] - '0');
  }
  return value;
}

Decoded decode(const std::string& image) {
  Decoded d;
  EXPECT_EQ(image.substr(0, 2), "\x1bP");
  EXPECT_EQ(image.substr(image.size() - 2), "\x1b\\");
  std::size_t at = image.find('q') + 1;
  int x = 0, band = 0, current = 0;
  while (at < image.size() - 2) {
    const char c = image[at];
    if (c == '"') {
      ++at;
      number(image, ++at);  // the pixel aspect
      number(image, ++at);
      d.width = number(image, ++at);
      d.height = number(image, ++at);
      d.colour.assign(std::size_t(d.width) * std::size_t(d.height), -1);
    } else if (c == '#') {
      ++at;
      current = number(image, at);
      while (at < image.size() && image[at] == ';') number(image, ++at);  // a colour defined
    } else if (c == '$') {
      x = 0;
      ++at;
    } else if (c == '-') {
      x = 0;
      band += 6;
      ++at;
    } else {
      int repeat = 1;
      if (c == '!') repeat = number(image, ++at);
      const int bits = image[at++] - '?';
      EXPECT_TRUE(bits >= 0 && bits < 64);
      for (int r = 0; r < repeat; ++r, ++x) {
        for (int i = 0; i < 6; ++i) {
          if ((bits & (1 << i)) && x < d.width && band + i < d.height) {
            d.colour[std::size_t(band + i) * std::size_t(d.width) + std::size_t(x)] = current;
          }
        }
      }
    }
  }
  return d;
}

TEST(SixelPictureTest, AtFullSizeEveryPixelIsTheScreensOwn) {
  Screen screen;
  screen.PIXLIN(0, 8, 639, 199, 1);
  screen.PIXLIN(0, 100, 639, 100, 1);
  screen.PIXSET(639, 199, 1);
  const std::string image = sixel_image(screen, 640, 200);
  const Decoded d = decode(image);
  ASSERT_EQ(d.width, 640);
  ASSERT_EQ(d.height, 200);
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) wrong += d.at(x, y) != screen.pixel(int16_t(x), int16_t(y));
  }
  EXPECT_EQ(wrong, 0);  // every pixel painted, white where the screen is lit
  // Long runs are sent as repeats.
  EXPECT_NE(image.find("!640"), std::string::npos);
}

TEST(SixelPictureTest, ScaledImagesKeepEveryLitPixel) {
  Screen screen;
  screen.PIXSET(3, 9, 1);
  screen.PIXSET(639, 199, 1);
  // Smaller: 320 x 100, two by two pixels a pixel of the image.
  Decoded d = decode(sixel_image(screen, 320, 100));
  ASSERT_EQ(d.width, 320);
  int lit = 0;
  for (int colour : d.colour) lit += colour == 1;
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(d.at(1, 4), 1);
  EXPECT_EQ(d.at(319, 99), 1);
  // Larger: 800 x 600, a pixel of the screen under several of the image.
  d = decode(sixel_image(screen, 800, 600));
  ASSERT_EQ(d.height, 600);
  // Image row y covers screen rows from trunc(y / 3), image column x from trunc(x * 0.8):
  // pixel (639, 199) is under rows 597 to 599 of image column 799 alone.
  for (int y : {597, 598, 599}) EXPECT_EQ(d.at(799, y), 1) << y;
  EXPECT_EQ(d.at(799, 596), 0);
  EXPECT_EQ(d.at(798, 599), 0);
  for (int colour : d.colour) ASSERT_NE(colour, -1);
}

}  // namespace
}  // namespace quorvex::screen
