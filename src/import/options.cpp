/*
 * Holds the usage and help texts and turns the command words into Options. parse_options goes
 * through the words from left to right and checks a value as soon as it is read; conditions that
 * join several options wait until the loop is done, because options may come in any order. A
 * repeated option replaces its earlier value, while files, --animal identifiers and --columns
 * roles add up. Only the form of values is checked here: no file is opened and no coordinate
 * system or time zone is looked up.
 */
#include "import/options.hpp"

#include <charconv>

namespace quorvex::importer {

const char* const USAGE =
    "usage: quorvex-import [--crs EPSG:CODE|utm] [--timezone ZONE] [--every K]\n"
    "         [--output PATTERN] [--split day|week|month|N] [--animal ID,...]\n"
    "         [--type LETTER] [--columns ROLE=NAME,...] [--source-crs EPSG:CODE]\n"
    "         [--origin auto|0] CSVFILE...\n";

// The defaults named here (utm, auto, UTC, {id}.loc, A) are the initial values in Options; change
// both together.
const char* const HELP =
    "Turns GPS collar fixes (CSV in Movebank's layout or any other, gzip files too)\n"
    "into QUORVEX location files, one per animal, for the home range and plot menus\n"
    "and quorvex-export.\n"
    "\n"
    "  --crs EPSG:CODE|utm   projected system of X and Y (default utm: the UTM zone\n"
    "                        of the median position, north or south)\n"
    "  --origin auto|0       auto (default): the south-west corner of the data in\n"
    "                        whole kilometres is taken off X and Y and recorded in\n"
    "                        an \"@ ORIGIN\" comment that quorvex-export adds back\n"
    "  --timezone ZONE       tz database zone of DATE, TIME and JULIAN (default\n"
    "                        UTC), e.g. Europe/Berlin; times without an offset\n"
    "                        are UTC\n"
    "  --output PATTERN      file names: {animal} the ANIMAL number, {id} the\n"
    "                        animal's identifier, {part} the period or piece of\n"
    "                        --split (default {id}.loc)\n"
    "  --split day|week|month|N\n"
    "                        one file per local day, ISO week, month or N fixes\n"
    "  --every K             keep every K-th fix of each animal\n"
    "  --animal ID,...       import only these animals\n"
    "  --type LETTER         the TYPE letter of every fix (default A)\n"
    "  --columns ROLE=NAME,...\n"
    "                        the CSV columns of the roles time, lon, lat, animal,\n"
    "                        tag, visible, outlier, x, y (Movebank's names are\n"
    "                        found without it)\n"
    "  --source-crs EPSG:CODE  the system of the x and y columns\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 done, 1 bad data (nothing is written), 2 bad usage.\n";

namespace {

// Capitals are required, followed by one to six digits: "EPSG:32633" passes, "epsg:32633" and
// "EPSG:" do not. Whether the code exists shows only when PROJ opens it.
bool epsg(const std::string& text) {
  return text.rfind("EPSG:", 0) == 0 && text.size() > 5 && text.size() < 12 &&
         text.find_first_not_of("0123456789", 5) == std::string::npos;
}

// The whole text must be used up, so "12x", " 5" and "+5" fail, as do 0, negative numbers and
// those beyond 64 bits. `value` may already be changed when the result is false, so callers must
// refuse then.
bool whole(const std::string& text, int64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value > 0;
}

// Empty items are kept: "a,,b" gives three items and an empty text gives one. The callers decide
// what they mean: --animal drops them, --columns refuses them.
std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> items;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    items.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) return items;
    at = comma + 1;
  }
}

}  // namespace

// Stops at the first word it cannot accept, with `options` filled up to there. The caller passes
// in an Options with its defaults, since options that are not named are left as they are.
int parse_options(const std::vector<std::string>& words, Options& options, std::string& error) {
  auto refuse = [&](const std::string& why) {
    error = why;
    return 2;
  };
  bool only_files = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    std::string value;
    bool has_value = false;
    // Splits "--name=value" at the first '=', so the value may hold more of them. --columns stays
    // whole because its own branch below takes the text after the '='.
    if (!only_files && word.rfind("--", 0) == 0 && word.find('=') != std::string::npos &&
        word.rfind("--columns", 0) != 0) {
      value = word.substr(word.find('=') + 1);
      word = word.substr(0, word.find('='));
      has_value = true;
    }
    // Yields the value after '=' or else the next word, moving `i` past it so that the loop does
    // not read it again as a file. The next word is taken as it stands, even when it starts with a
    // dash.
    auto take = [&]() {
      if (has_value) return true;
      if (i + 1 >= words.size()) return false;
      value = words[++i];
      return true;
    };
    // Tested before the options, so that after "--" a file called "--every" is still a file. A
    // lone dash counts as an input name too.
    if (only_files || word == "-" || word.empty() || word[0] != '-') {
      options.inputs.push_back(words[i]);
    } else if (word == "--") {
      only_files = true;
    } else if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else if (word == "--crs") {
      if (!take()) return refuse("--crs needs EPSG:CODE or utm");
      if (value != "utm" && !epsg(value))
        return refuse("--crs takes EPSG:CODE (for example EPSG:32633) or utm, not " + value);
      options.crs = value;
    } else if (word == "--source-crs") {
      if (!take()) return refuse("--source-crs needs EPSG:CODE");
      if (!epsg(value)) return refuse("--source-crs takes EPSG:CODE, not " + value);
      options.source_crs = value;
    } else if (word == "--origin") {
      if (!take()) return refuse("--origin needs auto or 0");
      if (value != "auto" && value != "0") return refuse("--origin takes auto or 0, not " + value);
      options.origin_auto = value == "auto";
    } else if (word == "--timezone") {
      if (!take() || value.empty()) return refuse("--timezone needs a zone");
      options.timezone = value;
    } else if (word == "--type") {
      if (!take()) return refuse("--type needs a letter");
      // The size counts bytes, so an accented letter in UTF-8 is refused as longer than one.
      if (value.size() != 1 ||
          !((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z')))
        return refuse("--type takes one letter, not " + value);
      // Folds to a capital: 'c' - 'a' + 'A' is 'C'.
      options.type = char(value[0] >= 'a' ? value[0] - 'a' + 'A' : value[0]);
    } else if (word == "--animal") {
      if (!take() || value.empty()) return refuse("--animal needs identifiers");
      for (const std::string& id : split_list(value))
        if (!id.empty()) options.animals.push_back(id);
    } else if (word == "--output") {
      if (!take() || value.empty()) return refuse("--output needs a file name pattern");
      options.output = value;
    } else if (word == "--split") {
      // The three words are tried before the number. For a count, whole() lets through only 1 or
      // more, which build_location_files relies on when it divides by split_count.
      if (!take()) return refuse("--split needs day, week, month or a number");
      if (value == "day")
        options.split = Split::day;
      else if (value == "week")
        options.split = Split::week;
      else if (value == "month")
        options.split = Split::month;
      else if (whole(value, options.split_count))
        options.split = Split::count;
      else
        return refuse("--split takes day, week, month or a number of fixes, not " + value);
    } else if (word == "--every") {
      if (!take() || !whole(value, options.every))
        return refuse("--every takes a whole number of 1 or more");
    } else if (word.rfind("--columns", 0) == 0) {
      // "--columns=time=ts" has its list from position 10, a bare "--columns" takes the next word,
      // and anything else with this beginning, such as "--columnsx", is unknown.
      if (word.size() > 9 && word[9] == '=') {
        value = word.substr(10);
      } else if (word.size() == 9) {
        if (i + 1 >= words.size()) return refuse("--columns needs ROLE=NAME,...");
        value = words[++i];
      } else {
        return refuse("unknown option " + word);
      }
      for (const std::string& item : split_list(value)) {
        // The first '=' divides the item, so "time=a=b" names the column "a=b". A column name with
        // a comma cannot be given, because the list is cut at commas first.
        const std::size_t equals = item.find('=');
        const std::string role = item.substr(0, equals);
        // The npos test has to come first: npos + 1 wraps round to 0.
        if (equals == std::string::npos || equals + 1 == item.size())
          return refuse("--columns takes ROLE=NAME items, not " + item);
        if (role != "time" && role != "lon" && role != "lat" && role != "animal" && role != "tag" &&
            role != "visible" && role != "outlier" && role != "x" && role != "y")
          return refuse("--columns: unknown role " + role +
                        " (time, lon, lat, animal, tag, visible, outlier, x, y)");
        options.columns[role] = item.substr(equals + 1);
      }
    } else {
      return refuse("unknown option " + word);
    }
  }
  // Help and version need no input file, so they leave before the checks below; a bad word
  // anywhere on the line has still been refused.
  if (options.help || options.version) return 0;
  if (options.inputs.empty()) return refuse("no CSV file to import");
  // Naming either x or y is enough to require the source system, as their numbers mean nothing
  // without it.
  const bool xy = options.columns.count("x") || options.columns.count("y");
  if (xy && options.source_crs.empty())
    return refuse("x and y columns need --source-crs EPSG:CODE (their coordinate system)");
  if (xy && (options.columns.count("lon") || options.columns.count("lat")))
    return refuse("--columns takes lon and lat or x and y, not both");
  return 0;
}

}  // namespace quorvex::importer
