// Text from files made harmless for the terminal: a comment record of a location file, a title
// or a file name may hold escape sequences that would retitle the window, clear the screen or
// move the cursor if they reached the terminal as they stand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex::io {

// `text` with every control character shown instead of obeyed, in caret notation:
// - C0 controls 0x00-0x1F, every one of them (tab and carriage return too): "^@" ... "^_",
//   ESC as "^[";
// - DEL 0x7F: "^?";
// - C1 controls 0x80-0x9F, as a lone byte (an 8-bit terminal obeys 0x9B as CSI) or encoded in
//   UTF-8 (U+0080-U+009F, C2 80 ... C2 9F): "M-^@" ... "M-^_" (0x9B is "M-^[").
// Every other byte is kept as it stands: printable ASCII, whole UTF-8 sequences of printable
// characters, and bytes 0xA0-0xFF that are not part of one (Latin-1 letters of an old file).
// Use it only where file text is shown on the screen; records written to files keep their bytes.
std::string visible_controls(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at text[i] (2 to 4 bytes), or 0 when
// none does there (an ASCII byte, a Latin-1 byte, a cut or overlong sequence, a surrogate).
std::size_t utf8_length(std::string_view text, std::size_t i);

}  // namespace quorvex::io
