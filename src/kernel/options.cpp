/*
 * Reads the command line in one pass from left to right and holds the texts that main prints for
 * help and bad usage. An option that takes a value consumes the next word, converts it with
 * number, whole or read_levels and checks it at once, so the first bad word ends the reading with
 * 2 and a single reason. The checks that need the complete command line, for a missing location
 * file and for an end below the start, come after the loop. An option given twice keeps its last
 * value.
 */
#include "kernel/options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvex::kernel {

const char* const USAGE =
    "usage: quorvex-kernel [--h href|lscv|VALUE] [--href-sigma root-mean-variance|mean-sd]\n"
    "                      [--levels P,P...] [--extent F] [--cell SIZE] [--start N] [--end N]\n"
    "                      [--meters M] [--format result|csv] [--threads N] [--output FILE]\n"
    "                      LOCFILE\n";

// The defaults quoted here are the initial values of KernelOptions, and several limits are tested
// in parse_options, so a change in either place needs the same change in this text.
const char* const HELP =
    "Fixed-kernel home range of the locations of a QUORVEX location file: the utilization\n"
    "distribution of a bivariate normal kernel on a square grid, its p % isopleths with their\n"
    "areas and their contour rings, as a home range result file that PLOT draws and\n"
    "quorvex-export exports.\n"
    "\n"
    "  --h href|lscv|VALUE   bandwidth: href, the reference rule sigma n^(-1/6) (default);\n"
    "                        lscv, least-squares cross-validation (at most 20000 points);\n"
    "                        or a bandwidth in coordinate units\n"
    "  --href-sigma RULE     sigma of href: root-mean-variance, sqrt((var X + var Y) / 2)\n"
    "                        (default), or mean-sd, (sd X + sd Y) / 2\n"
    "  --levels P,P...       isopleth percentages, 1 to 99 (default 50,95)\n"
    "  --extent F            the grid reaches F times the longer side of the locations' box\n"
    "                        beyond it on each side (default 1)\n"
    "  --cell SIZE           side of a grid cell (default: the grid's longer side / 200)\n"
    "  --start N, --end N    use the points N of the file from start to end (default all)\n"
    "  --meters M            meters per coordinate unit, for hectares (default 1)\n"
    "  --format result|csv   a home range result file (default), or the grid as CSV: X, Y,\n"
    "                        DENSITY, VOLUME_RANK_PERCENT\n"
    "  --threads N           threads for the sums (default: every core)\n"
    "  --output FILE         write FILE whole or not at all (default: standard output)\n"
    "  --help, --version     this text; the version\n"
    "\n"
    "Exit status: 0 done, 1 a bad file or data that give no home range, 2 bad usage.\n";

namespace {

// The number must fill the whole word: "5m" stops at the m and is refused, as is a leading blank
// or plus sign. from_chars also reads "inf" and "nan", which isfinite turns away. After a false
// return, value may already have been changed.
bool number(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// "50.5" stops at the point and is refused, and a number beyond 64 bits sets ec. A minus sign is
// accepted, so any range is left to the caller.
bool whole(const std::string& text, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Returns the exit status of bad usage, so that a caller can set the reason and leave in one
// statement.
int refuse(std::string& why, const std::string& text) {
  why = text;
  return 2;
}

// Splits at the commas: "95,50,95" is read as three words and ends as 50, 95. An empty word, as in
// "50,,95" or after a last comma, is no number and refuses the list.
int read_levels(const std::string& text, std::vector<int32_t>& levels, std::string& why) {
  levels.clear();
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    const std::string word =
        text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    int64_t percent = 0;
    // The range is tested on the 64-bit value, before the cast below could cut a large number down
    // to one that looks valid.
    if (!whole(word, percent) || percent < 1 || percent > 99)
      return refuse(why, "--levels takes whole percentages from 1 to 99, not \"" + word + "\"");
    levels.push_back(int32_t(percent));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  std::sort(levels.begin(), levels.end());
  // unique removes only equal neighbours, so the sort has to come first.
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return 0;
}

}  // namespace

// Starts from the defaults, whatever options held before. After a return of 2 the options read
// before the bad word remain set, so the caller must not use them.
int parse_options(const std::vector<std::string>& words, KernelOptions& options, std::string& why) {
  options = KernelOptions{};
  bool start_given = false, end_given = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::string value;
    // Moves i onto the value, so the loop does not read it again as an option. A value may begin
    // with "-": "--end -5" takes -5. False means that the option was the last word.
    auto take = [&]() {
      if (i + 1 >= words.size()) return false;
      value = words[++i];
      return true;
    };
    // Returns before the checks after the loop, so help needs no location file and later words are
    // not looked at. A bad word before it is still refused.
    if (word == "--help" || word == "-h") {
      options.help = true;
      return 0;
    } else if (word == "--version") {
      options.version = true;
      return 0;
    } else if (word == "--h") {
      if (!take()) return refuse(why, "--h needs href, lscv or a bandwidth");
      if (value == "href") {
        options.method = BandwidthMethod::href;
      } else if (value == "lscv") {
        options.method = BandwidthMethod::lscv;
      } else if (number(value, options.typed_h)) {
        // A negative number gets this message too, since number accepts it.
        if (!(options.typed_h > 0))
          return refuse(why, "--h " + value + ": a bandwidth must be above 0");
        options.method = BandwidthMethod::typed;
      } else {
        return refuse(why, "--h takes href, lscv or a bandwidth in coordinate units, not " + value);
      }
    } else if (word == "--href-sigma") {
      if (!take()) return refuse(why, "--href-sigma needs root-mean-variance or mean-sd");
      if (value == "root-mean-variance") {
        options.sigma = SigmaRule::root_mean_variance;
      } else if (value == "mean-sd") {
        options.sigma = SigmaRule::mean_sd;
      } else {
        return refuse(why, "--href-sigma takes root-mean-variance or mean-sd, not " + value);
      }
    } else if (word == "--levels") {
      if (!take()) return refuse(why, "--levels needs percentages such as 50,95");
      // read_levels has already put the reason in why.
      if (read_levels(value, options.levels, why) != 0) return 2;
    } else if (word == "--extent") {
      // take comes first in the chain, so a missing value is refused before number sees it. An
      // extent of 0 is allowed.
      if (!take() || !number(value, options.extent) || options.extent < 0 || options.extent > 100)
        return refuse(why, "--extent takes a number from 0 to 100");
    } else if (word == "--cell") {
      // A typed 0 is refused, as 0 in options.cell stands for the default cell size.
      if (!take() || !number(value, options.cell) || !(options.cell > 0))
        return refuse(why, "--cell takes a cell side above 0");
    } else if (word == "--start") {
      if (!take() || !whole(value, options.start))
        return refuse(why, "--start takes a point number");
      start_given = true;
    } else if (word == "--end") {
      if (!take() || !whole(value, options.end)) return refuse(why, "--end takes a point number");
      end_given = true;
    } else if (word == "--meters") {
      if (!take() || !number(value, options.meters) || !(options.meters > 0))
        return refuse(why, "--meters takes the meters per coordinate unit, above 0");
    } else if (word == "--format") {
      if (!take()) return refuse(why, "--format needs result or csv");
      if (value == "result") {
        options.format = OutputFormat::result;
      } else if (value == "csv") {
        options.format = OutputFormat::csv;
      } else {
        return refuse(why, "unknown format " + value + " (result or csv)");
      }
    } else if (word == "--threads") {
      int64_t threads = 0;
      // 0 is refused because options.threads uses it for every core.
      if (!take() || !whole(value, threads) || threads < 1 || threads > 256)
        return refuse(why, "--threads takes a number from 1 to 256");
      options.threads = int32_t(threads);
    } else if (word == "--output") {
      // An empty name would otherwise mean standard output.
      if (!take() || value.empty()) return refuse(why, "--output needs a file name");
      options.output = value;
    } else if (word.size() > 1 && word[0] == '-') {
      // A lone "-" does not come here; it is taken as the name of the location file.
      return refuse(why, "unknown option " + word);
    } else if (!options.input.empty()) {
      return refuse(why, "one location file only, not " + options.input + " and " + word);
    } else {
      options.input = word;
    }
  }
  if (options.input.empty()) return refuse(why, "no location file");
  // Equal numbers pass and select a single point. With only one of the two typed, the other keeps
  // its default and is not compared.
  if (start_given && end_given && options.end < options.start)
    return refuse(why, "--end " + std::to_string(options.end) + " is lower than --start " +
                           std::to_string(options.start));
  return 0;
}

}  // namespace quorvex::kernel
