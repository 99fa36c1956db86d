#include "triangulation/menu_run.hpp"

#include "command/diagnostics.hpp"
#include "command/file_connection.hpp"
#include "command/file_questions.hpp"
#include "command/screen.hpp"
#include "io/edit.hpp"
#include "records/location_file.hpp"
#include "triangulation/averaged_groups.hpp"
#include "triangulation/consecutive_pairs.hpp"

namespace quorvex::triangulation {

namespace {

// Connects a stored name afresh. A name that is "NOT ESTABLISHED" is not tried: opening it would
// only make a file of that name.
bool reconnect(command::Context& context, int32_t unit, std::string_view mode, std::string& name,
               std::string& typed, int32_t out, std::string_view which) {
  context.units.rewind(unit);
  context.units.close(unit);
  int32_t error = 0;
  if (!command::is_not_established(name))
    command::FILEC(context, unit, mode, name, typed, out, error);
  if (command::is_not_established(name) || error != 0) {
    name = command::NOT_ESTABLISHED;
    typed = command::NOT_ESTABLISHED;
    context.units.write(out, " " + std::string(which) + " FILE NOT ESTABLISHED");
    return false;
  }
  return true;
}

records::LocationRun documented_run(const TriangulationMenu& menu, Method method) {
  records::LocationRun run;
  run.method = method == Method::consecutive ? "CONSECUTIVE" : "AVERAGED";
  run.input_name = menu.input_name;
  run.output_name = menu.output_name;
  run.dates = menu.selection.dates;
  run.times = menu.selection.times;
  run.minimum_angle = menu.minimum_angle;
  run.maximum_minutes = menu.maximum_minutes;
  run.animals = menu.selection.animals;
  run.types = menu.selection.types;
  return run;
}

// A location file of a run that could not be written whole is not changed by it: a file written
// afresh keeps its old records, an extended one those it held before the run.
constexpr std::string_view NOT_WRITTEN =
    "NOTHING OF THIS RUN IS IN THE FILE; IT HOLDS WHAT IT HELD BEFORE.";

}  // namespace

int16_t run_triangulation(command::Context& context, int32_t obs_unit, std::string_view format,
                          int32_t loc_unit, records::PointTable& points, TriangulationMenu& menu,
                          Method method) {
  io::Units& units = context.units;
  const int32_t out = context.out;
  bool input = reconnect(context, obs_unit, "OLD", menu.input_name, menu.input_typed, out, "INPUT");
  bool output = reconnect(context, loc_unit, menu.append ? "MOD" : "NEW", menu.output_name,
                          menu.output_typed, out, "OUTPUT");
  if (!input || !output) return 0;
  if (command::refuse_same_file(units, out, "TRICTL", loc_unit, menu.output_name, obs_unit,
                                menu.input_name)) {
    units.close(obs_unit);
    units.close(loc_unit);
    return 0;
  }

  command::CLRSCR(units, 0);
  const records::LocationRun documented = documented_run(menu, method);
  if (records::write_records(units, loc_unit, records::location_header(documented)) != 0) {
    units.rewind(obs_unit);
    units.close(obs_unit);
    command::close_output(units, out, "TRICTL", loc_unit, NOT_WRITTEN);
    return 0;
  }
  units.write(out, " " + std::string(command::ESC_BLINK) + " Thinking" +
                       std::string(command::ESC_NORMAL) + " ");

  int16_t NLOC = 0;
  const ObservationRun run{.obs_unit = obs_unit,
                           .format = std::string(format),
                           .selection = menu.selection,
                           .minimum_angle = menu.minimum_angle,
                           .maximum_minutes = menu.maximum_minutes,
                           .grouping = menu.grouping};
  if (method == Method::consecutive) {
    TRIAN1(command::diagnostics_of(context), run, points, NLOC);
  } else {
    TRIAN2(command::diagnostics_of(context), run, points, NLOC);
  }
  units.rewind(obs_unit);
  units.close(obs_unit);

  // A write that fails stays with the unit: its close below reports it.
  int32_t unfit = 0;
  records::write_location_segment(units, loc_unit, documented, points, NLOC, unfit);
  if (unfit > 0) {
    // Seven-digit grid coordinates (a UTM northing in meters, say) overflow the F10.3 of X.
    units.write(out, "0(TRICTL) --" + io::format_integer(unfit, 6) +
                         " LOCATIONS DO NOT FIT THE FIELDS OF THE LOCATION FILE (SHOWN AS ***);");
    units.write(out, "             HOME AND PLOT CANNOT READ THEM. USE COORDINATES RELATIVE TO A");
    units.write(out, "             LOCAL ORIGIN (SUBTRACT A ROUND NUMBER FROM EVERY X AND Y).");
  }
  units.endfile(loc_unit);
  if (command::close_output(units, out, "TRICTL", loc_unit, NOT_WRITTEN) != 0) return 0;
  return NLOC;
}

}  // namespace quorvex::triangulation
