// The text screen that lies over the graphics picture: the 80 x 25 character cells of the PC's
// graphics mode, where the text line of row 1 stood on rows 0 to 7 of the picture. Console text
// written while graphics mode is on (the prompts sent to row 1 and 2 with ESC[1;1f, ESC[2;1f and
// ESC[K) is laid out here as the console driver laid it out, and shown over the picture.
// TextLines::write: takes console text (printable text, new lines, the ANSI sequences the menus
// send); rows and cells tell what stands where, and which rows have been written on.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorvex::screen {

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;

class TextLines {
 public:
  TextLines() { clear(); }

  // Every row blank and unwritten, the cursor at the top left (the screen was cleared).
  void clear();

  // Lays out console text: printable characters (UTF-8 kept whole in their cell) at the cursor,
  // wrapping at column 80; "\n" to the start of the next row, "\r", "\b" and "\t" as a terminal
  // does; past row 25 the rows scroll up. Of the ANSI sequences: cursor position (f, H), the
  // cursor moves (A, B, C, D), save and restore (s, u), erase display (2J, which also homes the
  // cursor as the console driver did; J erases below), erase line (K, 1K, 2K) and bold (m);
  // others are dropped. A sequence cut between two writes is completed by the next.
  void write(std::string_view text);

  // True when row `row` (0 to 24) has been written on or erased since the screen was cleared:
  // such a row stands over the picture across its whole width, as on the PC.
  bool written(int row) const { return written_[std::size_t(row)]; }
  bool any_written() const;

  // The text of a row without attributes and without its trailing blanks.
  std::string plain_text(int row) const;
  // Cell `column` of a row: its character (a blank when none), bold wrapped in ESC[1m ... ESC[0m.
  std::string cell(int row, int column) const;

  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }

 private:
  struct Cell {
    std::string glyph = " ";
    bool bold = false;
  };
  using Row = std::array<Cell, TEXT_COLUMNS>;

  void put(char c);
  void sequence(char final);
  void new_line();
  void erase(int row, int from, int to);

  std::array<Row, TEXT_ROWS> cells_;
  std::array<bool, TEXT_ROWS> written_{};
  int row_ = 0, column_ = 0;
  int saved_row_ = 0, saved_column_ = 0;
  bool bold_ = false;
  // The cell that the last character went into, for the continuation bytes of UTF-8.
  int last_row_ = -1, last_column_ = -1;
  enum class State { text, escape, control_sequence } state_ = State::text;
  std::string parameters_;
};

}  // namespace quorvex::screen
