#include "plotter/plotter.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "io/edit.hpp"
#include "io/free_format.hpp"

namespace quorvex::plotter {

namespace {

constexpr std::string_view PEN_UP_TEXT = "PU;";
// HP-GL initialise, then the device-control instructions for the handshake, the output mode,
// the handshake mode and the plotter configuration (46 characters).
constexpr std::string_view INITIALISATION =
    "IN;\x1b.I128;;17:\x1b.M250;;;013;010:\x1b.N25;19:\x1b.@;1:";
// The plotter's output-buffer-space request.
constexpr std::string_view BUFFER_REQUEST = "\x1b.B;";
// Once this many characters wait in the buffer, PLTMOV sends them.
constexpr std::size_t FLUSH_AT = 54;

struct Paper {
  char size;
  int16_t offset_x, offset_y;
};
constexpr Paper PAPERS[] = {
    {'A', -2790, -4500},   {'B', -7100, -4500},   {'C', -7090, -10075},
    {'D', -15710, -10060}, {'E', -20840, -16180},
};

const char* const MENU[] = {
    " ",
    " ",
    " (PLOTS) -- AVAILABLE PLOTTER FORMATS:",
    " ",
    " 1 - HP 7475A",
    " 2 - HP 7586B",
    " 3 - OTHER HPGL",
    " ",
    " ",
    " 4 - EXIT to menu, If outputting to a file or a device other than COM1, set the",
    "     output file on the plot menu to a file name or another DOS device first.",
    "     You will get another chance to select output format after you select ",
    "     your output device. ",
    " ",
    "     Select option 4 if you have nothing connected to your COM1: port !!!!",
    " ",
    " ",
};

// The menu answer as a whole number: the first free-format value of the line. False for a blank
// line or a value that is not a whole number.
bool whole_number(const std::string& line, int64_t& value) {
  bool ended = false;
  const std::vector<std::string> words = io::free_words(line, ended, 1);
  return !words.empty() && io::parse_free_integer(words[0], value) == 0;
}

// What goes before the coordinates of a command, by the instruction open before it: another
// point of it, or a new instruction (after another one, or first in the buffer). Copied as
// one word; `size` characters of it count.
struct CommandPrefix {
  std::array<char, 4> text;
  std::size_t size;
};
constexpr CommandPrefix NEXT_POINT{{',', 0, 0, 0}, 1};
constexpr CommandPrefix LIFT{{';', 'P', 'U', 0}, 3};
constexpr CommandPrefix LOWER{{';', 'P', 'D', 0}, 3};
constexpr CommandPrefix PEN_DOWN_FIRST{{'P', 'D', 0, 0}, 2};
constexpr CommandPrefix PEN_UP_FIRST{{'P', 'U', 0, 0}, 2};

// "00" to "99": two digits at a time.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[std::size_t(2 * i)] = char('0' + i / 10);
    pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
  }
  return pairs;
}();

// 0 to 9999 as their digits without leading zeros, from the first byte on (the bytes after the
// last digit are zeros), in the machine's byte order.
constexpr std::array<uint32_t, 10000> FOUR_DIGITS = [] {
  std::array<uint32_t, 10000> table{};
  for (uint32_t n = 0; n < 10000; ++n) {
    const int digits = 1 + int(n >= 10) + int(n >= 100) + int(n >= 1000);
    uint32_t word = 0, rest = n;
    for (int place = digits - 1; place >= 0; --place, rest /= 10) {
      const uint32_t character = uint32_t('0' + rest % 10);
      const int byte = std::endian::native == std::endian::little ? place : 3 - place;
      word |= character << (8 * byte);
    }
    table[n] = word;
  }
  return table;
}();

constexpr std::array<uint32_t, 9> POWERS_OF_TEN = {1,      10,      100,      1000,     10000,
                                                   100000, 1000000, 10000000, 100000000};

// One plotter coordinate written at `at`: inches from the origin, truncated toward zero to
// plotter units, plus the device offset, as the digits of I8 without its blanks (8 asterisks
// when it does not fit). Returns the end of the coordinate; up to 9 characters after `at` may
// be written.
// Inlined, so that the two coordinates of a command are worked out side by side.
[[gnu::always_inline]] inline char* write_coordinate(char* at, float inches, float shift,
                                                     int16_t offset) {
  const double units = (double(inches) + double(shift)) * double(PLOTTER_UNITS_PER_INCH);
  // Truncated toward zero by the conversion; I8 holds -9999999 to 99999999.
  if (!(units > -1e15 && units < 1e15)) return std::fill_n(at, 8, '*');
  const int64_t value = int64_t(units) + offset;
  if (uint64_t(value + 9999999) > uint64_t(99999999 + 9999999)) return std::fill_n(at, 8, '*');
  if (value < 0) *at++ = '-';
  const uint32_t magnitude = uint32_t(value < 0 ? -value : value);
  if (magnitude < 10000) {
    // Most coordinates of a plot on paper: at most four digits, looked up whole; the digits
    // are the bytes of the word that are not zero.
    const uint32_t word = FOUR_DIGITS[magnitude];
    const int bits = std::endian::native == std::endian::little ? std::bit_width(word)
                                                                : 32 - std::countr_zero(word);
    std::memcpy(at, &word, sizeof word);
    return at + (bits + 7) / 8;
  }
  // All eight digits with their leading zeros, two at a time, in one word, then the leading
  // zeros shifted out (built in a register: written to memory and read back as a word it would
  // wait for the narrower writes).
  const uint32_t high = magnitude / 10000, low = magnitude % 10000;
  auto pair = [](uint32_t two_digits) {
    uint16_t characters = 0;
    std::memcpy(&characters, &DIGIT_PAIRS[2 * two_digits], 2);
    return uint64_t(characters);
  };
  uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    word =
        pair(high / 100) | pair(high % 100) << 16 | pair(low / 100) << 32 | pair(low % 100) << 48;
  } else {
    word =
        pair(high / 100) << 48 | pair(high % 100) << 32 | pair(low / 100) << 16 | pair(low % 100);
  }
  // The number of digits from the number of bits (1233 / 4096 is just below log10 2).
  const int estimate = (std::bit_width(magnitude | 1u) * 1233) >> 12;
  const int digits = estimate + 1 - int((magnitude | 1u) < POWERS_OF_TEN[std::size_t(estimate)]);
  if constexpr (std::endian::native == std::endian::little) {
    word >>= 8 * (8 - digits);
  } else {
    word <<= 8 * (8 - digits);
  }
  std::memcpy(at, &word, sizeof word);
  return at + digits;
}

}  // namespace

bool Plotter::plotter_selected() const {
  return plotter_type_ >= HP_7475A && plotter_type_ <= OTHER_HPGL;
}

int Plotter::PLOTS(int32_t IDEBUG, int32_t, int32_t, int32_t IUNIT) {
  if (IDEBUG > 0) units_.write(IDEBUG, " (PLOTSS) -- BEGIN");
  buffer_.clear();
  pen_state_ = 0;
  reply_device_.assign(80, ' ');
  plot_unit_ = IUNIT;
  reply_unit_ = IUNIT + 1;
  failure_ = 0;
  reply_ended_ = false;

  int64_t choice = 0;
  for (;;) {
    for (const char* record : MENU) units_.write(io::SCREEN, record);
    units_.write(io::SCREEN, " (PLOTS) -- ENTER THE NUMBER OF YOUR SELECTION ");
    std::string line;
    if (int status = units_.read(io::KEYBOARD, line); status != 0) return no_plotter(status);
    if (whole_number(line, choice) && choice >= HP_7475A && choice <= NO_PLOTTER) break;
  }
  plotter_type_ = int16_t(choice);
  if (plotter_type_ == NO_PLOTTER || plotter_type_ == OTHER_HPGL) return 0;

  if (plotter_type_ == HP_7475A) {
    offset_x_ = 250;
    offset_y_ = 279;
  } else {
    const Paper* paper = nullptr;
    while (paper == nullptr) {
      units_.write(io::SCREEN, " ENTER PAPER SIZE ( A, B, C, D, E ) - ");
      std::string line;
      if (int status = units_.read(io::KEYBOARD, line); status != 0) return no_plotter(status);
      for (const Paper& p : PAPERS) {
        if (!line.empty() && line[0] == p.size) paper = &p;
      }
    }
    offset_x_ = paper->offset_x;
    offset_y_ = paper->offset_y;
  }
  record_.assign(PLOTON).append(INITIALISATION).append(PLOTOFF);
  send("PLOTS", record_);
  return 0;
}

int Plotter::no_plotter(int status) {
  plotter_type_ = NO_PLOTTER;
  buffer_.clear();
  pen_state_ = 0;
  units_.write(io::SCREEN, " (PLOTS) -- END OF INPUT: NO PLOTTER IS SELECTED.");
  return status;
}

// Inlined into PLTMOV, its one caller: a symbol plot makes a quarter of a million commands.
[[gnu::always_inline]] inline void Plotter::append_command(float X, float Y, int32_t N) {
  // The prefix (at most 3 characters, written as 4) and two coordinates with a comma between,
  // each of at most 8 characters but written as 9, straight into the buffer.
  static_assert(3 + 9 + 1 + 9 <= CommandBuffer::COMMAND);
  static_assert(FLUSH_AT + CommandBuffer::COMMAND + 1 <= CommandBuffer::CAPACITY);
  const CommandPrefix* prefix = nullptr;
  switch (pen_state_) {
    case 2:
      prefix = N == PEN_DOWN ? &NEXT_POINT : &LIFT;
      break;
    case 3:
      prefix = N == PEN_DOWN ? &LOWER : &NEXT_POINT;
      break;
    default:
      prefix = N == PEN_DOWN ? &PEN_DOWN_FIRST : &PEN_UP_FIRST;
      break;
  }
  char* const start = buffer_.command_room();
  std::memcpy(start, prefix->text.data(), prefix->text.size());
  char* end = start + prefix->size;
  end = write_coordinate(end, X, shift_x_, offset_x_);
  *end++ = ',';
  end = write_coordinate(end, Y, shift_y_, offset_y_);
  buffer_.took(std::size_t(end - start));
}

void Plotter::send_buffer(std::string_view routine, std::string_view after,
                          std::string_view line_end) {
  // What waits (at most 53 characters and a command of at most 20), ";" and the 16 characters
  // of `after` and the frame fit.
  static_assert(FLUSH_AT - 1 + 20 + 1 + 16 <= CommandBuffer::CAPACITY);
  if (!buffer_.empty() && pen_state_ != 0) buffer_.push_back(';');
  send(routine, buffer_.record(after, line_end));
  buffer_.clear();
}

void Plotter::PLTMOV(float X, float Y, int32_t IPEN) {
  if (IPEN != END_OF_PLOT && IPEN != PEN_UP && IPEN != PEN_DOWN && IPEN != -PEN_UP &&
      IPEN != -PEN_DOWN) {
    return;
  }
  if (buffer_.size() >= FLUSH_AT || (IPEN == END_OF_PLOT && !buffer_.empty())) {
    send_buffer("PLTMOV", "", "\r");
    pen_state_ = 0;
  }
  if (IPEN == END_OF_PLOT) {
    end_plot();
    return;
  }
  const int32_t N = IPEN < 0 ? -IPEN : IPEN;
  if (plotter_selected()) append_command(X, Y, N);
  if (IPEN < 0) {
    // The shift is replaced, not added to; the command above used the old one.
    shift_x_ = X;
    shift_y_ = Y;
  }
  pen_state_ = int16_t(N);
}

void Plotter::end_plot() {
  if (!units_.connected(plot_unit_)) return;
  const std::string path = units_.path(plot_unit_);
  int status = units_.endfile(plot_unit_);
  const int closed = units_.close(plot_unit_);
  if (status == 0) status = closed;
  if (status != 0 && failure_ == 0) fail("PLTMOV", path, status);
}

void Plotter::PLTPEN(int32_t NPEN) {
  if (plotter_type_ == NO_PLOTTER) {
    pen_state_ = 0;
    return;
  }
  if (NPEN < 1 || NPEN > 8) return;
  const char pen[] = {'S', 'P', char('0' + NPEN), ';'};
  send_buffer("PLTPEN", std::string_view(pen, sizeof pen));
  pen_state_ = 0;
}

void Plotter::PLTDLY(int32_t MODE) {
  if (!buffer_.empty()) send_buffer("PLTDLY", "");
  pen_state_ = 0;
  int16_t mode = int16_t(MODE);
  if (mode < 0) mode = last_delay_mode_;
  last_delay_mode_ = mode;
  if (mode != 1 || !plotter_selected() || reply_ended_) return;
  if (!reply_open_) {
    // The reply comes from the keyboard: the program's one console reader, so nothing typed
    // ahead is lost or read twice.
    reply_device_ = "CON";
    reply_open_ = true;
  }
  record_.assign(PLOTON).append(BUFFER_REQUEST).append(PLOTOFF);
  send("PLTDLY", record_);
  // The plotter must have every record before the user is asked to wait for it.
  if (failure_ == 0 && units_.connected(plot_unit_)) {
    if (int status = units_.flush(plot_unit_); status != 0) {
      fail("PLTDLY", units_.path(plot_unit_), status);
    }
  }
  units_.write(io::SCREEN, " ");
  units_.write(io::SCREEN, " (PLTDLY) -- PRESS RETURN TO CONTINUE.");
  std::string reply;
  if (units_.read(io::KEYBOARD, reply) != 0) reply_ended_ = true;
}

void Plotter::PLTFLS() {
  send_buffer("PLTFLS", PEN_UP_TEXT);
  pen_state_ = 0;
}

void Plotter::flush_output() {
  if (!plotter_selected() || failure_ != 0 || !units_.connected(plot_unit_)) return;
  if (int status = units_.flush(plot_unit_); status != 0) {
    fail("PLTFLS", units_.path(plot_unit_), status);
  }
}

void Plotter::keep_set_up() {
  if (!plotter_selected() || failure_ != 0 || !units_.connected(plot_unit_)) return;
  if (int status = units_.keep(plot_unit_); status != 0) {
    fail("PLTFLS", units_.path(plot_unit_), status);
  }
}

void Plotter::commit_plot() {
  if (!plotter_selected() || failure_ != 0 || !units_.connected(plot_unit_)) return;
  if (int status = units_.commit(plot_unit_); status != 0) {
    fail("PLTFLS", units_.path(plot_unit_), status);
  }
}

void Plotter::drop_plot() {
  buffer_.clear();
  pen_state_ = 0;
  if (units_.connected(plot_unit_)) units_.abandon(plot_unit_);
}

void Plotter::send(std::string_view routine, std::string_view record) {
  if (!plotter_selected() || failure_ != 0 || !units_.connected(plot_unit_)) return;
  if (int status = units_.write(plot_unit_, record); status != 0) {
    fail(routine, units_.path(plot_unit_), status);
  }
}

void Plotter::fail(std::string_view routine, const std::string& path, int status) {
  failure_ = status;
  units_.write(io::SCREEN, " (" + std::string(routine) + ") -- WRITING " + path +
                               " FAILED: " + io::status_message(status) + ".");
}

}  // namespace quorvex::plotter
