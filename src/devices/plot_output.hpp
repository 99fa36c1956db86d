// Where plot output goes. The name given to the plot menu's OUTPUT is looked at blind to case and
// with an optional trailing colon, as DOS did: COM1 to COM4 (AUX is COM1) are the machine's serial
// ports, LPT1 to LPT3 (PRN is LPT1) its parallel ports, NUL takes everything and keeps nothing,
// CON is the terminal; every other name is a file that receives exactly the records.
#pragma once

#include <cstdint>
#include <string>

#include "io/units.hpp"

namespace quorvex::devices {

enum class PlotDevice { file, serial, parallel, null, console };

// What a plot output name stands for; `path` receives the device path for ports (/dev/ttyS0 ...,
// or the QUORVEX_COMn / QUORVEX_LPTn setting), the name itself for a file.
PlotDevice plot_device(const std::string& name, std::string& path);

// Connects the plot output `name` to `unit`: a port is opened and set up (a serial port as an HP
// plotter expects it), a file is written afresh. Returns 0 or the system's error number (the
// caller shows FILEC's message with it).
int connect_plot_output(io::Units& units, int32_t unit, const std::string& name);

}  // namespace quorvex::devices
