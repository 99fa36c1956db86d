#include "sorting/menu.hpp"

#include <string>

#include "command/file_questions.hpp"
#include "command/screen.hpp"
#include "sorting/record_sort.hpp"

namespace quorvex::sorting {

void SRTCTL(command::Context& context, int32_t unit9, int32_t unit10) {
  io::Units& units = context.units;
  const int32_t in = context.in, out = context.out;
  command::CLRSCR(units, 0);
  units.write(out, " " + std::string(20, '*') + "       SORT DATA ROUTINE" + "     V010589");

  bool input_connected = false, output_connected = false, output_written = false;
  input_connected = command::ask_and_connect(
      context, in, out, 1,
      " ENTER THE INPUT " + command::bold("FILE NAME FOR THE UNSORTED FIELD OBSERVATION RECORDS") +
          " ",
      unit9, "OLD");
  if (input_connected) {
    output_connected = command::ask_and_connect(context, in, out, 1,
                                                " ENTER THE " + command::bold("OUTPUT FILE NAME") +
                                                    " FOR THE SORTED FIELD OBSERVATION RECORDS ",
                                                unit10, "F80");
  }
  if (output_connected) output_written = SRTRD(units, out, unit9, unit10);

  if (input_connected) {
    units.rewind(unit9);
    units.close(unit9);
  }
  // The sorted records take the place of the output file only when all of them were written: a
  // refused sort, or a disk that fills, leaves the file as it was (it may be the input itself).
  if (output_connected && !output_written) {
    units.abandon(unit10);
    units.close(unit10);
  } else if (output_connected) {
    units.endfile(unit10);
    command::close_output(units, out, "SRTCTL", unit10,
                          "THE SORTED RECORDS ARE NOT WRITTEN; THE FILE IS AS IT WAS.");
  }

  command::end_procedure(units, in, out, " SORT ROUTINE HAS ENDED.");
}

}  // namespace quorvex::sorting
