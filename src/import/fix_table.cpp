/*
 * Turns CSV rows into fixes and then into ordered tracks, one per animal. For each file read finds
 * the columns by header, checks the rows one at a time and appends the good ones to fixes,
 * numbering animals through a map that lasts across files. Once every file is read, arrange
 * selects, sorts, removes duplicate times and thins the list in place. Rows and fixes left out on
 * the way add to counts, which the caller can report.
 */
#include "import/fix_table.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "import/csv_reader.hpp"

namespace quorvex::importer {

namespace {

// The three tables are indexed by Role, so their order must follow that enum. These names are in
// the form movebank_key produces: lower case with hyphens.
constexpr std::array<const char*, ROLES> MOVEBANK = {"timestamp",
                                                     "location-long",
                                                     "location-lat",
                                                     "utm-easting",
                                                     "utm-northing",
                                                     "individual-local-identifier",
                                                     "tag-local-identifier",
                                                     "visible",
                                                     "manually-marked-outlier"};
// The keys looked up in options.columns, as in time=NAME.
constexpr std::array<const char*, ROLES> ROLE_NAMES = {"time",   "lon", "lat",     "x",      "y",
                                                       "animal", "tag", "visible", "outlier"};
constexpr std::array<const char*, ROLES> ROLE_WORDS = {
    "the time",   "the longitude", "the latitude", "x",       "y",
    "the animal", "the tag",       "visible",      "outliers"};

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Movebank's three spellings (location-long, location.long, location_long) made one.
std::string movebank_key(std::string_view name) {
  std::string key = lower(trim(name));
  for (char& c : key)
    if (c == '.' || c == '_') c = '-';
  return key;
}

// Spellings that count as no value, whatever their case or surrounding blanks. A column the file
// lacks reads as empty text and so counts as missing too.
bool missing_value(std::string_view text) {
  const std::string word = lower(trim(text));
  return word.empty() || word == "na" || word == "nan" || word == "null";
}

// Accepts only text that is a finite number from end to end: "12m", "inf" and "nan" are refused.
// On false, value may already have been overwritten, as "12m" leaves 12 in it.
bool number(std::string_view text, double& value) {
  text = trim(text);
  // std::from_chars takes a minus sign but no plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// An empty or unknown word is neither false here nor true in is_true, so a row with a blank
// visible or outlier field is kept.
bool is_false(std::string_view text) {
  const std::string word = lower(trim(text));
  return word == "false" || word == "f" || word == "0" || word == "no";
}

bool is_true(std::string_view text) {
  const std::string word = lower(trim(text));
  return word == "true" || word == "t" || word == "1" || word == "yes";
}

// The name of a file without its folders and extensions: the animal of a file without an
// animal column.
std::string stem(const std::string& name) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  std::string base = name.substr(name.find_last_of('/') + 1);
  const std::size_t dot = base.find('.');
  // Cuts at the first dot: "in/wolf.2019.csv" gives "wolf". A dot in first place is no extension,
  // so ".csv" stays whole.
  if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
  return base.empty() ? name : base;
}

// Quotes a field for a message: at most 40 bytes, with control characters replaced so that a line
// end in the data cannot break the message. The cast to uint8_t keeps bytes above 127 from
// comparing as negative.
std::string shown(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 40)) out += (uint8_t(c) < 32 || c == 127) ? '?' : c;
  return "\"" + out + (text.size() > 40 ? "...\"" : "\"");
}

}  // namespace

// Looks up every role but demands only the time and one pair of coordinates; the others may stay
// at -1. A name given by the user replaces the Movebank name for that role, with no falling back
// if it is not found.
int find_columns(const std::vector<std::string>& header, const Options& options, Columns& columns,
                 std::string& error) {
  columns = Columns{};
  columns.projected = !options.source_crs.empty();
  std::vector<std::string> missing;
  for (int role = 0; role < ROLES; ++role) {
    auto given = options.columns.find(ROLE_NAMES[std::size_t(role)]);
    if (given != options.columns.end()) {
      // An exact match in any column goes before a match that ignores case: with the header
      // "Time,time" the name "time" picks the second column. Each loop stops at its first match.
      for (std::size_t i = 0; i < header.size() && columns.index[std::size_t(role)] < 0; ++i)
        if (trim(header[i]) == given->second) columns.index[std::size_t(role)] = int(i);
      for (std::size_t i = 0; i < header.size() && columns.index[std::size_t(role)] < 0; ++i)
        if (lower(trim(header[i])) == lower(given->second))
          columns.index[std::size_t(role)] = int(i);
      if (columns.index[std::size_t(role)] < 0)
        missing.push_back(given->second + " (" + ROLE_WORDS[std::size_t(role)] + ")");
      continue;
    }
    for (std::size_t i = 0; i < header.size() && columns.index[std::size_t(role)] < 0; ++i)
      if (movebank_key(header[i]) == MOVEBANK[std::size_t(role)])
        columns.index[std::size_t(role)] = int(i);
  }
  if (!missing.empty()) {
    error = "the header has no column ";
    for (std::size_t i = 0; i < missing.size(); ++i) error += (i ? ", " : "") + missing[i];
    return 1;
  }
  // Animal and tag are not demanded, since read can fall back on the file name.
  std::vector<int> needed = {TIME};
  if (columns.projected) {
    needed.push_back(X);
    needed.push_back(Y);
  } else {
    needed.push_back(LON);
    needed.push_back(LAT);
  }
  for (int role : needed)
    if (columns.index[std::size_t(role)] < 0)
      missing.push_back(std::string(MOVEBANK[std::size_t(role)]) + " (" +
                        ROLE_WORDS[std::size_t(role)] + ")");
  if (!missing.empty()) {
    error = "the header lacks the columns needed: ";
    for (std::size_t i = 0; i < missing.size(); ++i) error += (i ? ", " : "") + missing[i];
    error += "; name others with --columns ";
    error += columns.projected ? "time=NAME,x=NAME,y=NAME" : "time=NAME,lon=NAME,lat=NAME";
    return 1;
  }
  return 0;
}

// Gives an id the same number in every file, as numbers_ and animals live as long as the table.
// Numbers start at 1, so the size of animals just after the push is the new animal's number.
int32_t FixTable::animal_number(const std::string& id, const std::string& tag) {
  auto found = numbers_.find(id);
  int32_t number = 0;
  if (found == numbers_.end()) {
    animals.push_back(Animal{id, {}});
    number = int32_t(animals.size());
    numbers_.emplace(id, number);
  } else {
    number = found->second;
  }
  if (!tag.empty()) {
    std::set<std::string>& tags = animals[std::size_t(number - 1)].tags;
    // An animal keeps at most 100 different tags; further new ones are dropped without a message.
    if (tags.size() < 100 || tags.count(tag)) tags.insert(tag);
  }
  return number;
}

// Adds the fixes of one file to those already in the table, so it may be called once per file, and
// before arrange. Bad rows are skipped and do not make it fail.
int FixTable::read(std::string_view text, int32_t source, const std::string& name,
                   const Options& options, std::ostream& messages, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = name + ": " + why;
    return 1;
  };
  if (text.empty()) return fail("the file is empty");
  if (looks_binary(text)) return fail("not a CSV file (it holds binary data)");
  CsvReader reader(text);
  std::vector<std::string> fields;
  int64_t line = 0;
  CsvReader::Status status = reader.next(fields, line);
  // Blank lines before the header are passed over; a line of spaces or tabs counts as blank.
  while (status == CsvReader::Status::record && fields.size() == 1 && trim(fields[0]).empty())
    status = reader.next(fields, line);
  if (status == CsvReader::Status::end) return fail("the file is empty");
  if (status == CsvReader::Status::open_quote)
    return fail("line " + std::to_string(line) + ": the header ends inside a quoted field");
  // A copy is needed because fields is overwritten by each row, while the header's size is checked
  // against every one.
  const std::vector<std::string> header = fields;
  Columns columns;
  std::string why;
  if (find_columns(header, options, columns, why) != 0) return fail(why);
  const std::array<int, ROLES>& at = columns.index;
  const std::string own_animal = stem(name);

  int64_t reported = 0;
  // The count runs over all files, but reported starts afresh in each, so every file gets up to
  // ROWS_REPORTED messages of its own.
  auto unreadable = [&](int64_t row_line, const std::string& reason) {
    ++counts.unreadable;
    if (++reported <= ROWS_REPORTED)
      messages << "quorvex-import: " << name << ": line " << row_line << ": " << reason
               << "; the row is skipped\n";
  };
  // The view points into fields and holds only until the next reader.next.
  auto field = [&](int role) -> std::string_view {
    const int i = at[std::size_t(role)];
    return i < 0 ? std::string_view() : std::string_view(fields[std::size_t(i)]);
  };
  for (;;) {
    status = reader.next(fields, line);
    if (status == CsvReader::Status::end) break;
    if (status == CsvReader::Status::record && fields.size() == 1 && trim(fields[0]).empty())
      continue;
    // Counted before any check, so rows includes those left out below. The checks run in order and
    // the first that applies takes the row: one both invisible and an outlier counts as invisible
    // only.
    ++counts.rows;
    if (status == CsvReader::Status::open_quote) {
      unreadable(line, "a quoted field is not closed (the file is cut short)");
      break;
    }
    // Equal sizes are also what allows field() to index fields with a column number taken from the
    // header.
    if (fields.size() != header.size()) {
      unreadable(line, std::to_string(fields.size()) + " fields where the header has " +
                           std::to_string(header.size()) +
                           (reader.at_end() && text.back() != '\n' ? " (the last line is cut short)"
                                                                   : ""));
      continue;
    }
    if (at[VISIBLE] >= 0 && is_false(field(VISIBLE))) {
      ++counts.invisible;
      continue;
    }
    if (at[OUTLIER] >= 0 && is_true(field(OUTLIER))) {
      ++counts.outliers;
      continue;
    }
    const int first = columns.projected ? X : LON;
    const int second = columns.projected ? Y : LAT;
    // Both coordinates missing means a row without a position; with only one missing the row goes
    // on and is reported as unreadable by the number check.
    const bool no_first = missing_value(field(first)), no_second = missing_value(field(second));
    if (no_first && no_second) {
      ++counts.no_position;
      continue;
    }
    Fix fix;
    // Comes after the checks above, so a bad time in a row that is left out anyway does not count
    // as unreadable.
    if (!parse_timestamp(field(TIME), fix.time)) {
      unreadable(line, "the time " + shown(field(TIME)) + " cannot be read");
      continue;
    }
    if (!number(field(first), fix.a) || !number(field(second), fix.b)) {
      const int bad = !number(field(first), fix.a) ? first : second;
      unreadable(
          line, std::string(columns.projected ? (bad == X ? "x " : "y ")
                                              : (bad == LON ? "the longitude " : "the latitude ")) +
                    shown(field(bad)) + " is not a number");
      continue;
    }
    // The limits themselves pass: 180 is kept, while a longitude counted from 0 to 360, such as
    // 200, is refused.
    if (!columns.projected && (std::abs(fix.a) > 180.0 || std::abs(fix.b) > 90.0)) {
      unreadable(line, std::abs(fix.a) > 180.0
                           ? "the longitude " + shown(field(LON)) + " is outside -180 to 180"
                           : "the latitude " + shown(field(LAT)) + " is outside -90 to 90");
      continue;
    }
    std::string id(trim(field(ANIMAL)));
    const std::string tag(trim(field(TAG)));
    // The animal is named by its own column, else by the tag, else by the file.
    if (id.empty()) id = tag;
    if (id.empty()) {
      // The file name serves only when the file has neither column. Where one exists, an empty
      // value must not credit the row to an animal named after the file.
      if (at[ANIMAL] >= 0 || at[TAG] >= 0) {
        unreadable(line, "the row names no animal");
        continue;
      }
      id = own_animal;
    }
    // Without an animal column the tag is already the id, so it is not recorded again as a tag.
    fix.animal = animal_number(id, at[ANIMAL] >= 0 ? tag : std::string());
    fix.source = source;
    fixes.push_back(fix);
  }
  if (reported > ROWS_REPORTED)
    messages << "quorvex-import: " << name << ": " << (reported - ROWS_REPORTED)
             << " more rows that cannot be read are skipped\n";
  return 0;
}

// Run once, after the last read: duplicates are found only between neighbours of the sorted list,
// and a second run would thin again. An unknown animal is refused before fixes is touched. Ids
// must match exactly, case included.
int FixTable::arrange(const Options& options, std::string& error) {
  if (!options.animals.empty()) {
    // One entry more than there are animals, because numbers start at 1 and index the vector
    // directly.
    std::vector<char> kept(animals.size() + 1, 0);
    for (const std::string& id : options.animals) {
      auto found = numbers_.find(id);
      if (found == numbers_.end()) {
        error = "no animal " + id + " in the data (";
        for (std::size_t i = 0; i < animals.size() && i < 20; ++i)
          error += (i ? ", " : "") + animals[i].id;
        error += animals.size() > 20 ? ", ...)" : ")";
        return 1;
      }
      kept[std::size_t(found->second)] = 1;
    }
    const std::size_t before = fixes.size();
    std::erase_if(fixes, [&](const Fix& fix) { return !kept[std::size_t(fix.animal)]; });
    counts.not_selected += int64_t(before - fixes.size());
  }
  // The stable sort keeps fixes of equal animal and time in the order they were read, which
  // decides that the first one read survives as the others are dropped.
  std::stable_sort(fixes.begin(), fixes.end(), [](const Fix& a, const Fix& b) {
    return a.animal != b.animal ? a.animal < b.animal : a.time < b.time;
  });
  std::size_t kept = 0;
  int64_t place = 0;  // of the fix in its animal's track, duplicates not counted
  Fix previous;
  for (std::size_t i = 0; i < fixes.size(); ++i) {
    const Fix fix = fixes[i];
    const bool same_animal = i > 0 && fix.animal == previous.animal;
    const bool duplicate = same_animal && fix.time == previous.time;
    // Set before any fix is skipped, so a fix is compared with its true neighbour even when that
    // one was dropped or thinned.
    previous = fix;
    if (duplicate) {
      ++counts.duplicates;
      continue;
    }
    if (!same_animal) place = 0;
    // With every = 3 and the times 1, 2, 2, 3, 4 the places are 0, 1, duplicate, 2, 3: times 1 and
    // 4 stay, two fixes are thinned and one is a duplicate. The first fix of each animal is always
    // kept. The value of every must not be 0.
    if (place++ % options.every != 0) {
      ++counts.thinned;
      continue;
    }
    // kept never passes i, so writing back into the same vector overwrites only fixes already
    // looked at.
    fixes[kept++] = fix;
  }
  fixes.resize(kept);
  return 0;
}

}  // namespace quorvex::importer
