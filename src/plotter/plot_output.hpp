// Where plot output goes. The name given to the plot menu's OUTPUT is looked at blind to case and
// with an optional trailing colon, as DOS did (trailing blanks are not part of it):
//   COM1 to COM4 (AUX is COM1)  serial ports /dev/ttyS0 to /dev/ttyS3, or the path in
//                               QUORVEX_COM1 ... QUORVEX_COM4 (a USB adapter: /dev/ttyUSB0),
//                               set to 9600 baud 8N1 with XON/XOFF, or as QUORVEX_SERIAL says
//                               ("19200,8N1": ports.hpp)
//   LPT1 to LPT3 (PRN is LPT1)  parallel ports /dev/lp0 to /dev/lp2, or QUORVEX_LPT1 ...
//   NUL                         takes everything and keeps nothing (/dev/null)
//   CON                         the terminal, through the program's console (console_device.hpp)
// Every other name (COM1.PLT, COM5, a path) is a file that receives exactly the records, each
// ended by "\n". It keeps what it held until a plot on it is complete; then, and after every
// further complete plot, the records of the output so far replace it as a whole
// (io::OpenMode::commit_only: the plot menu commits each finished plot). A port set to a plain
// file is such a file too. A file that another output of the run writes is refused.
// A port receives each record as it is written, never held back in a buffer, so the plotter's
// XON/XOFF paces the program; a port that is not there is refused (ENOENT), never created.
// Ports and devices are opened without waiting, and a write that a device does not take within
// io::DEVICE_WAIT_SECONDS fails with io::DEVICE_STALLED.
#pragma once

#include <cstdint>
#include <string>

#include "io/units.hpp"

namespace quorvex::plotter {

enum class PlotDevice { file, serial, parallel, null, console };

// What a plot output name stands for; `path` receives the device path for ports (/dev/ttyS0 ...,
// or the QUORVEX_COMn / QUORVEX_LPTn setting when it is set and not empty), "/dev/null" for NUL,
// "CON" for the console, the name itself for a file.
PlotDevice plot_device(const std::string& name, std::string& path);

// Connects the plot output `name` to `unit`: a port is opened and set up (a serial port as an HP
// plotter expects it), a file is written afresh. Returns 0 or the system's error number (the
// caller shows FILEC's message with it): ENOENT for a port that is not there, EACCES, EBUSY for
// one that another program holds. A QUORVEX_SERIAL that is not a line setting is refused before
// the port is opened: the console gets a line saying what is wrong with it and the status is
// EINVAL.
int connect_plot_output(io::Units& units, int32_t unit, const std::string& name);

}  // namespace quorvex::plotter
