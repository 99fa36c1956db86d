#include "command/parameter_value.hpp"

#include <algorithm>
#include <cstring>

#include "io/edit.hpp"

namespace quorvex::command {

namespace {

bool separator(char c) {
  return c == ' ' || c == ',';
}

// Checks NW against -20..80; a bad size is reported and replaced.
int16_t checked_size(io::Units& units, int16_t NW) {
  if (NW >= -20 && NW <= 80) return NW;
  int16_t corrected = NW > 80 ? 80 : -20;
  units.write(io::SCREEN, " ****** ROUTINE PARM:  PARAMETER ERROR - STRING SIZE SET TO " +
                              io::format_integer(corrected, 3));
  return corrected;
}

// Matches KEY at text[start]: the rest of KEY with its blanks passed over, blanks in the text
// between its letters passed over, then blanks and "=". Returns the position after the "=", or
// -1 with `stopped` at the character where the attempt failed.
long match_key(const std::string& text, std::size_t start, std::string_view key,
               std::size_t& stopped) {
  std::size_t i = start + 1;
  for (std::size_t k = 1; k < key.size(); ++k) {
    if (key[k] == ' ') continue;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || text[i] != key[k]) {
      stopped = i;
      return -1;
    }
    ++i;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size() || text[i] != '=') {
    stopped = i;
    return -1;
  }
  return long(i + 1);
}

float value_after(const std::string& text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size()) return 0.0f;
  if (text[i] == '\'') {
    char packed[4] = {' ', ' ', ' ', ' '};
    for (std::size_t k = 0; k < 4 && i + 1 + k < text.size(); ++k) packed[k] = text[i + 1 + k];
    float result;
    std::memcpy(&result, packed, 4);
    return result;
  }
  // Digits accumulate in 64 bits and are scaled by the count of fraction digits at the end.
  double result = 0.0;
  int decimals = 0;
  bool negative = false, signs_allowed = true, fraction = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      result = result * 10.0 + (c - '0');
      if (fraction) --decimals;
    } else if (fraction) {
      if (c != ' ') break;
    } else if ((c == '+' || c == '-') && signs_allowed) {
      negative = c == '-';
      signs_allowed = false;
    } else if (c == '.') {
      fraction = true;
    } else {
      break;
    }
  }
  double scale = 1.0;
  for (int k = 0; k < -decimals; ++k) scale *= 10.0;
  result /= scale;
  return float(negative ? -result : result);
}

float search(const std::string& text, std::string_view KEY, float DEFAULT) {
  std::string key(KEY.substr(0, 8));
  key.resize(8, ' ');
  std::size_t i = 0;
  while (i < text.size()) {
    bool word_start = i == 0 || separator(text[i - 1]);
    if (word_start && text[i] == key[0]) {
      std::size_t stopped = i + 1;
      long after = match_key(text, i, key, stopped);
      if (after >= 0) return value_after(text, std::size_t(after));
      i = stopped;
      continue;
    }
    ++i;
  }
  return DEFAULT;
}

}  // namespace

float PARM(io::Units& units, std::string_view STR, int16_t NW, std::string_view KEY,
           float DEFAULT) {
  NW = checked_size(units, NW);
  std::string text;
  if (NW > 0) {
    // NW words of four bytes, each with its character in the first byte.
    std::string words = io::fit(STR, std::size_t(4 * NW));
    for (int16_t k = 0; k < NW; ++k) text.push_back(words[std::size_t(4 * k)]);
  } else {
    text = io::fit(STR, std::size_t(-4 * NW));
  }
  return search(text, KEY, DEFAULT);
}

float PARM(io::Units& units, std::span<const int32_t> STR, int16_t NW, std::string_view KEY,
           float DEFAULT) {
  NW = checked_size(units, NW);
  std::string text;
  if (NW > 0) {
    for (int16_t k = 0; k < NW; ++k) {
      // The character stands in the first byte of each word.
      char c = ' ';
      if (std::size_t(k) < STR.size()) std::memcpy(&c, &STR[std::size_t(k)], 1);
      text.push_back(c);
    }
  } else {
    std::size_t length = std::size_t(-4 * NW);
    text.assign(length, ' ');
    // An empty array may have no storage at all: there is nothing to copy then.
    if (!STR.empty()) std::memcpy(text.data(), STR.data(), std::min(length, STR.size() * 4));
  }
  return search(text, KEY, DEFAULT);
}

std::string parm_text(float value) {
  char packed[4];
  std::memcpy(packed, &value, 4);
  return std::string(packed, 4);
}

float parm_value(io::Units& units, std::string_view key, std::string_view value_text,
                 float current) {
  std::string text(key);
  text += "=";
  text += value_text;
  std::string padded_key(key.substr(0, 8));
  padded_key.resize(8, ' ');
  return PARM(units, text, -20, padded_key, current);
}

}  // namespace quorvex::command
