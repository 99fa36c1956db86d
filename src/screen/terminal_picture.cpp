/*
 * Shows the graphics screen in a terminal, with console text laid over its top rows. Console text
 * goes into text_; that and each change of the screen mark the picture dirty and call draw, which
 * holds to the rate, lays out again for a new terminal size and sends a braille or sixel frame. A
 * non-null screen_ means graphics mode is on; suspended_ means the terminal is lent out, and draw
 * then does nothing. full_ asks for a cleared terminal and stays set until a frame has been sent.
 */
#include "screen/terminal_picture.hpp"

#include <algorithm>

#include "screen/braille_picture.hpp"
#include "screen/sixel_picture.hpp"

namespace quorvex::screen {

namespace {

constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
// note_terminal_text skips the first four characters (ESC[0m) to compare with ESC[2J alone, so a
// change here must keep that offset right.
constexpr std::string_view CLEAR = "\x1b[0m\x1b[2J";

// Rows and columns count from 0 here and from 1 in the terminal: move_to(0, 0) gives ESC[1;1H.
std::string move_to(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// Bold cells side by side become one bold run: each cell's "end bold" meets the next one's "bold".
void joined_bold(std::string& frame) {
  constexpr std::string_view BETWEEN = "\x1b[0m\x1b[1m";
  std::string joined;
  std::size_t from = 0;
  for (std::size_t at; (at = frame.find(BETWEEN, from)) != std::string::npos;
       from = at + BETWEEN.size()) {
    joined.append(frame, from, at - from);
  }
  // The first match moves `from` past 0, so 0 means there was none and the frame stays as it is.
  if (from == 0) return;
  joined.append(frame, from);
  frame = std::move(joined);
}

}  // namespace

// The longer interval goes with sixel, whose every frame carries the whole image; a braille frame
// sends only the changed stretch of each row.
TerminalPicture::TerminalPicture(ScreenMode renderer, TerminalPort& port, io::TextSink& terminal)
    : renderer_(renderer),
      port_(port),
      terminal_(terminal),
      interval_(renderer == ScreenMode::sixel ? std::chrono::milliseconds(100)
                                              : std::chrono::milliseconds(40)) {}

void TerminalPicture::graphics_on(const Screen& screen) {
  if (graphics() && !suspended_) {
    // GRAFON again: the picture was cleared, the terminal is still ours.
    text_.clear();
    full_ = true;
    dirty_ = true;
    draw(true);
    return;
  }
  screen_ = &screen;
  suspended_ = false;
  text_.clear();
  // The port comes first: PosixTerminal installs its signal handlers here, so a signal just after
  // the switch to the alternate screen still gives the terminal back. graphics_off keeps the
  // reverse order for the same reason.
  port_.take();
  terminal_.write(TAKE_TERMINAL);
  full_ = true;
  dirty_ = true;
  draw(true);
}

void TerminalPicture::changed(const Screen&) {
  if (!graphics()) return;
  dirty_ = true;
  // A frame refused for the rate leaves dirty_ set, so a later call or a forced draw shows the
  // change.
  draw(false);
}

void TerminalPicture::graphics_off(const Screen&) {
  if (!graphics()) return;
  if (!suspended_) {
    terminal_.write(GIVE_TERMINAL_BACK);
    terminal_.flush();
    port_.give_back();
  }
  screen_ = nullptr;
  suspended_ = false;
  text_.clear();
}

void TerminalPicture::console_text(std::string_view text) {
  text_.write(text);
  dirty_ = true;
  draw(false);
}

void TerminalPicture::flush() {
  draw(true);
}

void TerminalPicture::before_read() {
  if (!graphics() || suspended_) return;
  draw(true);
  terminal_.write(SHOW_CURSOR);
  terminal_.flush();
  // size_ is the size the last frame was laid out for, so a resize that came before the wait also
  // ends it.
  while (port_.wait_for_keyboard(size_)) {
    // A new size, or the terminal taken again after a stop: every cell is drawn afresh.
    dirty_ = true;
    full_ = true;
    draw(true);
    // Needed on each round, because taking the terminal again after a stop hides the cursor.
    terminal_.write(SHOW_CURSOR);
    terminal_.flush();
  }
}

void TerminalPicture::after_read(const std::string& line, bool echoed) {
  if (!graphics() || suspended_) return;
  if (echoed) {
    // Control characters are left out, or text_ would obey an ESC in the typed line. The cast
    // keeps UTF-8 bytes, which are negative where char is signed.
    std::string shown;
    for (char c : line) {
      if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) shown += c;
    }
    text_.write(shown + "\n");
  }
  // The echo and the Enter changed the terminal's screen under the picture.
  terminal_.write(HIDE_CURSOR);
  full_ = true;
  dirty_ = true;
}

void TerminalPicture::note_terminal_text(std::string_view text) {
  if (text.empty()) return;
  at_line_start_ = text.back() == '\n' || text.ends_with(CLEAR.substr(4));
}

void TerminalPicture::give_back_with_text() {
  std::string text(GIVE_TERMINAL_BACK);
  // Blank rows between the first and last written ones are printed too: with rows 0 and 3 written,
  // four lines go out. With none written, last stays -1 and no line is added.
  int first = TEXT_ROWS, last = -1;
  for (int row = 0; row < TEXT_ROWS; ++row) {
    if (text_.written(row)) {
      first = std::min(first, row);
      last = row;
    }
  }
  if (last >= 0 && !at_line_start_) text += "\n";
  for (int row = first; row <= last; ++row) text += text_.plain_text(row) + "\n";
  if (last >= 0) at_line_start_ = true;
  terminal_.write(text);
  terminal_.flush();
  port_.give_back();
}

void TerminalPicture::suspend() {
  if (!graphics() || suspended_) return;
  give_back_with_text();
  suspended_ = true;
}

void TerminalPicture::resume() {
  if (!graphics() || !suspended_) return;
  suspended_ = false;
  port_.take();
  terminal_.write(TAKE_TERMINAL);
  full_ = true;
  dirty_ = true;
  draw(true);
}

void TerminalPicture::finish() {
  if (!graphics()) return;
  // A suspended terminal was already given back with its text lines, so they are not printed
  // twice.
  if (!suspended_) give_back_with_text();
  screen_ = nullptr;
  suspended_ = false;
}

void TerminalPicture::draw(bool now) {
  if (!graphics() || suspended_ || !dirty_) return;
  const Clock::time_point time = Clock::now();
  if (!now && time - last_draw_ < interval_) return;
  const TerminalSize size = port_.size();
  // Zero columns mark a layout not made yet; after that only a new size makes another.
  if (!(size == size_) || layout_.columns == 0) {
    size_ = size;
    layout_ = renderer_ == ScreenMode::sixel ? sixel_layout(size_) : braille_layout(size_);
    full_ = true;
  }
  std::string frame = renderer_ == ScreenMode::sixel ? sixel_frame() : braille_frame();
  joined_bold(frame);
  frame += cursor_position();
  terminal_.write(frame);
  terminal_.flush();
  dirty_ = false;
  // Cleared only now, since both frame builders read full_ to decide whether to clear the
  // terminal.
  full_ = false;
  last_draw_ = time;
}

// Joins the width of the text and of the picture, cut to the terminal. With text_left 10, left 0
// and a picture 100 columns wide on 100 columns, the span is 0 to 100.
std::pair<int, int> TerminalPicture::text_span() const {
  const int first = std::min(layout_.text_left, layout_.left);
  const int last = std::max(layout_.text_left + TEXT_COLUMNS, layout_.left + layout_.columns);
  return {std::max(first, 0), std::min(last, size_.columns)};
}

// The text cursor stands at column 80 after a full row, and a small terminal may have fewer than
// 25 rows, so both values are held to the last cell.
std::string TerminalPicture::cursor_position() const {
  const int row = std::min(layout_.top + text_.cursor_row(), size_.rows - 1);
  const int column = std::min(layout_.text_left + text_.cursor_column(), size_.columns - 1);
  return move_to(row, column);
}

std::string TerminalPicture::braille_frame() {
  const std::size_t columns = std::size_t(size_.columns);
  // One string per terminal cell, as a cell may hold several UTF-8 bytes and its own bold
  // sequences.
  std::vector<std::string> cells(columns * std::size_t(size_.rows), " ");
  const std::vector<uint8_t> dots = braille_dots(*screen_, layout_.columns, layout_.rows);
  for (int row = 0; row < layout_.rows; ++row) {
    for (int column = 0; column < layout_.columns; ++column) {
      cells[std::size_t(layout_.top + row) * columns + std::size_t(layout_.left + column)] =
          braille_character(
              dots[std::size_t(row) * std::size_t(layout_.columns) + std::size_t(column)]);
    }
  }
  const auto [first, last] = text_span();
  for (int row = 0; row < TEXT_ROWS && layout_.top + row < size_.rows; ++row) {
    if (!text_.written(row)) continue;
    const std::size_t at = std::size_t(layout_.top + row) * columns;
    // The whole span is blanked before the text goes in, so no dots remain beside the 80 columns.
    for (int column = first; column < last; ++column) cells[at + std::size_t(column)] = " ";
    for (int column = 0; column < TEXT_COLUMNS && layout_.text_left + column < size_.columns;
         ++column) {
      cells[at + std::size_t(layout_.text_left + column)] = text_.cell(row, column);
    }
  }

  std::string frame;
  // After a clear every cell shows a blank, so the comparison below sends only what differs from
  // blank.
  if (full_ || shown_.size() != cells.size()) {
    frame += CLEAR;
    shown_.assign(cells.size(), " ");
  }
  for (int row = 0; row < size_.rows; ++row) {
    const std::size_t at = std::size_t(row) * columns;
    int first_changed = -1, last_changed = -1;
    for (int column = 0; column < size_.columns; ++column) {
      if (cells[at + std::size_t(column)] != shown_[at + std::size_t(column)]) {
        if (first_changed < 0) first_changed = column;
        last_changed = column;
      }
    }
    if (first_changed < 0) continue;
    // One cursor move per row: if columns 5 and 9 changed, cells 5 to 9 are all sent, the
    // unchanged ones too.
    frame += move_to(row, first_changed);
    for (int column = first_changed; column <= last_changed; ++column) {
      frame += cells[at + std::size_t(column)];
      shown_[at + std::size_t(column)] = cells[at + std::size_t(column)];
    }
  }
  return frame;
}

std::string TerminalPicture::sixel_frame() {
  std::string frame;
  if (full_) frame += CLEAR;
  frame += move_to(layout_.top, layout_.left);
  // The image goes out before the text, which would otherwise be painted over.
  frame += sixel_image(*screen_, layout_.pixel_width, layout_.pixel_height);
  const auto [first, last] = text_span();
  for (int row = 0; row < TEXT_ROWS && layout_.top + row < size_.rows; ++row) {
    if (!text_.written(row)) continue;
    frame += move_to(layout_.top + row, first);
    for (int column = first; column < last; ++column) {
      // Outside 0 to 79 the cell lies beside the text and gets a blank: with text_left 10, column
      // 5 gives -5.
      const int text_column = column - layout_.text_left;
      frame += text_column >= 0 && text_column < TEXT_COLUMNS ? text_.cell(row, text_column) : " ";
    }
  }
  return frame;
}

}  // namespace quorvex::screen
