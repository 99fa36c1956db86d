// What the harmonic-mean dialogues share: free-format records on the console and the reading of
// one typed answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/edit.hpp"
#include "io/units.hpp"

namespace quorvex::harmonic {

// A free-format record: a blank (the carriage control) and then the texts one after another,
// so that a text's own leading blank shows on the screen.
inline std::string free_format(std::string_view text) {
  return " " + std::string(text);
}

// Reads one answer of 80 characters from the keyboard unit. Returns true with the answer, or
// false when the keyboard has ended (or failed); an end of file is cleared, as a menu clears
// it, so that the menu the dialogue returns to can read on.
inline bool read_answer(io::Units& units, int32_t in, std::string& answer) {
  std::string line;
  const int status = units.read(in, line);
  if (status != 0) {
    if (status < 0) units.rewind(in);
    return false;
  }
  answer = io::fit(line, 80);
  return true;
}

}  // namespace quorvex::harmonic
