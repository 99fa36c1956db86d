/*
 * Checks how parse_options turns command words into a KernelOptions and a status. Accepted words
 * return 0 and are judged by the fields they set. Refused words return 2, and the whole text left
 * in why is compared, so rewording a message fails here too.
 */
#include "kernel/options.hpp"

#include <gtest/gtest.h>

namespace quorvex::kernel {
namespace {

TEST(KernelOptions, ValuesAndDefaults) {
  KernelOptions o;
  std::string why;
  ASSERT_EQ(parse_options({"FOX.LOC"}, o, why), 0);
  EXPECT_EQ(o.method, BandwidthMethod::href);
  EXPECT_EQ(o.levels, (std::vector<int32_t>{50, 95}));
  EXPECT_EQ(o.extent, 1.0);
  EXPECT_EQ(o.cell, 0.0);
  // The same o is filled a second time, so the fields checked below must replace what the first
  // call left, such as href by typed.
  ASSERT_EQ(parse_options({"--h",       "12.5", "--levels", "95,50,95,1", "--href-sigma", "mean-sd",
                           "--cell",    "3",    "--extent", "0",          "--start",      "-4",
                           "--end",     "9",    "--meters", "0.5",        "--format",     "csv",
                           "--threads", "2",    "--output", "x.csv",      "FOX.LOC"},
                          o, why),
            0);
  EXPECT_EQ(o.method, BandwidthMethod::typed);
  EXPECT_EQ(o.typed_h, 12.5);
  // The typed 95,50,95,1 comes back ascending, with the repeated 95 kept once.
  EXPECT_EQ(o.levels, (std::vector<int32_t>{1, 50, 95}));
  EXPECT_EQ(o.sigma, SigmaRule::mean_sd);
  EXPECT_EQ(o.start, -4);
  EXPECT_EQ(o.end, 9);
  EXPECT_EQ(o.format, OutputFormat::csv);
  EXPECT_EQ(o.output, "x.csv");
}

TEST(KernelOptions, BadUsageIsRefusedWithItsReason) {
  // F serves as the location file, so the option's own reason is reported rather than a missing
  // file. In "50," the text after the comma counts as an item, hence the empty quotes in its
  // message.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{}, "no location file"},
      {{"--h", "0", "F"}, "--h 0: a bandwidth must be above 0"},
      {{"--h", "-3", "F"}, "--h -3: a bandwidth must be above 0"},
      {{"--h", "wide", "F"}, "--h takes href, lscv or a bandwidth in coordinate units, not wide"},
      {{"--h", "nan", "F"}, "--h takes href, lscv or a bandwidth in coordinate units, not nan"},
      {{"--levels", "0", "F"}, "--levels takes whole percentages from 1 to 99, not \"0\""},
      {{"--levels", "50,100", "F"}, "--levels takes whole percentages from 1 to 99, not \"100\""},
      {{"--levels", "50,", "F"}, "--levels takes whole percentages from 1 to 99, not \"\""},
      {{"--levels", "50.5", "F"}, "--levels takes whole percentages from 1 to 99, not \"50.5\""},
      {{"--cell", "0", "F"}, "--cell takes a cell side above 0"},
      {{"--extent", "-1", "F"}, "--extent takes a number from 0 to 100"},
      {{"--meters", "0", "F"}, "--meters takes the meters per coordinate unit, above 0"},
      {{"--start", "1.5", "F"}, "--start takes a point number"},
      {{"--start", "9", "--end", "3", "F"}, "--end 3 is lower than --start 9"},
      {{"--format", "tiff", "F"}, "unknown format tiff (result or csv)"},
      {{"--output"}, "--output needs a file name"},
      {{"--bandwidth", "F"}, "unknown option --bandwidth"},
      {{"A", "B"}, "one location file only, not A and B"},
  };
  for (const auto& [words, reason] : cases) {
    // Fresh for each case, so a reason left by one case cannot satisfy the next.
    KernelOptions o;
    std::string why;
    EXPECT_EQ(parse_options(words, o, why), 2) << reason;
    EXPECT_EQ(why, reason);
  }
}

}  // namespace
}  // namespace quorvex::kernel
