// visible_controls: control characters of file text in caret notation, for the screen; and
// utf8_length, which tells them from the bytes of a whole UTF-8 character.
#include "io/control_characters.hpp"

namespace quorvex::io {

namespace {

void caret(std::string& shown, unsigned char control) {
  shown.push_back('^');
  shown.push_back(control == 0x7F ? '?' : char(control + 0x40));
}

}  // namespace

std::size_t utf8_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no UTF-16 surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

std::string visible_controls(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      caret(shown, c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      shown.push_back(char(c));
      ++i;
      continue;
    }
    const std::size_t length = utf8_length(text, i);
    if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      shown += "M-";  // U+0080-U+009F: a C1 control in UTF-8
      caret(shown, static_cast<unsigned char>(text[i + 1]) - 0x80);
    } else if (length > 0) {
      shown.append(text.substr(i, length));
    } else if (c <= 0x9F) {
      shown += "M-";  // a lone byte 0x80-0x9F: a C1 control of an 8-bit terminal
      caret(shown, c - 0x80);
    } else {
      shown.push_back(char(c));
    }
    i += length > 0 ? length : 1;
  }
  return shown;
}

}  // namespace quorvex::io
