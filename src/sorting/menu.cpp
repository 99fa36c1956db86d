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
    output_connected = command::ask_and_connect(
        context, in, out, 1,
        " ENTER THE " + command::bold("OUTPUT FILE NAME") + " FOR THE SORTED FIELD OBSERVATION RECORDS ",
        unit10, "F80");
  }
  if (output_connected) output_written = SRTRD(units, out, unit9, unit10);

  // A refused sort leaves the output file empty, unless it is the input file itself: sorting a
  // file onto itself is allowed, and a refusal must not wipe the records it holds.
  const bool keep_output = output_connected && !output_written && command::same_file(units, unit9, unit10);
  if (input_connected) {
    units.rewind(unit9);
    units.close(unit9);
  }
  if (output_connected) {
    if (!keep_output) units.endfile(unit10);
    units.rewind(unit10);
    units.close(unit10);
  }

  command::end_procedure(units, in, out, " SORT ROUTINE HAS ENDED.");
}

}  // namespace quorvex::sorting
