// plot_device and connect_plot_output: DOS device names to ports, the console, NUL or a file.
#include "plotter/plot_output.hpp"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "io/control_characters.hpp"
#include "plotter/console_device.hpp"
#include "plotter/ports.hpp"

namespace quorvex::plotter {

namespace {

// The path set in the environment variable `variable`, else `standard`.
std::string port_path(const std::string& variable, const std::string& standard) {
  const char* set = std::getenv(variable.c_str());
  return set != nullptr && *set != '\0' ? std::string(set) : standard;
}

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return upper;
}

// A port set to a path of a plain file (QUORVEX_COM1=plot.hpg) is written as a plot file: it
// keeps what it holds until a plot is complete. A port is never created.
bool port_is_file(io::Units& units, const std::string& path) {
  io::FileInfo info;
  return units.file_system().info(path, info) == 0 && info.regular;
}

}  // namespace

PlotDevice plot_device(const std::string& name, std::string& path) {
  std::string_view word = name;
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (!word.empty() && word.back() == ':') word.remove_suffix(1);
  std::string device = upper_case(word);
  if (device == "AUX") device = "COM1";
  if (device == "PRN") device = "LPT1";
  if (device.size() == 4 && device.compare(0, 3, "COM") == 0 && device[3] >= '1' &&
      device[3] <= '4') {
    path = port_path("QUORVEX_" + device, "/dev/ttyS" + std::string(1, char(device[3] - 1)));
    return PlotDevice::serial;
  }
  if (device.size() == 4 && device.compare(0, 3, "LPT") == 0 && device[3] >= '1' &&
      device[3] <= '3') {
    path = port_path("QUORVEX_" + device, "/dev/lp" + std::string(1, char(device[3] - 1)));
    return PlotDevice::parallel;
  }
  if (device == "NUL") {
    path = "/dev/null";
    return PlotDevice::null;
  }
  if (device == "CON") {
    path = "CON";
    return PlotDevice::console;
  }
  path = name;
  return PlotDevice::file;
}

int connect_plot_output(io::Units& units, int32_t unit, const std::string& name) {
  // As for a file: whatever the unit held is closed first, also when the new output fails.
  units.close(unit);
  std::string path;
  std::unique_ptr<io::File> port;
  switch (plot_device(name, path)) {
    case PlotDevice::file:
      return units.open(unit, path, io::OpenMode::commit_only);
    case PlotDevice::null:
      return units.open(unit, path, io::OpenMode::in_place);
    case PlotDevice::console:
      return units.attach(unit, path, console_device(units.console()));
    case PlotDevice::parallel:
      if (port_is_file(units, path)) return units.open(unit, path, io::OpenMode::commit_only);
      if (int status = open_parallel_port(path, port); status != 0) return status;
      return units.attach(unit, path, std::move(port));
    case PlotDevice::serial:
      break;
  }
  SerialLine line;
  const char* setting = std::getenv("QUORVEX_SERIAL");
  std::string why;
  if (setting != nullptr && *setting != '\0' && !parse_serial_line(setting, line, why)) {
    units.write(io::SCREEN, " QUORVEX_SERIAL=" + io::visible_controls(setting) +
                                " IS NOT A SERIAL LINE SETTING: " + why + ".");
    units.write(io::SCREEN, " SET IT AS SPEED,FRAMING (FOR EXAMPLE 9600,8N1) OR LEAVE IT UNSET.");
    return EINVAL;
  }
  if (port_is_file(units, path)) return units.open(unit, path, io::OpenMode::commit_only);
  if (int status = open_serial_port(path, line, port); status != 0) return status;
  return units.attach(unit, path, std::move(port));
}

}  // namespace quorvex::plotter
