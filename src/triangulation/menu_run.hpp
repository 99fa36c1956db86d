// A triangulation run from the menu: reconnect both files, write the location file's comment
// records, run the chosen method, write the segment of locations and close the file.
#pragma once

#include <cstdint>
#include <string>

#include "command/context.hpp"
#include "triangulation/menu.hpp"

namespace quorvex::triangulation {

enum class Method { consecutive, averaged };

// Refused, with " INPUT FILE NOT ESTABLISHED" or " OUTPUT FILE NOT ESTABLISHED", while either
// file cannot be connected. Returns the number of locations made (0 when refused).
int16_t run_triangulation(command::Context& context, int32_t obs_unit, std::string_view format,
                          int32_t loc_unit, records::PointTable& points, TriangulationMenu& menu,
                          Method method);

}  // namespace quorvex::triangulation
