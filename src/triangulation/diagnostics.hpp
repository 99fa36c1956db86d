// The debugging lines of the observation reader and the two methods: a text followed by values,
// written on the debug unit when it lies between 1 and 98.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "command/context.hpp"
#include "io/diagnostics.hpp"
#include "records/point_table.hpp"

namespace quorvex::triangulation {

// True when the detailed debugging lines go to IDEBUG.
using command::detailed_debugging;

// A value of a debugging line: whole numbers are shown as such, REALs with three decimals.
struct DebugValue {
  DebugValue(int64_t whole) : is_whole(true), whole(whole) {}
  DebugValue(int32_t whole) : is_whole(true), whole(whole) {}
  DebugValue(int16_t whole) : is_whole(true), whole(whole) {}
  DebugValue(double real) : real(real) {}
  DebugValue(float real) : real(real) {}
  DebugValue(char letter) : is_letter(true), letter(letter) {}
  bool is_whole = false;
  bool is_letter = false;
  int64_t whole = 0;
  double real = 0;
  char letter = ' ';
};

// The text and the values, each value after a blank.
std::string debug_text(std::string_view text, std::initializer_list<DebugValue> values);

// A location or bearing row of the point table as the methods show it
// (F7.0, F9.0, F6.0, F8.0, F5.0, F7.3, F5.0, F5.0).
std::string row_text(records::ConstRow row);
// The label and the row as a debugging line; nothing is formatted when debugging is off.
void debug_row(const io::Diagnostics& diagnostics, std::string_view label, records::ConstRow row);

// Writes debug_text on IDEBUG when the detailed lines are on.
void debug_line(const io::Diagnostics& diagnostics, std::string_view text,
                std::initializer_list<DebugValue> values = {});

}  // namespace quorvex::triangulation
