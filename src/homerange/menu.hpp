// HMRCTL: the home range menu behind the main menu's HOME command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "command/context.hpp"
#include "command/file_connection.hpp"
#include "records/point_table.hpp"
#include "records/segment_reader.hpp"
#include "screen/screen.hpp"

namespace quorvex::homerange {

// How the center of the locations is found.
enum class CenterMethod { average, geometric, harmonic };
// The word the menu and the result file show for it, nine characters.
constexpr std::string_view center_text(CenterMethod method) {
  switch (method) {
    case CenterMethod::geometric:
      return "GEOMETRIC";
    case CenterMethod::harmonic:
      return "HARMONIC ";
    case CenterMethod::average:
      break;
  }
  return "AVERAGE  ";
}

// The settings of the menu; they keep their values for the whole run. Names are 80 characters,
// blank-padded.
struct HomeRangeMenu {
  float meters_per_unit = 1.0f;
  std::string input_name = command::not_established(80);
  bool comments_printed = true;
  bool append = false;
  std::string output_name = command::not_established(80);
  // The two names as the user typed them: files are looked up by these and created under them.
  std::string input_typed = input_name;
  std::string output_typed = output_name;
  int16_t starting_point = 1;
  int16_t ending_point = 32760;
  int16_t percent = 100;
  CenterMethod center_method = CenterMethod::average;
  // Set while the result file holds records of a run and has not been closed.
  bool result_written = false;
};

// Shows the home range menu and carries out its commands until RETURN or two ends of file in a
// row on the keyboard. unit9 is the location file, unit10 the result file; the work tables are
// lent by the main program, and the harmonic-mean contours are drawn on its screen.
void HMRCTL(command::Context& context, int32_t unit9, int32_t unit10, records::WorkTables& tables,
            HomeRangeMenu& menu, records::SegmentReader& reader, screen::Screen& screen);

}  // namespace quorvex::homerange
