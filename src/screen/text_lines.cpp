/*
 * Lays console bytes out on a grid of character cells that is drawn over the picture. write runs
 * each byte through a small state machine: plain bytes go to put, and a finished control sequence
 * goes to sequence, which moves the cursor, erases or sets bold. state_ and parameters_ outlast a
 * call, so a sequence may arrive in pieces. written_ records which rows hide the picture.
 */
#include "screen/text_lines.hpp"

#include <algorithm>
#include <vector>

#include "io/edit.hpp"

namespace quorvex::screen {

namespace {

constexpr char ESC = '\x1b';

// The numbers of a control sequence's parameter text ("1;1" gives 1 and 1); empty ones are 0.
std::vector<int> numbers(const std::string& text) {
  // Starting with one 0 means values[0] exists even for empty text, which sequence relies on: ""
  // gives 0, and ";5" gives 0 and 5.
  std::vector<int> values(1, 0);
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      // The cap keeps a long run of digits from overflowing.
      values.back() = std::min(values.back() * 10 + (c - '0'), 9999);
    }
  }
  return values;
}

// The value of parameter `index`, or `otherwise` when it is missing or 0.
int parameter(const std::vector<int>& values, std::size_t index, int otherwise) {
  return index < values.size() && values[index] != 0 ? values[index] : otherwise;
}

}  // namespace

// Bold and the saved cursor position are left as they were.
void TextLines::clear() {
  for (Row& row : cells_) row.fill(Cell{});
  written_.fill(false);
  row_ = column_ = 0;
  last_row_ = last_column_ = -1;
}

bool TextLines::any_written() const {
  return std::find(written_.begin(), written_.end(), true) != written_.end();
}

void TextLines::write(std::string_view text) {
  for (char c : text) {
    switch (state_) {
      case State::text:
        if (c == ESC) {
          state_ = State::escape;
        } else {
          put(c);
        }
        break;
      case State::escape:
        if (c == '[') {
          state_ = State::control_sequence;
          parameters_.clear();
        } else if (c < 0x20 || c > 0x2f) {
          state_ = State::text;  // the end of an escape sequence of no meaning here (ESC ( B)
        }
        break;
      case State::control_sequence:
        if (c >= 0x40 && c <= 0x7e) {
          state_ = State::text;
          // Parameter bytes past the 32nd are dropped, but the sequence still ends here at its
          // final byte.
          sequence(c);
        } else if (parameters_.size() < 32) {
          parameters_ += c;
        }
        break;
    }
  }
}

void TextLines::put(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80 && byte < 0xc0) {
    // A continuation byte belongs to the character before it.
    if (last_row_ >= 0) cells_[std::size_t(last_row_)][std::size_t(last_column_)].glyph += c;
    return;
  }
  // Any byte that is not a continuation forgets the last cell, so a stray continuation byte after
  // a new line or a bell is dropped.
  last_row_ = -1;
  switch (c) {
    case '\n':
      new_line();
      return;
    case '\r':
      column_ = 0;
      return;
    case '\b':
      column_ = std::max(column_ - 1, 0);
      return;
    case '\t':
      // Column 3 goes to 8; column 77 would go to 80 and is held at 79.
      column_ = std::min((column_ / 8 + 1) * 8, TEXT_COLUMNS - 1);
      return;
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7f) return;  // bells and the like show nothing
  // The wrap waits for the next printable character: 80 characters leave column_ at 80, and a "\n"
  // then moves down one row, not two.
  if (column_ >= TEXT_COLUMNS) new_line();
  Cell& cell = cells_[std::size_t(row_)][std::size_t(column_)];
  cell.glyph.assign(1, c);
  cell.bold = bold_;
  written_[std::size_t(row_)] = true;
  last_row_ = row_;
  last_column_ = column_;
  ++column_;
}

void TextLines::new_line() {
  column_ = 0;
  if (row_ + 1 < TEXT_ROWS) {
    ++row_;
    return;
  }
  // The top row is rotated to the bottom and blanked there; the written flags rotate along, so
  // each stays with its row.
  std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
  std::rotate(written_.begin(), written_.begin() + 1, written_.end());
  cells_.back().fill(Cell{});
  written_.back() = false;
}

void TextLines::erase(int row, int from, int to) {
  for (int column = from; column < to; ++column)
    cells_[std::size_t(row)][std::size_t(column)] = Cell{};
  // Set even when no cell lies in the range, as when the cursor stands at column 80.
  written_[std::size_t(row)] = true;
}

void TextLines::sequence(char final) {
  const std::vector<int> values = numbers(parameters_);
  switch (final) {
    case 'f':
    case 'H':
      // Positions count from 1 and are held to the grid: row 30 ends at row_ 24.
      row_ = std::clamp(parameter(values, 0, 1), 1, TEXT_ROWS) - 1;
      column_ = std::clamp(parameter(values, 1, 1), 1, TEXT_COLUMNS) - 1;
      break;
    case 'A':
      row_ = std::max(row_ - parameter(values, 0, 1), 0);
      break;
    case 'B':
      row_ = std::min(row_ + parameter(values, 0, 1), TEXT_ROWS - 1);
      break;
    case 'C':
      column_ = std::min(column_ + parameter(values, 0, 1), TEXT_COLUMNS - 1);
      break;
    case 'D':
      column_ = std::max(column_ - parameter(values, 0, 1), 0);
      break;
    case 's':
      saved_row_ = row_;
      saved_column_ = column_;
      break;
    case 'u':
      row_ = saved_row_;
      column_ = saved_column_;
      break;
    case 'J':
      // 2J leaves all rows unwritten, so the picture shows through; 0J marks the rows from the
      // cursor down as written, so they cover it.
      if (values[0] == 2) {
        clear();
      } else if (values[0] == 0) {
        erase(row_, std::min(column_, TEXT_COLUMNS), TEXT_COLUMNS);
        for (int row = row_ + 1; row < TEXT_ROWS; ++row) erase(row, 0, TEXT_COLUMNS);
      }
      break;
    case 'K': {
      const int at = std::min(column_, TEXT_COLUMNS);
      if (values[0] == 0) erase(row_, at, TEXT_COLUMNS);
      // The cursor's own cell is erased too: at column 4, cells 0 to 4.
      if (values[0] == 1) erase(row_, 0, std::min(at + 1, TEXT_COLUMNS));
      if (values[0] == 2) erase(row_, 0, TEXT_COLUMNS);
      break;
    }
    case 'm':
      // Values apply in order, so "1;0" ends with bold off; a bare ESC[m reads as 0 and also turns
      // it off.
      for (int value : values) {
        if (value == 0 || value == 22) bold_ = false;
        if (value == 1) bold_ = true;
      }
      break;
    default:
      break;
  }
  last_row_ = -1;
}

std::string TextLines::cell(int row, int column) const {
  const Cell& c = cells_[std::size_t(row)][std::size_t(column)];
  // joined_bold in the terminal picture looks for exactly this end followed by this start, so the
  // two must change together.
  return c.bold ? "\x1b[1m" + c.glyph + "\x1b[0m" : c.glyph;
}

std::string TextLines::plain_text(int row) const {
  std::string text;
  for (const Cell& c : cells_[std::size_t(row)]) text += c.glyph;
  return io::without_trailing_blanks(text);
}

}  // namespace quorvex::screen
