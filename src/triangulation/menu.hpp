// TRICTL: the triangulation menu behind the main menu's TRIANGULATE command. The user connects a
// sorted, station-matched observation file and a location file, sets the selection and the
// limits, and runs the consecutive or the averaged method; the menu writes the location file.
#pragma once

#include <cstdint>
#include <string>

#include "command/context.hpp"
#include "command/file_connection.hpp"
#include "records/point_table.hpp"
#include "triangulation/selection.hpp"

namespace quorvex::triangulation {

// The settings of the menu; they keep their values for the whole run.
struct TriangulationMenu {
  std::string input_name =
      std::string(command::NOT_ESTABLISHED);  // as the menu shows it, upper-cased
  std::string output_name = std::string(command::NOT_ESTABLISHED);
  std::string input_typed =
      std::string(command::NOT_ESTABLISHED);  // the same names as they were typed
  std::string output_typed = std::string(command::NOT_ESTABLISHED);
  bool append = false;  // a run adds its records after what the location file holds
  Selection selection;
  float minimum_angle = 30.0f;
  int32_t maximum_minutes = 15;
  Grouping grouping = Grouping::previous;
};

// Runs the menu until RETURN or a second end of file in a row on the keyboard. Unit `obs_unit`
// (8) takes the observation file, read with the record format `format`, and `loc_unit` (10) the
// location file; a run fills the point table.
void TRICTL(command::Context& context, int32_t obs_unit, std::string_view format, int32_t loc_unit,
            records::PointTable& points, TriangulationMenu& menu);

}  // namespace quorvex::triangulation
