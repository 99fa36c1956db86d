// The HP-GL pen plotter: pen moves in inches become HP-GL instructions in plotter units, gathered
// into short records framed by the HP device-control "plotter on" and "plotter off" sequences
// and written one record at a time to the plot output unit.
//   PLOTS   the plotter selection dialogue on the console and the initialisation record
//   PLTMOV  one pen move (up, down, with a new origin) or the end of a plot
//   PLTPEN  selects a pen
//   PLTDLY  sends what is waiting, then paces a slow plotter (mode 1: wait for Enter)
//   PLTBEG  the start of a drawing (nothing to do)
//   PLTFLS  sends what is waiting, with the pen lifted
// Nothing is written to a plot unit that is not connected, nor with no plotter selected.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/units.hpp"

namespace quorvex::plotter {

// The answers of the PLOTS menu.
constexpr int16_t HP_7475A = 1;
constexpr int16_t HP_7586B = 2;
constexpr int16_t OTHER_HPGL = 3;
constexpr int16_t NO_PLOTTER = 4;

// Plotter units per inch.
constexpr float PLOTTER_UNITS_PER_INCH = 1016.0f;

// Pen codes of every drawing routine: 3 moves with the pen up, 2 draws with the pen down, -3 and
// -2 do the same and then make the point the new origin, 999 ends the plot.
constexpr int32_t PEN_UP = 3;
constexpr int32_t PEN_DOWN = 2;
constexpr int32_t END_OF_PLOT = 999;

// The HP device-control frame of every record: an instruction terminator and "plotter on", and
// "plotter off".
inline constexpr std::string_view PLOTON = ";\x1b.Y";
inline constexpr std::string_view PLOTOFF = "\x1b.Z";

// The plotter channel block and what the plotter keeps for the whole run: the plotter chosen,
// the command buffer and pen state, the device offsets, the origin shift, the pacing mode and
// the reply channel. One object per run; every routine is a member.
// The plotter's command buffer: the HP-GL text waiting to be sent, 128 characters as in the
// channel block (a flush starts once 54 wait, and one command adds at most 20; it is composed
// in a few characters more). The text stands after "plotter on", so that its record is made in
// place.
class CommandBuffer {
 public:
  static constexpr std::size_t CAPACITY = 128;
  // The room a command is composed in.
  static constexpr std::size_t COMMAND = 24;

  CommandBuffer() { std::copy(PLOTON.begin(), PLOTON.end(), text_.begin()); }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }
  void push_back(char c) { text_[FRAME + size_++] = c; }
  // Where a command is written: COMMAND characters of room after the text, when the buffer
  // holds at most CAPACITY - COMMAND characters. took(count) keeps the first count of them.
  char* command_room() { return text_.data() + FRAME + size_; }
  void took(std::size_t count) { size_ += count; }
  std::string_view text() const { return std::string_view(text_.data() + FRAME, size_); }
  // The record of the text: PLOTON, the text, `after`, PLOTOFF and `line_end`, together at
  // most 16 characters beyond the text (which stays as it is). A view of the buffer, good until
  // the buffer changes.
  std::string_view record(std::string_view after, std::string_view line_end) {
    char* end = std::copy(after.begin(), after.end(), command_room());
    end = std::copy(PLOTOFF.begin(), PLOTOFF.end(), end);
    end = std::copy(line_end.begin(), line_end.end(), end);
    return std::string_view(text_.data(), std::size_t(end - text_.data()));
  }

 private:
  static constexpr std::size_t FRAME = PLOTON.size();
  std::array<char, FRAME + CAPACITY> text_{};
  std::size_t size_ = 0;
};

class Plotter {
 public:
  // The plotter writes its records to units of `units`, its dialogue to the console (unit 6)
  // and reads typed answers from the keyboard (unit 5).
  explicit Plotter(io::Units& units) : units_(units) {}
  Plotter(const Plotter&) = delete;
  Plotter& operator=(const Plotter&) = delete;

  // Starts a plot on IUNIT (already connected by the plot menu): empties the buffer, shows the
  // menu of plotters and reads the choice (an answer that is not a whole number from 1 to 4
  // shows the menu again); for the HP 7586B asks the paper size (A to E, capitals; any other
  // answer asks again). Choices 1 and 2 write the initialisation record; choice 3 writes
  // nothing and keeps the device offsets of an earlier choice; choice 4 means no plotter, and
  // every routine then stays silent. An end of input (or a failed read) at either question
  // selects no plotter, as choice 4, and says so on the console. The second and third
  // arguments are not used. Returns 0, or the keyboard status that ended the dialogue.
  int PLOTS(int32_t IDEBUG, int32_t, int32_t, int32_t IUNIT);

  // IPEN 3: move to (X, Y) inches with the pen up; 2: draw there with the pen down; -3, -2: the
  // same, and the point becomes the origin of every later X, Y; 999: send what is waiting, then
  // end and close the plot unit. Commands are sent once 54 characters are waiting (that record
  // ends in a carriage return). Other pen codes are ignored.
  void PLTMOV(float X, float Y, int32_t IPEN);
  // Selects pen NPEN (1 to 8; any other number is ignored), sending what is waiting first.
  void PLTPEN(int32_t NPEN);
  // Sends what is waiting, then paces by MODE (its low 16 bits; negative: the last mode given):
  // 0 and 2 or more go on at once; 1 asks the plotter for its buffer space, says " (PLTDLY) --
  // PRESS RETURN TO CONTINUE." and reads the reply, a typed line from the keyboard. An end of
  // input at the reply ends the pacing for the rest of the plot (see reply_ended).
  void PLTDLY(int32_t MODE);
  // The start of a drawing: nothing to do.
  void PLTBEG() {}
  // Sends what is waiting and a pen-up instruction.
  void PLTFLS();

  // Pushes the records sent so far out to the plot output (they may wait in a buffer of the
  // system until then), so that a plot whose writes fail (a full disk, a port gone) is known
  // at its end; a failure is kept and reported as any other.
  void flush_output();
  // The records sent since the output was connected (its set-up) stay at the start of the
  // output whatever becomes of the plots after them (io::Units::keep).
  void keep_set_up();
  // A plot is complete: its records are pushed out and, on a plot file, everything sent to the
  // output so far replaces the file (io::Units::commit), so the plot is in its file when it
  // ends. A failure is kept and reported as any other.
  void commit_plot();
  // A plot refused halfway: what it sent is taken back from a plot file, down to the last
  // complete plot or the set-up (a port cannot take back what it was sent).
  void drop_plot();

  // The first failure of a write, end-file or close on the plot output since PLOTS (0 if
  // none). It was reported once on the console, " (ROUTINE) -- WRITING <file> FAILED:
  // <the system's message>.", and nothing more was written to that plot.
  int failure() const { return failure_; }
  // True when a pacing reply met the end of the keyboard (or failed) since PLOTS.
  bool reply_ended() const { return reply_ended_; }

  int16_t plotter_type() const { return plotter_type_; }
  // The HP-GL text waiting to be sent, and the instruction open in it (0 none, 2 PD, 3 PU).
  std::string_view buffer() const { return buffer_.text(); }
  int16_t pen_state() const { return pen_state_; }
  int16_t offset_x() const { return offset_x_; }
  int16_t offset_y() const { return offset_y_; }
  // The reply channel: its unit (the plot unit + 1) and device name, "CON" once it was opened.
  int32_t reply_unit() const { return reply_unit_; }
  std::string_view reply_device() const { return reply_device_; }

 private:
  bool plotter_selected() const;
  // Ends the dialogue of PLOTS without a plotter.
  int no_plotter(int status);
  // Appends one HP-GL move or draw command for pen code N from pen state S to the buffer.
  void append_command(float X, float Y, int32_t N);
  // Sends the buffer as one record, PLOTON, the buffer (an open PU or PD instruction closed
  // with ";"), `after`, PLOTOFF and `line_end`, and empties it.
  void send_buffer(std::string_view routine, std::string_view after,
                   std::string_view line_end = "");
  // Writes one record to the plot unit, if a plotter is selected and the unit is connected and
  // has not failed; a failure is kept and reported once.
  void send(std::string_view routine, std::string_view record);
  // Keeps the first failure of the plot and reports it on the console.
  void fail(std::string_view routine, const std::string& path, int status);
  void end_plot();

  io::Units& units_;

  // The channel block.
  std::string reply_device_;
  int32_t plot_unit_ = 0;
  int32_t reply_unit_ = 0;
  int16_t plotter_type_ = 0;
  int16_t offset_x_ = 0;
  int16_t offset_y_ = 0;
  CommandBuffer buffer_;
  int16_t pen_state_ = 0;
  std::string record_;  // the record being sent, kept so its storage is reused

  // Kept for the whole run.
  float shift_x_ = 0.0f;
  float shift_y_ = 0.0f;
  bool reply_open_ = false;
  int16_t last_delay_mode_ = 0;

  // Kept for one plot, from PLOTS on.
  int failure_ = 0;
  bool reply_ended_ = false;
};

}  // namespace quorvex::plotter
