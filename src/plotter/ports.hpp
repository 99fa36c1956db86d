// The machine's ports as plot outputs: a serial line set up as an HP plotter expects it
// (SerialLine, parse_serial_line, open_serial_port) and a parallel port (open_parallel_port).
// A port is opened as an io::File without a buffer of its own, so each record that the unit
// table writes reaches the port at once and a plotter's XON/XOFF can hold the program back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "io/file_system.hpp"
#include "io/status.hpp"

namespace quorvex::plotter {

// The speed and framing of a serial line. The default is the line an HP plotter expects out of
// the box: 9600 baud, 8 data bits, no parity, one stop bit.
struct SerialLine {
  int32_t speed = 9600;
  int32_t data_bits = 8;
  char parity = 'N';  // 'N' none, 'E' even, 'O' odd
  int32_t stop_bits = 1;
};

// Reads a line setting "SPEED" or "SPEED,FRAMING" (as QUORVEX_SERIAL gives it, e.g. "19200,8N1"
// or "9600,7E2"): SPEED one of 110 150 300 600 1200 2400 4800 9600 19200 38400 57600 115200,
// FRAMING data bits 5 to 8, parity N, E or O (any case), stop bits 1 or 2; blanks around the
// parts are ignored. Returns true with `line` set, or false with `why` saying what is wrong
// (`line` unchanged).
bool parse_serial_line(std::string_view text, SerialLine& line, std::string& why);

// The setting as parse_serial_line reads it, e.g. "9600,8N1".
std::string serial_line_text(const SerialLine& line);

// Opens the serial port `path` (never creating it) and takes it for the program alone: raw
// output (records go out byte for byte), `line`'s speed and framing, XON/XOFF flow control both
// ways, no modem control (CLOCAL), no hardware handshake; writes then wait while the plotter
// holds the line, but a write that the port takes nothing of for `wait_ms` fails with
// io::DEVICE_STALLED. A path that is not a terminal (a pipe) is written as it is. Returns 0 or
// the system's error number: ENOENT no such port, EACCES no permission, EBUSY taken by another
// program, or the error of setting the line (EINVAL for a setting the port refuses; the port is
// then left with the setting it had).
int open_serial_port(const std::string& path, const SerialLine& line,
                     std::unique_ptr<io::File>& file, int wait_ms = io::DEVICE_WAIT_SECONDS * 1000);

// Opens the parallel port `path` (never creating it, never waiting at the open) for writing and
// takes it for the program alone; writes wait as on a serial port. Returns 0 or the system's
// error number, as open_serial_port; ENXIO for a pipe that nobody reads.
int open_parallel_port(const std::string& path, std::unique_ptr<io::File>& file,
                       int wait_ms = io::DEVICE_WAIT_SECONDS * 1000);

}  // namespace quorvex::plotter
