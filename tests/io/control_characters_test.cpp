#include "io/control_characters.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorvex::io {
namespace {

TEST(VisibleControls, ShowsControlCharactersAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"@ ANIMAL 12, SPRING 1988", "@ ANIMAL 12, SPRING 1988"},
      // A comment that would retitle the window, clear the screen and ring the bell.
      {"@ \x1b]0;owned\x07\x1b[2J", "@ ^[]0;owned^G^[[2J"},
      {std::string("\0\t\r\n\x1f\x7f", 6), "^@^I^M^J^_^?"},
      // C1 controls: a lone byte (CSI of an 8-bit terminal) and the same encoded in UTF-8.
      {"a\x9b"
       "2Jb",
       "aM-^[2Jb"},
      {"a\xc2\x9b"
       "2J",
       "aM-^[2J"},
      {"\x80\x9f", "M-^@M-^_"},
      // Printable UTF-8 stays whole, its continuation bytes 0x80-0x9F included.
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xbb \xc2\xa0",
       "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xbb \xc2\xa0"},
      // Latin-1 letters of an old file stay as they are; a sequence cut short is not one.
      {"Gr\xfcn \xe9t\xe9", "Gr\xfcn \xe9t\xe9"},
      {"\xe2\x82", "\xe2M-^B"},
      {"\xed\xa0\x80", "\xed\xa0M-^@"},  // no UTF-16 surrogates: each byte on its own
  };
  for (const Case& c : cases) EXPECT_EQ(visible_controls(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace quorvex::io
