#include <algorithm>
#include <string>

#include "command/diagnostics.hpp"
#include "command/file_connection.hpp"
#include "command/file_questions.hpp"
#include "harmonic/harmonic_mean.hpp"
#include "homerange/center.hpp"
#include "homerange/concave.hpp"
#include "homerange/convex.hpp"
#include "homerange/ellipse.hpp"
#include "homerange/estimator.hpp"
#include "homerange/location_reader.hpp"
#include "homerange/menu_call.hpp"
#include "io/edit.hpp"
#include "records/comment_record.hpp"
#include "records/point_table.hpp"
#include "records/range_header.hpp"

namespace quorvex::homerange {

namespace {

using records::comment_record;

std::string_view title(Estimator estimator) {
  switch (estimator) {
    case Estimator::CONVEX:
      return "@ MINIMUM CONVEX POLYGON HOME RANGE";
    case Estimator::CONCAVE:
      return "@ MINIMUM CONCAVE POLYGONS HOME RANGE";
    case Estimator::ELLIPSE:
      return "@ NON-CIRCULAR 95% ELLIPSE HOME RANGE";
    case Estimator::HARMONIC:
      break;
  }
  return "@ HARMONIC MEAN HOME RANGE";
}

// Connects the location file afresh, so every run reads it from its start. Returns false, with
// the console told, when there is no file to read.
bool connect_location_file(HomeCall& call) {
  HomeRangeMenu& menu = call.menu;
  if (command::is_not_established(menu.input_name)) {
    call.say(" INPUT FILE NAME : " + io::fit(menu.input_name, 40));
    return false;
  }
  int32_t status = 0;
  call.units().rewind(call.location_unit);
  call.units().close(call.location_unit);
  command::FILEC(call.context, call.location_unit, "OLD", menu.input_name, menu.input_typed,
                 call.context.out, status);
  if (status == 0) return true;
  menu.input_name = command::not_established(80);
  call.say(" INPUT FILE " + io::fit(menu.input_name, 40));
  return false;
}

// With Append NO the result file is connected afresh and this run's records replace what it
// held. With Append YES the records follow those of earlier runs: a file still connected (by
// OUTPUT) is written where it stands; one that is not (an earlier run closed it, or RETURN did)
// is connected after its last record.
bool connect_result_file(HomeCall& call) {
  HomeRangeMenu& menu = call.menu;
  if (command::is_not_established(menu.output_name)) {
    call.say(" OUTPUT FILE NAME: " + io::fit(menu.output_name, 40));
    return false;
  }
  int32_t status = 0;
  if (!menu.append) {
    call.units().rewind(call.result_unit);
    call.units().close(call.result_unit);
    command::FILEC(call.context, call.result_unit, "NEW", menu.output_name, menu.output_typed,
                   call.context.out, status);
  } else if (!call.units().connected(call.result_unit)) {
    command::FILEC(call.context, call.result_unit, "MOD", menu.output_name, menu.output_typed,
                   call.context.out, status);
  }
  if (status == 0) return true;
  menu.output_name = command::not_established(80);
  call.say(" OUTPUT FILE " + io::fit(menu.output_name, 40));
  return false;
}

void write_header(HomeCall& call, Estimator estimator) {
  const HomeRangeMenu& menu = call.menu;
  const records::RangeHeader header{menu.meters_per_unit, menu.input_name,   menu.output_name,
                                    menu.starting_point,  menu.ending_point, menu.percent};
  for (const std::string& record : records::range_header(title(estimator), header))
    call.units().write(call.result_unit, record);
}

// The center of rows 1..NPTS by the menu's method. A geometric center needs coordinates above
// zero and a harmonic one coordinates other than zero; for other data the arithmetic mean is
// used, the console says so, and the method returned is the one used.
CenterMethod center(HomeCall& call, int32_t NPTS, float& XC, float& YC) {
  const CenterMethod method = call.menu.center_method;
  const records::PointTable& points = call.tables.points;
  if (method == CenterMethod::average) {
    CENAVG(points, NPTS, XC, YC);
    return method;
  }
  bool geometric = method == CenterMethod::geometric;
  bool defined = geometric ? CENGEO(points, NPTS, XC, YC) : CENHAR(points, NPTS, XC, YC);
  if (defined) return method;
  call.say(
      geometric
          ? " HMRCTL -- GEOMETRIC CENTER NEEDS COORDINATES ABOVE 0; ARITHMETIC MEAN USED."
          : " HMRCTL -- HARMONIC CENTER NEEDS COORDINATES OTHER THAN 0; ARITHMETIC MEAN USED.");
  CENAVG(points, NPTS, XC, YC);
  return CenterMethod::average;
}

// The harmonic mean keeps the call of its own folder, which knows nothing of the home range
// menu; its messages go to the context's units, which are the input's diagnostics.
void harmonic_mean(const EstimatorInput& input) {
  harmonic::HARMON(input.context, input.screen, input.points, input.count, input.meters_per_unit,
                   input.result_unit);
}

}  // namespace

// The end of a run: the result file is closed, so that its records are in the file while the
// menu waits (a hangup loses nothing the console has shown), and a failure of any of its writes
// is reported. With Append NO the run's records replace the file; with Append YES they were
// added after its last record, and the next run connects it again after them.
void close_result_file(HomeCall& call) {
  HomeRangeMenu& menu = call.menu;
  if (!menu.result_written) return;
  if (!menu.append) call.units().endfile(call.result_unit);
  command::close_output(
      call.units(), call.context.out, "HMRCTL", call.result_unit,
      "THE RECORDS OF THIS RUN ARE NOT IN THE FILE; IT HOLDS WHAT IT HELD BEFORE.");
  menu.result_written = false;
}

void run_estimator(HomeCall& call, Estimator estimator, bool& pause) {
  HomeRangeMenu& menu = call.menu;
  // Every check is made and reported before the run gives up.
  bool run_error = !connect_location_file(call);
  run_error = !connect_result_file(call) || run_error;
  if (menu.ending_point < menu.starting_point) {
    call.say(" HMRCTL -- ENDING SET LOWER THAN STARTING.");
    run_error = true;
  }
  // A result file that is the location file would be written while it is read.
  if (!run_error &&
      command::refuse_same_file(call.units(), call.context.out, "HMRCTL", call.result_unit,
                                menu.output_name, call.location_unit, menu.input_name)) {
    call.units().close(call.result_unit);
    call.units().close(call.location_unit);
    menu.result_written = false;
    run_error = true;
  }
  pause = true;
  if (run_error) return;

  menu.result_written = true;
  write_header(call, estimator);

  records::PointTable& points = call.tables.points;
  records::CoordinateTable& coordinates = call.tables.coordinates;
  int32_t count = 0;
  GETLOC(command::diagnostics_of(call.context), call.reader,
         {.loc_unit = call.location_unit,
          .result_unit = call.result_unit,
          .comments = menu.comments_printed},
         coordinates, count);
  if (count <= 0) {
    call.say(" ");
    call.say(" NO COORDINATES IN FILE: " + io::fit(menu.input_name, 40));
    call.units().write(call.result_unit,
                       comment_record("@ NO COORDINATES IN FILE: " + io::fit(menu.input_name, 40)));
    close_result_file(call);
    return;
  }

  const int32_t first = std::max<int32_t>(menu.starting_point, 1);
  const int32_t last = std::min<int32_t>(menu.ending_point, count);
  if (last < first) {
    // The file keeps the header records and stays connected, as after any run cut short here.
    call.say(" HMRCTL -- ENDING SET LOWER THAN STARTING.");
    return;
  }
  int32_t NPTS = last - first + 1;
  for (int32_t i = 1; i <= NPTS; ++i) {
    points.at(i, 1) = coordinates.x()[first + i - 2];
    points.at(i, 2) = coordinates.y()[first + i - 2];
  }

  float XC = 0.0f, YC = 0.0f;
  const CenterMethod method = center(call, NPTS, XC, YC);
  const std::string center_text =
      records::center_point_text(homerange::center_text(method), XC, YC);
  call.units().write(call.result_unit, comment_record("@ " + center_text));
  call.say(" " + center_text);

  // The percentage nearest the center; the center stays that of all points selected above.
  const int32_t kept = int32_t(menu.percent) * NPTS / 100;
  if (kept != NPTS) {
    DSTSRT(points, NPTS, XC, YC);
    NPTS = kept;
  }

  const EstimatorInput input{.points = points,
                             .count = NPTS,
                             .XC = XC,
                             .YC = YC,
                             .meters_per_unit = menu.meters_per_unit,
                             .result_unit = call.result_unit,
                             .diagnostics = command::diagnostics_of(call.context),
                             .context = call.context,
                             .tables = call.tables,
                             .screen = call.screen};
  switch (estimator) {
    case Estimator::CONVEX:
      HOME(input);
      break;
    case Estimator::CONCAVE:
      CONCAV(input);
      break;
    case Estimator::ELLIPSE:
      ELLIPS(input);
      break;
    case Estimator::HARMONIC:
      harmonic_mean(input);
      break;
  }
  close_result_file(call);
}

}  // namespace quorvex::homerange
