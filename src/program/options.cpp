/*
 * Turns the command line's words and two environment variables into one Options value, and
 * supplies the help and version texts. The words are read first and the variables afterwards, each
 * variable filling in only for an option that was not given. The first bad word or value stops the
 * reading with a message and status 2.
 */
#include "program/options.hpp"

#include <string_view>

#include "io/control_characters.hpp"
#include "io/version.hpp"

namespace quorvex::program {

namespace {

// `origin` names the option or the variable the value came from, so one check serves both and the
// message tells the user which to correct.
bool screen_value(std::string_view value, std::string_view origin, screen::ScreenMode& mode,
                  std::string& message) {
  if (screen::parse_screen_mode(value, mode)) return true;
  // The value is shown with its control characters made visible, so the one line of the
  // message stays one line whatever the environment holds.
  message = std::string(origin) + " must be braille, sixel, none or auto, not \"" +
            io::visible_controls(value) + "\"";
  return false;
}

}  // namespace

int parse_options(const std::vector<std::string>& words, const OptionVariables& variables,
                  Options& options, std::string& message) {
  options = Options{};
  // These flags are needed because the values can't tell: --screen auto equals the default, yet it
  // must still win over QUORVEX_SCREEN.
  bool screen_given = false, snapshots_given = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Two dashes make an option, so a word such as -x is taken as a file name.
    if (word.compare(0, 2, "--") != 0) {
      options.file_names.push_back(word);
      continue;
    }
    const std::size_t equals = word.find('=');
    // Without "=" the position is npos and the name is the whole word. For --screen=none it is 8,
    // giving the name --screen and, from 9 on, the value none.
    const std::string name = word.substr(0, equals);
    if (name == "--help" || name == "--version") {
      if (equals != std::string::npos) {
        message = "option " + name + " takes no value";
        return 2;
      }
      (name == "--help" ? options.help : options.version) = true;
      continue;
    }
    if (name != "--screen" && name != "--snapshots") {
      message =
          "unknown option " + io::visible_controls(name) + " (quorvex --help lists the options)";
      return 2;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < words.size()) {
      // Stepping `i` uses up the value's word, which would otherwise be read again as a file name.
      // The word is taken even if it begins with "--".
      value = words[++i];
    } else {
      message = "option " + name + " needs a value";
      return 2;
    }
    if (name == "--screen") {
      if (!screen_value(value, "--screen", options.screen, message)) return 2;
      screen_given = true;
    } else {
      if (value.empty()) {
        message = "option --snapshots needs a folder";
        return 2;
      }
      options.snapshots = value;
      snapshots_given = true;
    }
  }
  // An empty variable counts as unset, and one overridden by --screen is not even checked, so a
  // wrong value there can't stop the run.
  if (!screen_given && variables.QUORVEX_SCREEN != nullptr && *variables.QUORVEX_SCREEN != '\0' &&
      !screen_value(variables.QUORVEX_SCREEN, "QUORVEX_SCREEN", options.screen, message)) {
    return 2;
  }
  // No test for empty is needed here: an empty folder already means no snapshots.
  if (!snapshots_given && variables.QUORVEX_SNAPSHOTS != nullptr) {
    options.snapshots = variables.QUORVEX_SNAPSHOTS;
  }
  return 0;
}

std::string help_text() {
  return "Usage: quorvex [OPTION]... [FILE]...\n"
         "Analysis of wildlife radio-telemetry field data: sorting, stations, triangulation,\n"
         "home ranges and plots, at menus typed on the console. Each FILE is taken in turn as the\n"
         "name of a file that a menu connects with a blank name.\n"
         "\n"
         "  --screen MODE     how the graphics screen is shown on a terminal: braille (Unicode\n"
         "                    braille cells), sixel (sixel images), none (not at all), or auto\n"
         "                    (the default: sixel where the terminal is known to show it, else\n"
         "                    braille); also QUORVEX_SCREEN=MODE\n"
         "  --snapshots DIR   save the graphics screen as DIR/SCREEN-0001.png, SCREEN-0002.png,\n"
         "                    ... each time graphics mode ends; also QUORVEX_SNAPSHOTS=DIR\n"
         "  --help            show this text and stop\n"
         "  --version         show the version and stop\n";
}

std::string version_text() {
  return "QUORVEX " + std::string(io::VERSION) + "\n";
}

}  // namespace quorvex::program
