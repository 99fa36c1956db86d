/*
 * Runs the console dialogue that fills station coordinates into observation records. The
 * observation file, the station file and the output file are asked for in turn, each only if the
 * one before was connected, and STAMAT then does the matching on the three units. The three flags
 * carry the state: a unit is used and closed further down only while its flag is true.
 */
#include "stations/menu.hpp"

#include <string>
#include <utility>

#include "command/file_questions.hpp"
#include "command/screen.hpp"
#include "stations/station_match.hpp"

namespace quorvex::stations {

void STXCTL(command::Context& context, int32_t unit8, int32_t unit9, int32_t unit10) {
  io::Units& units = context.units;
  const int32_t in = context.in, out = context.out;
  const int32_t K = STATION_SLOTS;
  command::CLRSCR(units, 0);
  units.write(out, " " + std::string(20, '*') + "  STATION X,Y CONTROL ROUTINE" + "     V061485");

  bool observations = false, stations = false, output = false;
  observations = command::ask_and_connect(
      context, in, out, 1,
      " ENTER THE INPUT " + command::bold("FILE NAME FOR THE FIELD OBSERVATION RECORDS") + " ",
      unit9, "OLD");
  if (observations) {
    stations = command::ask_and_connect(
        context, in, out, 2,
        " ENTER THE INPUT " + command::bold("FILE NAME FOR THE STATION ID'S AND COORDINATES") + " ",
        unit8, "OLD");
  }
  if (stations) {
    output = command::ask_and_connect(context, in, out, 1,
                                      " ENTER THE " + command::bold("OUTPUT FILE NAME") +
                                          " FOR THE EDITED FIELD OBSERVATION RECORDS ",
                                      unit10, "F80");
  }
  // Records are read and written in turn, so an output file that is one of the input files
  // would be cut under the reader: refuse it before anything is written.
  if (output) {
    for (int32_t input : {unit9, unit8}) {
      if (command::refuse_same_file(units, out, "STXCTL", unit10, units.path(unit10), input,
                                    units.path(input))) {
        // The unit is closed here, so clearing the flag keeps both the matching and the normal
        // close below away from it.
        units.close(unit10);
        output = false;
        break;
      }
    }
  }
  // STAMAT returns no result, so the output is ended and closed the same way after a full copy and
  // after one that stopped early.
  if (output) STAMAT(units, out, unit8, unit9, unit10, K);

  // An input is released even when a later question failed: with observations connected but no
  // station file, only unit9 is rewound and closed.
  for (auto [unit, connected] : {std::pair{unit8, stations}, std::pair{unit9, observations}}) {
    if (!connected) continue;
    units.rewind(unit);
    units.close(unit);
  }
  if (output) {
    units.endfile(unit10);
    command::close_output(units, out, "STXCTL", unit10,
                          "THE EDITED RECORDS ARE NOT WRITTEN; THE FILE IS AS IT WAS.");
  }
  command::end_procedure(units, in, out, " STATION X,Y ROUTINE HAS ENDED.");
}

}  // namespace quorvex::stations
