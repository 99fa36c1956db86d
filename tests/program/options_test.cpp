/*
 * Checks how command-line words and two environment values become a screen mode, a snapshot
 * folder, file names and the help and version flags. Tables of cases go through parse_options,
 * which returns 0 and fills Options, or returns 2 and leaves a one-line reason in message. The
 * environment arrives as a parameter, so these tests need no real variables set. The help and
 * version texts are compared as plain strings.
 */
#include "program/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex::program {
namespace {

using screen::ScreenMode;
using Words = std::vector<std::string>;

TEST(OptionsTest, OptionsAreTakenOutAndEveryOtherWordIsAFileName) {
  struct Case {
    Words words;
    // The first value is the screen mode's and the second the snapshot folder's; empty braces
    // leave both unset.
    OptionVariables variables;
    ScreenMode screen;
    std::string snapshots;
    Words file_names;
  };
  // In the third case --screen takes the word after it, so "none" is no file name and obs.dat and
  // loc.dat stay in their order. One dash makes no option: -x is kept as a name.
  const Case cases[] = {
      {{}, {}, ScreenMode::automatic, "", {}},
      {{"obs.dat", "-x", "loc.dat"}, {}, ScreenMode::automatic, "", {"obs.dat", "-x", "loc.dat"}},
      {{"obs.dat", "--screen", "none", "loc.dat"},
       {},
       ScreenMode::none,
       "",
       {"obs.dat", "loc.dat"}},
      {{"--screen=sixel", "--snapshots", "out", "a"}, {}, ScreenMode::sixel, "out", {"a"}},
      {{"--snapshots=pictures/run 1"}, {}, ScreenMode::automatic, "pictures/run 1", {}},
      // The environment, and the command line over it.
      {{"a"}, {"braille", "pictures"}, ScreenMode::braille, "pictures", {"a"}},
      {{"--screen", "auto", "--snapshots", "mine"},
       {"none", "theirs"},
       ScreenMode::automatic,
       "mine",
       {}},
      {{}, {"", ""}, ScreenMode::automatic, "", {}},  // set and empty: as unset
      // The last of an option given twice.
      {{"--screen", "none", "--screen", "braille"}, {}, ScreenMode::braille, "", {}},
  };
  for (const Case& c : cases) {
    Options options;
    std::string message;
    ASSERT_EQ(parse_options(c.words, c.variables, options, message), 0) << message;
    EXPECT_EQ(options.screen, c.screen);
    EXPECT_EQ(options.snapshots, c.snapshots);
    EXPECT_EQ(options.file_names, c.file_names);
    EXPECT_FALSE(options.help || options.version);
  }
  Options options;
  std::string message;
  // Both flags are set by one call: the parser goes on after --version, and asking for help is no
  // error.
  ASSERT_EQ(parse_options({"x", "--version", "--help"}, {}, options, message), 0);
  EXPECT_TRUE(options.help && options.version);
}

TEST(OptionsTest, UnknownOptionsAndBadValuesAreRefusedInOneLine) {
  struct Case {
    Words words;
    OptionVariables variables;
    std::string message;
  };
  // A missing value and an empty one differ: --screen alone needs a value, while --screen= has one
  // that is no mode. An unknown option is named only up to its equals sign, and one after --help
  // is still refused. Control characters become a caret and the character 64 higher: newline, 10,
  // is shown as ^J.
  const Case cases[] = {
      {{"obs.dat", "--bogus"}, {}, "unknown option --bogus (quorvex --help lists the options)"},
      {{"--", "obs.dat"}, {}, "unknown option -- (quorvex --help lists the options)"},
      {{"--SCREEN", "none"}, {}, "unknown option --SCREEN (quorvex --help lists the options)"},
      {{"--help", "--x=1"}, {}, "unknown option --x (quorvex --help lists the options)"},
      {{"--screen"}, {}, "option --screen needs a value"},
      {{"--screen", "colour"}, {}, "--screen must be braille, sixel, none or auto, not \"colour\""},
      {{"--screen="}, {}, "--screen must be braille, sixel, none or auto, not \"\""},
      {{"--snapshots="}, {}, "option --snapshots needs a folder"},
      {{"--version=2"}, {}, "option --version takes no value"},
      {{},
       {"Braille", nullptr},
       "QUORVEX_SCREEN must be braille, sixel, none or auto, not \"Braille\""},
      // Control characters are shown, so the reason stays one line (found by the fuzzer).
      {{},
       {"brai\nlle\x1b[2J", nullptr},
       "QUORVEX_SCREEN must be braille, sixel, none or auto, not \"brai^Jlle^[[2J\""},
      {{"--sc\rreen"}, {}, "unknown option --sc^Mreen (quorvex --help lists the options)"},
  };
  for (const Case& c : cases) {
    Options options;
    std::string message;
    EXPECT_EQ(parse_options(c.words, c.variables, options, message), 2) << c.message;
    EXPECT_EQ(message, c.message);
  }
  // A bad QUORVEX_SCREEN does not matter when the command line names the screen.
  Options options;
  std::string message;
  EXPECT_EQ(parse_options({"--screen", "none"}, {"Braille", nullptr}, options, message), 0);
}

TEST(OptionsTest, HelpListsEveryOptionAndTheVersionIsTheTitleScreens) {
  for (const char* option : {"--screen MODE", "--snapshots DIR", "--help", "--version",
                             "QUORVEX_SCREEN", "QUORVEX_SNAPSHOTS"}) {
    // Only these fragments must occur, so the wording around them is free to change.
    EXPECT_NE(help_text().find(option), std::string::npos) << option;
  }
  EXPECT_EQ(version_text(), "QUORVEX 9.89\n");
}

}  // namespace
}  // namespace quorvex::program
