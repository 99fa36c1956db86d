/*
 * Formats a finished LocateResult as the lines of the location file and the ellipse file and as
 * one CSV text; nothing is written to disk here. The two record files state the run's settings in
 * comment records first, sharing the one on the source of kappa, and report through unfit what did
 * not fit its fixed columns. The three differ in what they take: every location, those with an
 * ellipse, or the fixes without the direct locations.
 */
#include "locate/output_files.hpp"

#include <cmath>
#include <utility>

#include "io/edit.hpp"
#include "io/whole_numbers.hpp"
#include "records/comment_record.hpp"
#include "records/ellipse_file.hpp"
#include "records/location_file.hpp"

namespace quorvex::locate {

namespace {

records::LocationRun documented_run(const LocateSettings& settings, const FileNames& names) {
  records::LocationRun run;
  run.method = "MAXIMUM LIKELIHOOD";
  run.input_name = names.input;
  run.output_name = names.output;
  run.dates = settings.selection.dates;
  run.times = settings.selection.times;
  run.minimum_angle = 0;  // no pair of bearings is refused for its angle
  run.maximum_minutes = settings.maximum_minutes;
  run.animals = settings.selection.animals;
  run.types = settings.selection.types;
  return run;
}

std::string trimmed(const std::string& text) {
  // Strips leading blanks alone, which is enough for numbers set to the right of their field.
  const std::size_t begin = text.find_first_not_of(' ');
  return begin == std::string::npos ? "" : text.substr(begin);
}

// A number for the table: `digits` decimals, as wide as it needs.
std::string number(double value, int digits) {
  // The width of 40 leaves room for large values, and the padding is then cut off: 12.5 with 3
  // digits gives "12.500".
  return trimmed(io::format_fixed(value, 40, digits));
}

// A type letter as a CSV field: quoted when it is a comma or a quote.
std::string csv_letter(char letter) {
  if (letter == ',') return "\",\"";
  // CSV doubles a quote inside a quoted field, so the field is four quote characters.
  if (letter == '"') return "\"\"\"\"";
  return std::string(1, letter);
}

// HHMM as the whole number the observation record holds.
int32_t whole_time(float TIME) {
  return io::whole<int32_t>(TIME);
}

}  // namespace

std::string kappa_record(const LocateSettings& settings) {
  // The same test as in locate_group, so the record names the source that kappa was really taken
  // from.
  if (settings.bearing_sd > 0) {
    return records::comment_record(io::fit("@ KAPPA", 9) + "FROM A BEARING SD OF" +
                                   io::format_fixed(settings.bearing_sd, 7, 2) + " DEGREES");
  }
  return records::comment_record(io::fit("@ KAPPA", 9) + "FROM THE RESIDUALS OF EACH FIX");
}

std::vector<std::string> location_file(const LocateSettings& settings, const LocateResult& result,
                                       const FileNames& names, int32_t& unfit) {
  const records::LocationRun run = documented_run(settings, names);
  std::vector<std::string> records = records::location_header(run);
  records.push_back(kappa_record(settings));
  std::vector<records::LocationValues> values;
  // Direct locations are included; their angle is 0, as no lines cross.
  for (const Location& l : result.locations) {
    records::LocationValues v;
    v.X = l.x;
    v.Y = l.y;
    v.TIME = l.first.TIME;
    // A six-digit date survives the change to float, which holds whole numbers exactly up to
    // 16777216.
    v.DATE = float(l.first.DATE);
    v.ANGLE = l.angle;
    v.JULIAN = l.first.JULIAN;
    v.ANIMAL = l.first.ANIMAL;
    // Going through unsigned char keeps a code above 127 from turning negative where char is
    // signed.
    v.TYPE = static_cast<unsigned char>(l.first.TYPE);
    values.push_back(v);
  }
  // location_segment receives unfit by reference. Its records go after the header and the kappa
  // record.
  std::vector<std::string> segment = records::location_segment(run, std::move(values), unfit);
  records.insert(records.end(), segment.begin(), segment.end());
  return records;
}

std::vector<std::string> ellipse_file(const LocateSettings& settings, const LocateResult& result,
                                      const FileNames& names, int32_t& unfit) {
  unfit = 0;
  std::vector<std::string> records{
      records::comment_record(records::ELLIPSES_HEADING),
      records::comment_record("@ MAXIMUM LIKELIHOOD"),
      records::comment_record(io::fit("@ INPUT", 9) + io::fit(names.input, 40)),
      records::comment_record(io::fit("@ OUTPUT", 9) + io::fit(names.output, 40)),
      kappa_record(settings),
      records::comment_record(io::fit("@ LEVEL", 9) + io::format_fixed(settings.confidence, 7, 3)),
      records::comment_record("@ TITLES: ANIMAL, TYPE, DATE, TIME, BEARINGS, ITERATIONS;"),
      records::comment_record(
          "@         X, Y, KAPPA, SEMI-MAJOR, SEMI-MINOR, BEARING OF MAJOR, AREA"),
  };
  for (const Location& l : result.locations) {
    // Direct locations drop out here too, since their has_ellipse stays false.
    if (!l.has_ellipse) continue;
    const Ellipse& e = l.ellipse;
    records::EllipseFigures figures{
        l.first.ANIMAL, l.first.TYPE, l.first.DATE, whole_time(l.first.TIME),
        l.bearings,     l.iterations, l.x,          l.y,
        l.kappa,        e.semi_major, e.semi_minor, e.bearing_major,
        e.area};
    const auto titles = records::ellipse_titles(figures);
    std::vector<std::string> segment{titles[0], titles[1]};
    const auto ring = ellipse_ring(l.x, l.y, e, RING_POINTS);
    // The number of points stands between the titles and the points, and is taken from the ring
    // itself so that the two agree.
    segment.push_back(io::format_integer(int64_t(ring.size()), 6));
    // A number too wide for its field is printed as asterisks, as in Fortran, so a '*' reveals the
    // overflow. F12.3 holds up to 99999999.999.
    bool fits =
        titles[0].find('*') == std::string::npos && titles[1].find('*') == std::string::npos;
    for (auto [x, y] : ring) {
      segment.push_back(io::format_record("(F12.3,F13.3)", {x, y}));
      fits = fits && segment.back().find('*') == std::string::npos;
    }
    // Counts the segment once, however many of its numbers overflowed. The segment is still added,
    // and the caller learns of it through unfit.
    if (!fits) ++unfit;
    records.insert(records.end(), segment.begin(), segment.end());
  }
  return records;
}

std::string fix_table(const LocateResult& result) {
  std::string text =
      "X,Y,N_BEARINGS,KAPPA,SEMI_MAJOR,SEMI_MINOR,BEARING_MAJOR,AREA,ITERATIONS,ANIMAL,DATE,TIME,"
      "TYPE\n";
  for (const Location& l : result.locations) {
    // A direct location was not estimated, so it has no row in a table of fixes.
    if (l.seen) continue;
    text += number(l.x, 3) + "," + number(l.y, 3) + "," + std::to_string(l.bearings) + ",";
    if (l.has_ellipse) {
      text += number(l.kappa, 2) + "," + number(l.ellipse.semi_major, 3) + "," +
              number(l.ellipse.semi_minor, 3) + "," + number(l.ellipse.bearing_major, 1) + "," +
              number(l.ellipse.area, 1) + ",";
    } else {
      // One comma for each of the five columns from KAPPA to AREA: they stay empty, and ITERATIONS
      // keeps its place in the row.
      text += ",,,,,";
    }
    text += std::to_string(l.iterations) + "," + std::to_string(l.first.ANIMAL) + "," +
            std::to_string(l.first.DATE) + "," + std::to_string(whole_time(l.first.TIME)) + "," +
            csv_letter(l.first.TYPE) + "\n";
  }
  return text;
}

}  // namespace quorvex::locate
