/*
 * Turns the arranged fixes and their projected coordinates into the finished text of the location
 * files, all in memory. build_location_files walks the fixes in order and cuts them into runs that
 * share an animal and, with a split, a period or piece; a run becomes one file with a name,
 * comment records and segments of points. The cut compares neighbouring fixes, so they have to
 * arrive grouped by animal and in time order. Local times are worked out once at the start, so the
 * period in a file name and the DATE in its records come from the same value.
 */
#include "import/location_output.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "io/edit.hpp"
#include "records/comment_record.hpp"
#include "records/location_file.hpp"

namespace quorvex::importer {

namespace {

// The search goes on behind the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The pattern with {part} put before the extension of its last name when it has none of its own.
std::string with_part(const std::string& pattern) {
  if (pattern.find("{part}") != std::string::npos) return pattern;
  const std::size_t slash = pattern.find_last_of('/');
  const std::size_t dot = pattern.find_last_of('.');
  // A dot starts an extension only inside the last name and not as its first character: "{id}.loc"
  // gives "{id}_{part}.loc", but "out.d/fixes" gives "out.d/fixes_{part}" and ".loc" gives
  // ".loc_{part}".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1))
    return pattern + "_{part}";
  return pattern.substr(0, dot) + "_{part}" + pattern.substr(dot);
}

std::string animal_record(const Animal& animal, int32_t number) {
  std::string text = "@ ANIMAL " + std::to_string(number) + " = " + animal.id;
  // A single tag is not listed; the record names tags only when several were joined under one
  // identifier.
  if (animal.tags.size() > 1) {
    text += " (TAGS";
    for (const std::string& tag : animal.tags) text += " " + tag;
    text += ")";
  }
  return records::comment_record(text);
}

// With --every 3 --split 500, the second file of an animal gets "EVERY 3 SPLIT 500 FIXES PART
// 002". The part is the same text that goes into the file name.
std::string select_record(const Options& options, const std::string& part) {
  std::string text = io::fit("@ SELECT", 9) + "EVERY " + std::to_string(options.every);
  switch (options.split) {
    case Split::none:
      text += " SPLIT NONE";
      break;
    case Split::day:
      text += " SPLIT DAY " + part;
      break;
    case Split::week:
      text += " SPLIT WEEK " + part;
      break;
    case Split::month:
      text += " SPLIT MONTH " + part;
      break;
    case Split::count:
      text += " SPLIT " + std::to_string(options.split_count) + " FIXES PART " + part;
      break;
  }
  if (!options.animals.empty()) {
    text += " ANIMALS";
    for (const std::string& id : options.animals) text += " " + id;
  }
  return records::comment_record(text);
}

// The ten animal numbers of a segment title, the first the file's animal.
records::LocationRun title_run(int32_t animal, char type) {
  records::LocationRun run;
  run.animals.fill(0);
  run.types.fill(' ');
  run.animals[0] = int16_t(animal);
  run.types[0] = type;
  return run;
}

}  // namespace

// Works byte by byte, so a letter of two UTF-8 bytes becomes two underscores. Different
// identifiers can end up equal, as "a b" and "a/b" both give "a_b"; build_location_files refuses
// such a clash.
std::string safe_file_name(const std::string& id) {
  std::string name;
  for (char c : id) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    name += plain ? c : '_';
  }
  // A leading dot would hide the file on POSIX systems, and the names "." and ".." stand for
  // folders.
  if (!name.empty() && name[0] == '.') name[0] = '_';
  if (name.size() > 100) name.resize(100);
  return name;
}

// A split other than day or month is named as a week, so callers pass only the three calendar
// periods.
std::string period_name(Split split, const LocalTime& time) {
  char text[32];
  if (split == Split::day) {
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", (long long)time.year, time.month,
                  time.day);
  } else if (split == Split::month) {
    std::snprintf(text, sizeof text, "%04lld-%02d", (long long)time.year, time.month);
  } else {
    // The ISO week: the week of the Thursday of the date's Monday-to-Sunday week.
    const int64_t days = days_from_civil(time.year, time.month, time.day);
    // The inner + 7 keeps the remainder from going negative before 1970: day -1 gives (-1 + 7 + 3)
    // % 7 = 2, a Wednesday.
    const int weekday = int(((days % 7) + 7 + 3) % 7);  // 0 = Monday; 1970-01-01 a Thursday
    const int64_t thursday = days - weekday + 3;
    // The year is the Thursday's, which can differ from the date's: 2024-12-30 is a Monday, its
    // Thursday is 2025-01-02, and the name is 2025-W01.
    int64_t year = 0;
    int month = 0, day = 0;
    civil_from_days(thursday, year, month, day);
    const int64_t week = (thursday - days_from_civil(year, 1, 1)) / 7 + 1;
    std::snprintf(text, sizeof text, "%04lld-W%02lld", (long long)year, (long long)week);
  }
  return text;
}

// x and y run parallel to table.fixes, and info.zone must be set when there are fixes. After a
// return of 1, `files` may still hold the files finished before the failure, so its content is not
// to be used.
int build_location_files(const FixTable& table, const std::vector<double>& x,
                         const std::vector<double>& y, const Options& options,
                         const ImportInfo& info, std::vector<LocationFile>& files,
                         std::string& error) {
  files.clear();
  // Without {part} in the name, the periods of one animal would clash with each other.
  const std::string pattern =
      options.split == Split::none ? options.output : with_part(options.output);
  // Element 10 of the header built for an empty run serves as the column heading of every file; a
  // change to that header's layout changes what is picked here.
  const std::string heading = records::location_header(records::LocationRun{})[10];
  std::map<std::string, std::string> taken;  // file name -> the animal and part that use it
  std::string inputs;
  for (const std::string& name : info.inputs) inputs += (inputs.empty() ? "" : ",") + name;
  const std::string crs = info.origin.crs + (info.crs_note.empty() ? "" : " " + info.crs_note);
  const int type_code = int(uint8_t(options.type));

  const std::vector<Fix>& fixes = table.fixes;
  std::vector<LocalTime> times(fixes.size());
  // The offset is looked up for each fix because a zone's offset can change within the data, as
  // with summer time.
  for (std::size_t i = 0; i < fixes.size(); ++i)
    times[i] = local_time(fixes[i].time.seconds, info.zone->offset(fixes[i].time.seconds));

  for (std::size_t first = 0; first < fixes.size();) {
    const int32_t animal = fixes[first].animal;
    // The fixes of one file: the animal's, within one period or piece.
    std::size_t end = first + 1;
    std::string part;
    if (options.split == Split::count) {
      // Pieces are counted from the animal's first fix, not from the start of the table. With 500
      // fixes per file, the second file starts at offset 500, piece 1, named "002", and stops at
      // offset 1000.
      std::size_t start = first;
      while (start > 0 && fixes[start - 1].animal == animal) --start;
      const int64_t piece = int64_t(first - start) / options.split_count;
      char text[32];
      std::snprintf(text, sizeof text, "%03lld", (long long)(piece + 1));
      part = text;
      while (end < fixes.size() && fixes[end].animal == animal &&
             int64_t(end - start) / options.split_count == piece)
        ++end;
    } else if (options.split != Split::none) {
      // A period that came back later among the same animal's fixes would get the same name again
      // and end as a clash below, hence the need for time order.
      part = period_name(options.split, times[first]);
      while (end < fixes.size() && fixes[end].animal == animal &&
             period_name(options.split, times[end]) == part)
        ++end;
    } else {
      while (end < fixes.size() && fixes[end].animal == animal) ++end;
    }
    // Animal numbers start at 1, the vector at 0.
    const Animal& who = table.animals[std::size_t(animal - 1)];
    LocationFile file;
    file.animal = animal;
    file.fixes = int64_t(end - first);
    // {id} goes in through safe_file_name, which turns braces into underscores, so an identifier
    // cannot bring in a {part} of its own.
    file.name = replace_all(replace_all(replace_all(pattern, "{animal}", std::to_string(animal)),
                                        "{id}", safe_file_name(who.id)),
                            "{part}", part);
    const std::string user = who.id + (part.empty() ? "" : " " + part);
    // emplace leaves an existing entry alone, so on a clash `place` still names the earlier user
    // of the file name.
    auto [place, fresh] = taken.emplace(file.name, user);
    if (!fresh) {
      error = "the animals " + place->second + " and " + user + " would both be written to " +
              file.name + "; put {animal} in --output";
      return 1;
    }

    std::string& text = file.text;
    text.reserve(std::size_t(file.fixes + 20) * 81);
    auto put = [&](const std::string& record) {
      text += record;
      text += '\n';
    };
    put(records::comment_record("@ GPS FIXES"));
    put(records::comment_record(io::fit("@ INPUT", 9) + io::fit(inputs, 40)));
    put(records::comment_record(io::fit("@ OUTPUT", 9) + io::fit(file.name, 40)));
    put(records::comment_record(io::fit("@ CRS", 9) + crs));
    put(records::origin_record(info.origin));
    put(records::comment_record(io::fit("@ ZONE", 9) + info.zone->name()));
    put(records::comment_record(io::fit("@ DATE", 9) +
                                io::format_integer(times[first].mmddyy(), 7) +
                                io::format_integer(times[end - 1].mmddyy(), 7)));
    put(animal_record(who, animal));
    put(select_record(options, part));
    put(records::comment_record("@ TYPE      " + std::string(1, options.type)));
    put(heading);

    const records::LocationRun run = title_run(animal, options.type);
    // Kept outside the segment loop, so DIST runs on across segment borders. The first fix of a
    // file has no step and keeps the default DIST.
    double x_before = 0, y_before = 0;
    for (std::size_t segment = first; segment < end; segment += std::size_t(SEGMENT_POINTS)) {
      const std::size_t last = std::min(end, segment + std::size_t(SEGMENT_POINTS));
      for (const std::string& record : records::location_segment_head(run, int32_t(last - segment)))
        put(record);
      for (std::size_t i = segment; i < last; ++i) {
        records::LocationValues v;
        v.X = x[i] - info.origin.east;
        v.Y = y[i] - info.origin.north;
        if (i > first) {
          const double dx = v.X - x_before, dy = v.Y - y_before;
          v.DIST = std::sqrt(dx * dx + dy * dy);
        }
        x_before = v.X;
        y_before = v.Y;
        v.TIME = times[i].hhmm();
        v.DATE = times[i].yymmdd();
        v.ANGLE = 0.0;
        v.JULIAN = times[i].julian();
        v.ANIMAL = animal;
        v.TYPE = type_code;
        const std::string record = records::location_record(v);
        // An asterisk in the record is taken as the mark of a value too wide for its column. The
        // hint is left out when the origin is already auto, since repeating it would not help.
        if (record.find('*') != std::string::npos) {
          error = file.name + ": the fix at X " + std::to_string(v.X) + " Y " +
                  std::to_string(v.Y) + " does not fit the location record's columns" +
                  (options.origin_auto ? "" : "; use --origin auto");
          return 1;
        }
        put(record);
      }
    }
    files.push_back(std::move(file));
    first = end;
  }
  return 0;
}

}  // namespace quorvex::importer
