// The sheet of all 128 shapes of the stroke font, for a reader to judge by eye: a grid of 16
// columns and 8 rows, each shape 0.4 inch high with the SYMBOL number that draws it (its code
// less one) below it, in letters large enough to read. The test always draws the
// sheet into its scratch folder; with QUORVEX_FONT_SHEET set it also copies the plot file there.
// The picture in docs/ is made again with
//   QUORVEX_FONT_SHEET=/tmp/font_sheet.hgl build/tests/test_plot --gtest_filter='FontSheet*'
//   hp2xx -m png -d 110 -D 110 -f docs/font_sheet.png /tmp/font_sheet.hgl
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "lettering_fixture.hpp"
#include "plot/stroke_font.hpp"

namespace quorvex::plot {
namespace {

TEST_F(LetteringTest, FontSheet) {
  constexpr float H = 0.4f, PITCH = 0.75f;
  for (int32_t code = 1; code <= FONT_CODES; ++code) {
    const int32_t column = (code - 1) % 16, row = (code - 1) / 16;
    const float x = column * PITCH, y = (7 - row) * PITCH * 1.4f + 0.4f;
    // Markers are centred on their point, the others stand on it.
    const float cx = code <= 14 ? x + H / 2 : x, cy = code <= 14 ? y + H / 2 : y;
    float width = 0;
    lettering.SYMCHR(cx, cy, code, H, 1, 0, true, width);
    lettering.PLTTXT(
        0, {.X = x + H / 2, .Y = y - 0.36f, .H = 0.14f, .TEXT = std::to_string(code - 1), .NT = 3});
  }
  const std::string records = this->records();
  EXPECT_NE(records.find("PD"), std::string::npos);
  if (const char* path = std::getenv("QUORVEX_FONT_SHEET")) {
    std::ofstream(path, std::ios::binary) << records;
  }
}

}  // namespace
}  // namespace quorvex::plot
