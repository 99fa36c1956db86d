/*
 * Turns the command line into a LocateOptions in one pass over the words. Each option takes its
 * values from the words that follow, checks them and stores them over the defaults; a word that is
 * no option is kept as a file name. The first bad word ends the pass with status 2 and a one-line
 * reason, and options set before it stay changed. The count of file names is checked after the
 * last word, unless help or the version was asked for.
 */
#include "locate/options.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace quorvex::locate {

const char* const USAGE = "usage: quorvex-locate [OPTION]... OBSFILE\n";

// The limits and defaults here are plain text. The list length of 10, the 15 minutes and the level
// of 0.95 come from LIST_SIZE and LocateSettings, so a change there has to be made here too.
const char* const HELP =
    "Maximum-likelihood locations from the bearings of a QUORVEX observation file (sorted and\n"
    "with station coordinates), under von Mises bearing errors, each with its confidence\n"
    "ellipse. Bearings are grouped as the triangulation menu's AVERAGE groups them; each group\n"
    "of two or more bearings from two or more stations gives one fix; direct locations pass\n"
    "through. Groups without a fix are reported on standard error and left out.\n"
    "\n"
    "Selection and grouping (the triangulation menu's defaults):\n"
    "  --animal N[,N]...       animal numbers, at most 10 (default 1)\n"
    "  --type L[,L]...         type letters in ascending order, at most 10 (default A)\n"
    "  --dates MMDDYY MMDDYY   begin and end date (default 0 123199)\n"
    "  --times HHMM HHMM [HHMM HHMM]\n"
    "                          times of day, in both windows (default 0 2400 0 2400)\n"
    "  --minutes N             largest number of minutes within a group (default 15)\n"
    "  --group first|previous  minutes from the group's first or the previous bearing\n"
    "                          (default previous)\n"
    "\n"
    "The estimator:\n"
    "  --bearing-sd DEG        standard deviation of the bearings (from a calibration of the\n"
    "                          receivers) for kappa; without it kappa comes from each fix's\n"
    "                          residuals, which needs three bearings or more\n"
    "  --confidence P          level of the ellipses (default 0.95)\n"
    "  --max-area HA           leave out fixes whose ellipse is larger, in hectares\n"
    "  --meters-per-unit M     meters per grid coordinate unit, for --max-area (default 1)\n"
    "\n"
    "Files, each written whole or not at all:\n"
    "  --output FILE           the location file (default: standard output)\n"
    "  --ellipses FILE         a segment file with a closed ring of 72 points for each ellipse\n"
    "  --table FILE            the fixes as CSV: X, Y, N_BEARINGS, KAPPA, SEMI_MAJOR,\n"
    "                          SEMI_MINOR, BEARING_MAJOR, AREA, ITERATIONS, ANIMAL, DATE, TIME,\n"
    "                          TYPE\n"
    "  --help                  this text\n"
    "  --version               the version\n"
    "\n"
    "Exit status: 0 done, 1 a bad file, 2 bad usage.\n";

namespace {

// A number that is the whole word; false for anything else (a unit, a second point, NaN).
bool read_number(const std::string& word, double& value) {
  // strtod skips leading white space, which would let " 5" pass as a whole word.
  if (word.empty() || std::isspace(static_cast<unsigned char>(word[0]))) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(word.c_str(), &end);
  // The end pointer refuses trailing text such as "5km", errno refuses a value out of double's
  // range, and isfinite refuses the words "inf" and "nan" that strtod accepts. value may be
  // overwritten even when the result is false.
  return end == word.c_str() + word.size() && errno == 0 && std::isfinite(value);
}

bool read_whole(const std::string& word, double low, double high, double& value) {
  // Tests the value, not the spelling: "7.0" and "1e2" pass as 7 and 100, while "7.5" fails. Both
  // limits are allowed.
  return read_number(word, value) && value == std::trunc(value) && value >= low && value <= high;
}

// Keeps empty items, so "3,,7" gives "3", "" and "7" and the caller's check refuses the gap. The
// list has at least one item, even for an empty text.
std::vector<std::string> comma_list(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // At the last item comma is npos; the length is then far too large and substr cuts it at the
    // end of the text.
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

bool is_number(const std::string& word) {
  double ignored = 0;
  return read_number(word, ignored);
}

}  // namespace

int parse_options(const std::vector<std::string>& words, LocateOptions& options,
                  std::string& error) {
  LocateSettings& settings = options.settings;
  triangulation::Selection& selection = settings.selection;
  std::vector<std::string> names;
  auto fail = [&](const std::string& why) {
    error = why;
    return 2;
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // The next word as the option's value.
    auto value = [&](std::string& into) {
      // Moves i past the word it takes, so the loop does not read it again as an option. A leading
      // '-' is not refused, which lets "--animal -5" through.
      if (i + 1 >= words.size()) return false;
      into = words[++i];
      return true;
    };
    std::string text;
    double number = 0;
    if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else if (word == "--animal") {
      if (!value(text)) return fail("--animal needs animal numbers, such as 3,7");
      std::vector<std::string> items = comma_list(text);
      if (items.size() > std::size_t(triangulation::LIST_SIZE))
        return fail("--animal takes at most 10 animal numbers, not " +
                    std::to_string(items.size()));
      // Clears the default and any earlier --animal, so the lists do not mix: "3,7" leaves 3, 7
      // and zeros in the remaining places.
      selection.animals.fill(0);
      for (std::size_t k = 0; k < items.size(); ++k) {
        if (!read_whole(items[k], -99, 999, number))
          return fail("--animal takes animal numbers from -99 to 999, not " + items[k]);
        // The range check above keeps the number well within int16_t.
        selection.animals[k] = int16_t(number);
      }
    } else if (word == "--type") {
      if (!value(text)) return fail("--type needs type letters, such as A,B");
      std::vector<std::string> items = comma_list(text);
      if (items.size() > std::size_t(triangulation::LIST_SIZE))
        return fail("--type takes at most 10 type letters, not " + std::to_string(items.size()));
      selection.types.fill(' ');
      for (std::size_t k = 0; k < items.size(); ++k) {
        // An item that is empty or longer than one character becomes 0 and fails the range check
        // below, which also refuses blanks, control characters and codes from 127 up.
        const unsigned char letter = items[k].size() == 1 ? items[k][0] : 0;
        if (letter <= ' ' || letter >= 127)
          return fail("--type takes one letter for each type, not '" + items[k] + "'");
        // Upper case comes before the order check, so "a,B" is taken as A,B. The check is strict
        // and refuses a repeated letter too.
        selection.types[k] = char(std::toupper(letter));
        // The reader walks the list in order and stops at the first letter past a record's.
        if (k > 0 && selection.types[k] <= selection.types[k - 1])
          return fail("--type letters must stand in ascending order (A,B), not " + text);
      }
    } else if (word == "--dates") {
      for (int k = 0; k < 2; ++k) {
        if (!value(text) || !read_whole(text, 0, 999999, number))
          return fail("--dates needs a begin and an end date as MMDDYY, such as 122088 011089");
        selection.dates[std::size_t(k)] = int32_t(number);
      }
    } else if (word == "--times") {
      int limits = 2;
      // Looks ahead for a second window: words i + 3 and i + 4 must both be numbers. In "--times
      // 600 1800 obs.dat" they are not, so two times are read and the file name is left for the
      // loop. With two times the second window keeps its earlier limits.
      if (i + 4 < words.size() && is_number(words[i + 3]) && is_number(words[i + 4])) limits = 4;
      for (int k = 0; k < limits; ++k) {
        if (!value(text) || !read_number(text, number) || number < 0 || number > 2400)
          return fail("--times needs two or four times of day as HHMM, such as 600 1800");
        selection.times[std::size_t(k)] = float(number);
      }
    } else if (word == "--minutes") {
      // The upper limit is the largest int32_t, so the cast below cannot overflow.
      if (!value(text) || !read_whole(text, 0, 2147483647.0, number))
        return fail("--minutes needs a whole number of minutes, 0 or more");
      settings.maximum_minutes = int32_t(number);
    } else if (word == "--group") {
      if (!value(text)) return fail("--group needs first or previous");
      std::string lower = text;
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      // rfind from position 0 tests whether the typed word begins the full one, so "f" or "PREV"
      // is enough. An empty word would begin both and is refused first.
      if (!lower.empty() && std::string("first").rfind(lower, 0) == 0)
        settings.grouping = triangulation::Grouping::first;
      else if (!lower.empty() && std::string("previous").rfind(lower, 0) == 0)
        settings.grouping = triangulation::Grouping::previous;
      else
        return fail("--group takes first or previous, not " + text);
    } else if (word == "--bearing-sd") {
      // Zero is refused because a bearing_sd of 0 in the settings means that kappa comes from each
      // fix.
      if (!value(text) || !read_number(text, number) || !(number > 0) || !(number < 180))
        return fail("--bearing-sd needs a standard deviation in degrees, above 0 and below 180");
      settings.bearing_sd = number;
    } else if (word == "--confidence") {
      if (!value(text) || !read_number(text, number) || !(number > 0) || !(number < 1))
        return fail("--confidence needs a level between 0 and 1, such as 0.95");
      settings.confidence = number;
    } else if (word == "--max-area") {
      // Zero is refused here as well, since a max_area of 0 stands for no limit.
      if (!value(text) || !read_number(text, number) || !(number > 0))
        return fail("--max-area needs an area in hectares, above 0");
      settings.max_area = number;
    } else if (word == "--meters-per-unit") {
      if (!value(text) || !read_number(text, number) || !(number > 0))
        return fail("--meters-per-unit needs a number of meters, above 0");
      settings.meters_per_unit = number;
    } else if (word == "--output" || word == "--ellipses" || word == "--table") {
      // word refers to the option's own element of words, so it still names the option after
      // value() has moved i. An empty name is refused because an empty field means standard output
      // or no file.
      if (!value(text) || text.empty()) return fail(word + " needs a file name");
      (word == "--output"     ? options.output
       : word == "--ellipses" ? options.ellipses
                              : options.table) = text;
    } else if (word.size() > 1 && word[0] == '-') {
      return fail("unknown option " + word);
    } else {
      names.push_back(word);
    }
  }
  // Tested after the whole pass, so a bad option beside --help still gives status 2, and no
  // observation file is needed.
  if (options.help || options.version) return 0;
  if (names.empty()) return fail("no observation file");
  if (names.size() > 1) return fail("one observation file, not " + std::to_string(names.size()));
  options.input = names.front();
  return 0;
}

}  // namespace quorvex::locate
