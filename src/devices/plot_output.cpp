/*
 * Takes the output name unchanged as a path and opens that path on the unit in replace mode.
 */
#include "devices/plot_output.hpp"

namespace quorvex::devices {

PlotDevice plot_device(const std::string& name, std::string& path) {
  path = name;
  return PlotDevice::file;
}

int connect_plot_output(io::Units& units, int32_t unit, const std::string& name) {
  std::string path;
  plot_device(name, path);
  return units.open(unit, path, io::OpenMode::replace);
}

}  // namespace quorvex::devices
