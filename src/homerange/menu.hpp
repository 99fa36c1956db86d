// HMRCTL: the home range menu behind the main menu's HOME command.
#pragma once

#include <cstdint>
#include <string>

#include "records/segment_reader.hpp"
#include "command/context.hpp"

namespace quorvex::homerange {

// The settings of the menu; they keep their values for the whole run. Names are 80 characters,
// blank-padded; the center method is one of "AVERAGE  ", "GEOMETRIC", "HARMONIC ".
struct HomeRangeMenu {
  float meters_per_unit = 1.0f;
  std::string input_name = std::string("NOT ESTABLISHED").append(65, ' ');
  bool comments_printed = true;
  bool append = false;
  std::string output_name = std::string("NOT ESTABLISHED").append(65, ' ');
  int16_t starting_point = 1;
  int16_t ending_point = 32760;
  int16_t percent = 100;
  std::string center_method = "AVERAGE  ";
  // Set while the result file holds records of a run and has not been closed.
  bool result_written = false;
};

// Shows the home range menu and carries out its commands until RETURN or two ends of file in a
// row on unit `in`. unit9 is the location file, unit10 the result file; the point table
// (`capacity` rows of 8), the coordinate table (X column, then Y column, coordinate_capacity
// each) and the point-number list are work storage lent by the main program.
void HMRCTL(command::Context& context, int32_t IDEBUG, int32_t in, int32_t out, int32_t unit9,
            int32_t unit10, int16_t* scratch, float* points, int32_t capacity, float* coordinates,
            int32_t coordinate_capacity, HomeRangeMenu& menu, records::SegmentReader& reader);

}  // namespace quorvex::homerange
