/*
 * Turns the command words into one run over the observation file, in stages that return at their
 * first failure. Options and file names are checked first, then the observations are read and
 * closed, then every output's records are built in memory, and only then is a file opened for
 * writing. This order means that bad usage, an undecodable record or a value too large for its
 * field leaves existing output files untouched. The list of Output entries ties the stages
 * together: it is named early, filled after the run and handed to write_outputs last.
 */
#include "locate/program.hpp"

#include <array>

#include "io/console.hpp"
#include "io/edit.hpp"
#include "io/units.hpp"
#include "io/version.hpp"
#include "locate/options.hpp"
#include "locate/output_files.hpp"
#include "records/location_file.hpp"
#include "records/point_table.hpp"

namespace quorvex::locate {

namespace {

constexpr int32_t OBSERVATION_UNIT = 8;
// Output k is written on unit 10 + k, so three outputs use 10, 11 and 12. The loops that write,
// commit, close and clean up all derive the unit this way and must keep agreeing.
constexpr int32_t FIRST_OUTPUT_UNIT = 10;
constexpr const char* PROGRAM = "quorvex-locate: ";

// The console a unit table needs: no keyboard, and the observation reader's own lines (the end
// of the selection) are not shown.
struct QuietConsole {
  // The keyboard and screen must stay declared before the console: members are built in
  // declaration order, and the console is given both.
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
};

// One file to write. The option word is used in usage messages and also selects which builder
// fills the records, which stay empty until the observations have been read.
struct Output {
  std::string option;
  std::string name;
  std::vector<std::string> records;
};

// "A 1, 881220 0912": the animal and when its group began.
std::string group_text(const triangulation::SelectedObservation& first) {
  std::string time = io::format_integer(int64_t(first.TIME), 4);
  // The number comes back padded with blanks to four places, so 912 becomes " 912" and then
  // "0912", and 5 becomes "0005".
  for (char& c : time)
    if (c == ' ') c = '0';
  return "animal " + std::string(1, first.TYPE) + " " + std::to_string(first.ANIMAL) + ", " +
         io::format_integer(first.DATE, 6) + " " + time;
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 fixes".
std::string plural(int64_t count, const std::string& one, const std::string& more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

std::string plural(int64_t count, const std::string& word) {
  return plural(count, word, word + "s");
}

// The lines of a text, each a record.
std::vector<std::string> table_lines(const std::string& text) {
  std::vector<std::string> lines;
  // For "a\nb\n" the start goes 0, 2, 4 and stops at the size, so the final newline adds no empty
  // record. A last line without a newline is kept too: the count passed to substr is then huge and
  // is cut to what remains. Empty text gives no records.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Writes every output to a temporary beside it and puts them in place only when all were
// written. Returns 0, or 1 after a message.
int write_outputs(io::FileSystem& system, std::vector<Output>& outputs, std::ostream& err) {
  QuietConsole quiet;
  io::Units units(quiet.console, system);
  // A missing target is made empty at its open; it goes again when nothing comes of the run.
  std::vector<bool> created(outputs.size(), false), committed(outputs.size(), false);
  int status = 0;
  // Shared by the three loops below, so that after a failure in any of them it still indexes the
  // output to name in the message.
  std::size_t at = 0;
  for (; at < outputs.size(); ++at) {
    const Output& o = outputs[at];
    const int32_t unit = FIRST_OUTPUT_UNIT + int32_t(at);
    // Must be asked before the open, which would make a missing file exist and lose the difference
    // that the cleanup depends on.
    created[at] = !system.exists(o.name);
    status = units.open(unit, o.name, io::OpenMode::replace);
    if (status == 0) status = records::write_records(units, unit, o.records);
    if (status == 0) status = units.endfile(unit);
    if (status == 0) status = units.flush(unit);
    if (status != 0) break;
  }
  // Only when every file was written is any of them put in place.
  if (status == 0) {
    for (at = 0; at < outputs.size(); ++at) {
      status = units.commit(FIRST_OUTPUT_UNIT + int32_t(at));
      if (status != 0) break;
      committed[at] = true;
    }
  }
  if (status == 0) {
    for (at = 0; at < outputs.size(); ++at) {
      status = units.close(FIRST_OUTPUT_UNIT + int32_t(at));
      if (status != 0) break;
    }
    if (status == 0) return 0;
  }
  err << PROGRAM << outputs[at].name << ": cannot be written: " << io::status_message(status)
      << "\n";
  // Outputs already committed stay in place; the others are abandoned before the close, and
  // removed if this run created them. If the second of three cannot be opened, the first is undone
  // here and the third, never connected, is skipped.
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    const int32_t unit = FIRST_OUTPUT_UNIT + int32_t(k);
    if (!units.connected(unit)) continue;
    if (!committed[k]) units.abandon(unit);
    units.close(unit);
    if (created[k] && !committed[k]) system.remove(outputs[k].name);
  }
  return 1;
}

}  // namespace

int locate_program(const std::vector<std::string>& words, io::FileSystem& system, std::ostream& out,
                   std::ostream& err) {
  LocateOptions options;
  std::string error;
  if (parse_options(words, options, error) != 0) {
    err << PROGRAM << error << "\n" << USAGE;
    return 2;
  }
  if (options.help) {
    out << USAGE << "\n" << HELP;
    return 0;
  }
  if (options.version) {
    out << "quorvex-locate " << io::VERSION << "\n";
    return 0;
  }

  // No output may be the observation file, nor two outputs one file.
  std::vector<Output> outputs;
  if (!options.output.empty()) outputs.push_back({"--output", options.output, {}});
  if (!options.ellipses.empty()) outputs.push_back({"--ellipses", options.ellipses, {}});
  if (!options.table.empty()) outputs.push_back({"--table", options.table, {}});
  QuietConsole quiet;
  io::Units units(quiet.console, system);
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    // Identical names are caught as text, and same_file is asked about names that differ. This
    // comes before any open, since outputs are opened for replacement.
    if (outputs[k].name == options.input || units.same_file(outputs[k].name, options.input)) {
      err << PROGRAM << outputs[k].option << " " << outputs[k].name
          << " is the observation file; name another file\n"
          << USAGE;
      return 2;
    }
    // Looking only at earlier outputs compares each pair once: 1 with 0, then 2 with 0 and 1.
    for (std::size_t j = 0; j < k; ++j) {
      if (outputs[k].name == outputs[j].name || units.same_file(outputs[k].name, outputs[j].name)) {
        err << PROGRAM << outputs[j].option << " and " << outputs[k].option
            << " name one file; name two\n"
            << USAGE;
        return 2;
      }
    }
  }

  io::FileInfo info;
  if (int status = system.info(options.input, info); status != 0) {
    err << PROGRAM << options.input << ": " << io::status_message(status) << "\n";
    return 1;
  }
  if (!info.regular) {
    err << PROGRAM << options.input << ": not a file of observation records\n";
    return 1;
  }
  if (int status = units.open(OBSERVATION_UNIT, options.input, io::OpenMode::in_place);
      status != 0) {
    err << PROGRAM << options.input << ": " << io::status_message(status) << "\n";
    return 1;
  }
  LocateResult result;
  locate_run(units, OBSERVATION_UNIT, io::SCREEN, options.settings, result);
  // Closed before the result is examined, so the error return below leaves no unit open.
  units.close(OBSERVATION_UNIT);
  if (result.input_error) {
    err << PROGRAM << options.input << ": record " << result.records_read
        << ": not an observation record (a number field holds something else, a month outside 1 "
           "to 12, or a bearing or time too large)\n";
    return 1;
  }

  int32_t fixes = 0, seen = 0, unlocated = 0, too_large = 0;
  // The conditional picks the counter itself, so each location adds to exactly one of the two:
  // three locations with one seen give 2 fixes and 1 seen.
  for (const Location& l : result.locations) (l.seen ? seen : fixes) += 1;
  for (const Unlocated& u : result.unlocated) {
    (u.too_large ? too_large : unlocated) += 1;
    err << PROGRAM << group_text(u.first) << ", " << plural(u.bearings, "bearing") << ": "
        << (u.too_large ? "left out: " : "no fix: ") << u.reason << "\n";
  }
  // Only a warning: the files are still written and the exit status is unaffected.
  if (result.locations.size() > std::size_t(records::HOME_RANGE_LOCATIONS)) {
    err << PROGRAM << options.input << ": " << result.locations.size()
        << " locations, more than the home range menu reads (" << records::HOME_RANGE_LOCATIONS
        << "): select fewer with --animal, --type or --dates for a home range\n";
  }

  for (Output& o : outputs) {
    const FileNames names{options.input, o.name};
    int32_t unfit = 0;
    if (o.option == "--output") o.records = location_file(options.settings, result, names, unfit);
    if (o.option == "--ellipses") o.records = ellipse_file(options.settings, result, names, unfit);
    if (o.option == "--table") o.records = table_lines(fix_table(result));
    if (unfit > 0 && o.option == "--output") {
      err << PROGRAM << o.name << ": " << plural(unfit, "location")
          << " too large for the fields of the file; use coordinates relative to a local "
             "origin\n";
      return 1;
    }
    // Only the ellipse file can get here with a count above 0: the location file has returned
    // above, and the table leaves the count at 0.
    if (unfit > 0) {
      err << PROGRAM << o.name << ": " << plural(unfit, "ellipse")
          << " too large for the fields of the file; leave them out with --max-area, or use "
             "coordinates relative to a local origin\n";
      return 1;
    }
  }
  std::vector<std::string> standard;
  // Built before write_outputs, so a location that does not fit stops the run before the ellipse
  // or table file is touched.
  if (options.output.empty()) {
    int32_t unfit = 0;
    standard = location_file(options.settings, result, {options.input, ""}, unfit);
    if (unfit > 0) {
      err << PROGRAM << plural(unfit, "location")
          << " too large for the fields of the location file; use coordinates relative to a "
             "local origin\n";
      return 1;
    }
  }
  if (int status = write_outputs(system, outputs, err); status != 0) return status;
  if (options.output.empty()) {
    for (const std::string& record : standard) out << record << "\n";
    // Buffered output may fail only when flushed, so the stream is tested afterwards. The named
    // files are already in place by then, even if this returns 1.
    out.flush();
    if (!out) {
      err << PROGRAM << "standard output cannot be written\n";
      return 1;
    }
  }
  // The summary goes to the error stream because standard output may be carrying the location
  // records.
  err << PROGRAM << plural(result.NOBS, "record") << " selected: " << plural(fixes, "fix", "fixes")
      << (fixes == 1 ? "" : "") << ", " << seen << " seen; " << plural(unlocated, "group")
      << " without a fix";
  if (options.settings.max_area > 0) err << ", " << too_large << " left out by --max-area";
  err << "\n";
  return 0;
}

}  // namespace quorvex::locate
