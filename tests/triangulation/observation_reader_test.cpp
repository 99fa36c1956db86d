/*
 * Runs small observation files through GETOBS and checks which records it selects, what values it
 * derives and what it prints when it stops. Each test sets the selection, writes its records to
 * unit 8 and calls selected(), which asks for one observation at a time until a flag ends the run.
 * Flags and reader state pass from call to call within a run, while the file position belongs to
 * the unit and outlasts it. A second pass over the same file therefore needs a rewind first.
 */
#include "triangulation/observation_reader.hpp"

#include <gtest/gtest.h>

#include "io/edit.hpp"
#include "observation_files.hpp"
#include "records/observation.hpp"

namespace quorvex::triangulation {
namespace {

using testing::ObservationFile;
using testing::Record;
using testing::text;

class Getobs : public ObservationFile {
 protected:
  // Every record the reader selects, until the selection ends.
  std::vector<SelectedObservation> selected(int32_t IDEBUG = 0) {
    std::vector<SelectedObservation> found;
    SelectionFlags flags;
    ReaderState state;
    // The selection is taken up here, so a test must change it before calling selected().
    const ObservationRun run{.obs_unit = OBS, .format = format, .selection = selection};
    // The bound ends the loop even if neither flag is ever raised.
    for (int guard = 0; guard < 100; ++guard) {
      SelectedObservation result;
      GETOBS({.units = units, .IDEBUG = IDEBUG}, run, 'L', result, flags, state);
      // The call that raises a flag brings no observation, so its result is dropped.
      if (flags.end_of_selection || flags.input_error) break;
      found.push_back(result);
    }
    // Kept so that a test can tell an ordinary end of selection from an input error.
    last_flags = flags;
    return found;
  }
  // Packs both values into one number: animal 3 at 1000 gives 31000. Times stay below 10000, so
  // the two parts cannot run into each other.
  std::vector<int> animals_and_times(const std::vector<SelectedObservation>& found) {
    std::vector<int> list;
    for (const auto& o : found) list.push_back(o.ANIMAL * 10000 + int(o.TIME));
    return list;
  }

  std::string format = records::observation_format();
  Selection selection;
  SelectionFlags last_flags;
};

// Year first makes dates compare in calendar order as plain numbers. A typed 051288 arrives as
// 51288 without its leading zero and still becomes 880512, while 0 stays 0.
TEST(DateLimit, TypedMonthDayYearBecomesYearMonthDay) {
  EXPECT_EQ(date_limit(123199), 991231);
  EXPECT_EQ(date_limit(0), 0);
  EXPECT_EQ(date_limit(51288), 880512);
  EXPECT_EQ(date_limit(10189), 890101);
}

// Blank and digits sort below A and are passed over, but B sorts above it and ends the run, so the
// last A is not reached. The count of 5 includes the skipped records.
TEST_F(Getobs, DefaultTypeListSkipsBlankAndDigitAndStopsAtB) {
  records({{.type = ' ', .time = 1000},
           {.type = '1', .time = 1005},
           {.type = 'a', .time = 1010},
           {.type = 'A', .time = 1015},
           {.type = 'B', .time = 1020},
           {.type = 'A', .time = 1025}});
  auto found = selected();
  ASSERT_EQ(found.size(), 2u);  // the lower-case a counts as A
  EXPECT_EQ(found[0].TYPE, 'A');
  EXPECT_EQ(found[0].TIME, 1010);
  EXPECT_TRUE(last_flags.end_of_selection);
  EXPECT_NE(
      screen.text().find("(GETOBS) -- 'ANIMAL TYPE TOO LARGE' ENCOUNTERED AT    5 OBSERVATIONS."),
      std::string::npos);
}

// The list is followed in its own order: while B is awaited, A counts as too small, although it is
// listed too. C then ends the run at record 3.
TEST_F(Getobs, TypeListOutOfOrderSkipsTheSmallerType) {
  selection.types = {'B', 'A', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  records({{.type = 'A', .time = 1000}, {.type = 'B', .time = 1005}, {.type = 'C', .time = 1010}});
  auto found = selected();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].TYPE, 'B');
  EXPECT_NE(screen.text().find("ENCOUNTERED AT    3 OBSERVATIONS."), std::string::npos);
}

// Unlike types, animals may stand in any order, and an unlisted one such as 5 is skipped without
// ending the run.
TEST_F(Getobs, AnimalListInAnyOrderAndUnsetEntriesSelectAnimalZero) {
  selection.animals = {7, 3, 0, 0, 0, 0, 0, 0, 0, 0};
  records({{.animal = 0, .time = 900},
           {.animal = 3, .time = 1000},
           {.animal = 5, .time = 1100},
           {.animal = 7, .time = 1200}});
  EXPECT_EQ(animals_and_times(selected()), (std::vector<int>{900, 31000, 71200}));

  selection.animal_count = 0;
  // The first pass left the unit at the end of the file; without the rewind the result would be
  // empty whatever the count.
  units.rewind(OBS);
  EXPECT_TRUE(selected().empty());
}

// Limits are typed month first and become 880512 and 880514, both included. Day 15 is record 4 and
// stops the reading, so day 16 is not read.
TEST_F(Getobs, DatesBeforeTheBeginAreSkippedAndAfterTheEndStopTheSelection) {
  selection.dates = {51288, 51488};
  records({{.time = 800, .day = 11},
           {.time = 900, .day = 12},
           {.time = 1000, .day = 14},
           {.time = 1100, .day = 15},
           {.time = 1200, .day = 16}});
  EXPECT_EQ(animals_and_times(selected()), (std::vector<int>{10900, 11000}));
  EXPECT_TRUE(last_flags.end_of_selection);
  EXPECT_NE(
      screen.text().find("(GETOBS) -- 'DATE TOO LATE' AT RECORD NUM    4       880515  880514"),
      std::string::npos);
}

TEST_F(Getobs, BothTimeWindowsMustHoldTheTimeLimitsIncluded) {
  // The windows are 600 to 1800 and 1200 to 2400, leaving 1200 to 1800 in common. A late time is
  // only skipped, unlike a late date, so all 6 records are counted.
  selection.times = {600, 1800, 1200, 2400};
  records({{.time = 700},
           {.time = 1159},
           {.time = 1200},
           {.time = 1800},
           {.time = 1801},
           {.time = 2300}});
  EXPECT_EQ(animals_and_times(selected()), (std::vector<int>{11200, 11800}));
  EXPECT_NE(screen.text().find("END OF FILE ENCOUNTERED AFTER    6 OBSERVATIONS."),
            std::string::npos);
}

TEST_F(Getobs, RecordsWithoutStationXAreNeverUsed) {
  records({{.time = 1000, .x = 0}, {.time = 1100}});
  auto found = selected();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].TIME, 1100);
}

// The offset moves the station 100 along bearing 90, from X 1000 to 1100. The distance places the
// animal 50 along bearing 180, from Y 2000 to 1950, and sets the kind to L by itself.
TEST_F(Getobs, ReceiverOffsetMovesTheStationAndADistanceMakesADirectLocation) {
  records({{.bearing = 45, .x = 1000, .y = 2000, .offset_bearing = 90, .offset_distance = 100},
           {.bearing = 180, .x = 1000, .y = 2000, .distance = 50},
           {.bearing = 10, .x = 1000, .y = 2000, .kind = 'l'}});
  auto found = selected();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_FLOAT_EQ(found[0].X, 1100);
  EXPECT_NEAR(found[0].Y, 2000, 1e-3);
  EXPECT_EQ(found[0].KIND, ' ');
  EXPECT_NEAR(found[1].X, 1000, 1e-3);
  EXPECT_FLOAT_EQ(found[1].Y, 1950);
  EXPECT_EQ(found[1].KIND, 'L');
  EXPECT_EQ(found[2].KIND, 'L');  // upper-cased, at the station itself
  EXPECT_FLOAT_EQ(found[2].X, 1000);
}

// The minutes count from a running day number, so subtracting them works across the new year: 2350
// on day 366 and 0010 on day 367 are 20 minutes apart. The third record is day 60 of 89, hence 366
// + 59 + 1.
TEST_F(Getobs, DateValuesAndMinuteCountRiseAcrossTheNewYear) {
  records({{.time = 2350, .month = 12, .day = 31, .year = 88},
           {.time = 10, .month = 1, .day = 1, .year = 89},
           {.time = 1435, .month = 3, .day = 1, .year = 89}});
  auto found = selected();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].DATE, 881231);
  EXPECT_FLOAT_EQ(found[0].JULIAN, 88.366f);
  EXPECT_EQ(found[0].minutes, 366 * 1440 + 23 * 60 + 50);
  EXPECT_EQ(found[1].minutes, 367 * 1440 + 10);  // day 1 of 89 follows day 366 of 88
  EXPECT_FLOAT_EQ(found[1].JULIAN, 89.001f);
  EXPECT_EQ(found[2].minutes, (366 + 59 + 1) * 1440 + 14 * 60 + 35);
  EXPECT_EQ(found[2].DATE, 890301);
}

// The third argument is the day already reached. Lengths of earlier years are added until the
// result is no longer below it: day 1 of 89 after day 366 gains the 366 days of 88.
TEST(ContinuousDay, CarriesBackwardJumpsByWholeYears) {
  EXPECT_EQ(continuous_day(1, 89, 366), 367);
  EXPECT_EQ(continuous_day(1, 89, 0), 1);
  // One year gives 375, still below 700, so a second is added to reach 741.
  EXPECT_EQ(continuous_day(10, 90, 700), 10 + 365 + 366);  // 89 and 88 put back
  // A file that jumps back a long way is carried on quickly and exactly.
  EXPECT_EQ(continuous_day(1, 89, 1 + 4 * 1461), 1 + 4 * 1461);
}

// The observation before the bad record is still returned, and the good one after it is not.
TEST_F(Getobs, RecordThatCannotBeDecodedEndsTheSelectionWithItsText) {
  Record bad{.time = 1100};
  std::string letters = text(bad);
  letters[14] = 'X';  // inside TIME
  lines({text(Record{.time = 1000}), letters, text(Record{.time = 1200})});
  auto found = selected();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(last_flags.input_error);
  EXPECT_NE(screen.text().find("(GETOBS) -- THE INPUT OBSERVATION    2 IS IN ERROR: \n" +
                               io::fit(letters, 80)),
            std::string::npos);
}

TEST_F(Getobs, MonthOutsideTheYearIsAnInputError) {
  for (int month : {0, 13}) {
    records({{.time = 1000, .month = month}});
    // Without clearing, the message from month 0 would satisfy the check for month 13.
    screen.clear();
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(last_flags.input_error) << month;
    EXPECT_NE(screen.text().find("THE INPUT OBSERVATION    1 IS IN ERROR"), std::string::npos);
  }
}

// Each selected() brings a new ReaderState, so the second pass reports 1 observation, not 2.
TEST_F(Getobs, FirstCallStartsTheCountAfresh) {
  records({{.time = 1000}});
  selected();
  units.rewind(OBS);
  screen.clear();
  selected();
  EXPECT_NE(screen.text().find("END OF FILE ENCOUNTERED AFTER    1 OBSERVATIONS."),
            std::string::npos);
}

TEST_F(Getobs, DebuggingLinesNameEachDecision) {
  selection.times = {0, 2400, 1000, 2400};
  // The first four records each fail one check, in the order of the lines expected below: no X,
  // blank type, unlisted animal, and 900 before the second window opens at 1000. The fifth passes
  // them all.
  records({{.time = 1000, .x = 0}, {.type = ' '}, {.animal = 2}, {.time = 900}, {.time = 1100}});
  selected(io::SCREEN);
  // The screen does not show the carriage-control blank of each record.
  for (const char* line :
       {"GETOBS -- REJECTED X=0  RECORD NUM= 1", "GETOBS -- NO TYPE MATCH AT RECORD NUM: 2 A",
        "GETOBS - NO MATCH AT num, animal, II, num(II) 3 2 10 0",
        "GETOBS -- WRONG TIME SLOT AT RECORD NUM: 4 900.000", "GETOBS -- SELECTED RECORD: 5"}) {
    EXPECT_NE(screen.text().find(line), std::string::npos) << line << "\n" << screen.text();
  }
  screen.clear();
  units.rewind(OBS);
  selected(99);  // a unit above 98 receives no detailed lines
  EXPECT_EQ(screen.text().find("GETOBS --"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::triangulation
