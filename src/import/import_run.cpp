/*
 * Runs the import from the command words to the written location files. It checks the options,
 * reads all inputs into one FixTable, arranges them, projects the coordinates, then builds and
 * writes the files and reports what was done. The vectors x and y run parallel to table.fixes from
 * the projection on, so the fixes must not be reordered after that. Reports go to err; out
 * receives only the help and the version. It returns 0 on success, 2 through usage and 1 through
 * bad.
 */
#include "import/import_run.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "import/fix_table.hpp"
#include "import/location_output.hpp"
#include "import/options.hpp"
#include "import/output_files.hpp"
#include "import/projection.hpp"
#include "import/source_file.hpp"
#include "import/time_zone.hpp"
#include "io/version.hpp"

namespace quorvex::importer {

namespace {

constexpr const char* NAME = "quorvex-import: ";

// The offset is what local_time applies to the seconds; the callers pass 0 for UTC.
std::string clock_text(const Instant& time, int32_t offset) {
  const LocalTime t = local_time(time.seconds, offset);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d", (long long)t.year, t.month,
                t.day, t.hour, t.minute, t.second);
  return text;
}

std::string fixes_text(int64_t n) {
  return std::to_string(n) + (n == 1 ? " fix" : " fixes");
}

// used is passed in because a refused import reports 0 although the table may hold fixes.
void summary(std::ostream& err, const FixTable& table, int64_t used) {
  const Counts& c = table.counts;
  err << NAME << c.rows << " rows read, " << used << " fixes used\n";
  std::string left;
  // Reasons with a count of zero are not listed; if none is left, the line says "none".
  auto add = [&](int64_t n, const char* why) {
    if (n > 0) left += (left.empty() ? "" : ", ") + std::to_string(n) + " " + why;
  };
  add(c.unreadable, "unreadable");
  add(c.invisible, "not visible");
  add(c.outliers, "marked outliers");
  add(c.no_position, "without a position");
  add(c.not_selected, "of animals not selected");
  add(c.duplicates, "duplicate times");
  add(c.thinned, "left out by --every");
  err << NAME << "left out: " << (left.empty() ? "none" : left) << "\n";
}

}  // namespace

int run_import(const std::vector<std::string>& words, io::FileSystem& system, std::ostream& out,
               std::ostream& err) {
  Options options;
  std::string error;
  auto usage = [&](const std::string& why) {
    err << NAME << why << "\n" << USAGE;
    return 2;
  };
  // For trouble with the data rather than the command: it prints no usage text and says that
  // nothing is written, so it fits only failures that leave no output behind.
  auto bad = [&](const std::string& why) {
    err << NAME << why << "\n" << NAME << "nothing is written\n";
    return 1;
  };
  if (parse_options(words, options, error) != 0) return usage(error);
  if (options.help) {
    out << USAGE << "\n" << HELP;
    return 0;
  }
  if (options.version) {
    out << "quorvex-import " << io::VERSION << "\n";
    return 0;
  }
  TimeZone zone;
  if (zone.load(system, options.timezone, error) != 0) return usage(error);
  const std::string source_crs = options.source_crs.empty() ? "EPSG:4326" : options.source_crs;
  Projection projection;
  // A fixed target system is opened before any file is read, so a wrong name is refused early. For
  // "utm" the target is known only once the median position is, and the opening waits until then.
  if (options.crs != "utm" && projection.open(source_crs, options.crs, error) != 0)
    return usage(error);
  // A file read twice would bring each of its fixes back as a duplicate time.
  for (std::size_t i = 0; i < options.inputs.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (options.inputs[i] == options.inputs[j])
        return usage(options.inputs[i] + " is named twice");

  FixTable table;
  for (std::size_t i = 0; i < options.inputs.size(); ++i) {
    std::string text;
    if (read_source(system, options.inputs[i], text, error) != 0) return bad(error);
    if (table.read(text, int32_t(i), options.inputs[i], options, err, error) != 0)
      return bad(error);
  }
  const Counts& counts = table.counts;
  // Taken over all files together, in whole numbers: 10 bad rows of 1000 give 1000 > 1000 and
  // pass, 11 are refused. With no rows at all the test is false, so the division below never meets
  // a zero.
  if (counts.unreadable * 100 > counts.rows) {
    summary(err, table, 0);
    char share[32];
    std::snprintf(share, sizeof share, "%.1f",
                  100.0 * double(counts.unreadable) / double(counts.rows));
    return bad(std::to_string(counts.unreadable) + " of " + std::to_string(counts.rows) +
               " rows (" + share +
               " %) cannot be read; more than 1 % is more than a few "
               "damaged rows: check the file and the columns");
  }
  // Must follow the last read. It sorts by animal, so the last fix carries the highest number
  // still in use. Selecting animals does not renumber them: an animal that appeared as number 1200
  // is refused even if it is the only one selected.
  if (table.arrange(options, error) != 0) return bad(error);
  // The segment title holds an ANIMAL number in three columns.
  if (!table.fixes.empty() && table.fixes.back().animal > 999)
    return bad("the animal " + table.animals[std::size_t(table.fixes.back().animal - 1)].id +
               " is number " + std::to_string(table.fixes.back().animal) +
               "; location files number animals up to 999 in the order they first appear: "
               "import a file of fewer animals");
  if (table.fixes.empty()) {
    summary(err, table, 0);
    return bad("no fix to import");
  }

  // Projection.
  std::vector<double> x(table.fixes.size()), y(table.fixes.size());
  // Copies, so that table.fixes keeps the source coordinates for the message about a fix that
  // cannot be projected.
  for (std::size_t i = 0; i < table.fixes.size(); ++i) {
    x[i] = table.fixes[i].a;
    y[i] = table.fixes[i].b;
  }
  ImportInfo info;
  info.inputs = options.inputs;
  info.zone = &zone;
  info.origin.crs = options.crs;
  if (options.crs == "utm") {
    // Copies again: finding the zone needs longitude and latitude, while x and y must stay in the
    // source system for the projection further down.
    std::vector<double> lon = x, lat = y;
    if (!options.source_crs.empty()) {
      // The zone is that of the median longitude and latitude.
      Projection to_lonlat;
      if (to_lonlat.open(options.source_crs, "EPSG:4326", error, false) != 0) return usage(error);
      to_lonlat.forward(lon, lat);
    }
    const UtmZone utm = utm_zone(std::move(lon), std::move(lat));
    info.origin.crs = utm.crs();
    info.crs_note = utm.name();
    if (projection.open(source_crs, info.origin.crs, error) != 0) return usage(error);
    err << NAME << "the median position lies in " << utm.name() << ": " << utm.crs() << "\n";
  }
  // A result of 0 or more is the index of a fix that failed; x and y share their order with
  // table.fixes, so it also leads to the file and the source coordinates.
  if (long failed = projection.forward(x, y); failed >= 0)
    return bad(options.inputs[std::size_t(table.fixes[std::size_t(failed)].source)] +
               ": the fix at " + std::to_string(table.fixes[std::size_t(failed)].a) + " " +
               std::to_string(table.fixes[std::size_t(failed)].b) + " cannot be projected to " +
               info.origin.crs);
  // Rounds the smallest coordinates down to a whole 1000: 512345.6 gives 512000. floor rather than
  // truncation matters below zero, where -1234.5 gives -2000 and the distance from the origin
  // stays positive.
  if (options.origin_auto) {
    info.origin.east = std::floor(*std::min_element(x.begin(), x.end()) / 1000.0) * 1000.0;
    info.origin.north = std::floor(*std::min_element(y.begin(), y.end()) / 1000.0) * 1000.0;
  }

  std::vector<LocationFile> files;
  // Building is finished before writing starts, so an error in it ends the run before write_files
  // is called.
  if (build_location_files(table, x, y, options, info, files, error) != 0) return bad(error);
  if (write_files(system, files, options.inputs, error) != 0) return bad(error);

  summary(err, table, int64_t(table.fixes.size()));
  // Counted from the fixes that remain, so animals not selected keep their number but are not
  // listed.
  std::vector<int64_t> per_animal(table.animals.size() + 1, 0);
  for (const Fix& fix : table.fixes) ++per_animal[std::size_t(fix.animal)];
  int shown = 0;
  for (std::size_t n = 1; n < per_animal.size(); ++n) {
    if (per_animal[n] == 0) continue;
    ++shown;
  }
  err << NAME << shown << (shown == 1 ? " animal: " : " animals: ");
  for (std::size_t n = 1, listed = 0; n < per_animal.size(); ++n)
    if (per_animal[n] > 0)
      err << (listed++ ? "; " : "") << n << " = " << table.animals[n - 1].id << " ("
          << fixes_text(per_animal[n]) << ")";
  err << "\n";
  // The list is sorted by animal first, so its ends need not be the earliest and latest times; the
  // whole list is searched.
  Instant first = table.fixes.front().time, last = first;
  for (const Fix& fix : table.fixes) {
    first = std::min(first, fix.time);
    last = std::max(last, fix.time);
  }
  err << NAME << "first fix " << clock_text(first, 0) << " UTC, last " << clock_text(last, 0)
      << " UTC";
  // The offset is asked for separately at each instant, as the two may lie on different sides of a
  // clock change.
  if (zone.name() != "UTC")
    err << " (" << clock_text(first, zone.offset(first.seconds)) << " to "
        << clock_text(last, zone.offset(last.seconds)) << " " << zone.name() << ")";
  err << "\n";
  err << NAME << "X and Y in " << info.origin.crs << " less the origin E "
      << std::int64_t(info.origin.east) << " N " << std::int64_t(info.origin.north) << "\n";
  for (const LocationFile& file : files) {
    err << NAME << "wrote " << file.name << ": " << fixes_text(file.fixes) << " of animal "
        << file.animal << "\n";
    // Only a warning: the file is already written and the run still returns 0.
    if (file.fixes > HOME_RANGE_LOCATIONS)
      err << NAME << file.name << " holds more fixes than the home range menu reads ("
          << HOME_RANGE_LOCATIONS << "): make smaller files with --split day|week|month|N or "
          << "--every K\n";
  }
  return 0;
}

}  // namespace quorvex::importer
