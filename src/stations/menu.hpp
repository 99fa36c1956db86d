// STXCTL: the STATXY dialogue of the main menu.
#pragma once

#include <cstdint>

#include "command/context.hpp"
#include "records/point_table.hpp"

namespace quorvex::stations {

// Slots of the station table: what the point table would hold as stations, one fewer stations.
constexpr int32_t STATION_SLOTS = records::POINT_ROWS / 4;

// Asks for the observation file (unit9), the station file (unit8) and the output file (unit10),
// matches them with STAMAT, closes the files and waits for Enter. The station table has storage
// of its own, STATION_SLOTS slots.
void STXCTL(command::Context& context, int32_t unit8, int32_t unit9, int32_t unit10);

}  // namespace quorvex::stations
