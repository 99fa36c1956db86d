// Console helpers shared by every menu: clearing the screen, bold text, XDOS and the pause.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "command/context.hpp"

namespace quorvex::command {

inline constexpr std::string_view ESC_BOLD = "\x1b[1m";
inline constexpr std::string_view ESC_NORMAL = "\x1b[0m";
inline constexpr std::string_view ESC_BLINK = "\x1b[5m";
inline constexpr std::string_view ESC_GREEN = "\x1b[;32;01m";
inline constexpr std::string_view ESC_CLEAR = "\x1b[2J";

// Text shown in bold on the console.
std::string bold(std::string_view text);

// One menu line: the command word with its advertised letters in bold, filled out to 13
// characters, the purpose text from column 15 and the current value from `value_column`
// (columns as on the screen, the carriage control counted as column 1; the bold escapes take no
// room there). The texts keep their trailing blanks.
std::string menu_line(std::string_view bold_part, std::string_view rest, std::string_view purpose,
                      std::size_t value_column = 0, std::string_view value = {});

// Writes one screen record: a blank and the erase-display sequence. The argument is ignored.
void CLRSCR(io::Units& units, int32_t IDUMMY = 0);

// The temporary exit to the user's shell: " Type EXIT to return to QUORVEX ", the shell, then
// " return code = " and its status. Returns the status (-1 when no shell could be started).
int16_t XDOS(Context& context, int32_t out);

// The pause that lets the user read a screen: writes the record of carriage control `control`
// and `text` in bold, then reads one line of unit `in`. Returns the status of the read; what an
// end of file means is the caller's.
inline constexpr std::string_view HIT_ENTER = "Hit Enter to continue";
int pause(io::Units& units, int32_t in, int32_t out, char control,
          std::string_view text = HIT_ENTER);

}  // namespace quorvex::command
