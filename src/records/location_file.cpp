/*
 * Lays out the records of a location file as text and reads its selection records back. A segment
 * is made in one of two ways: location_segment builds it in memory from 64-bit values and splits
 * long lists, while write_location_segment sends rows of the point table straight to a unit. Both
 * take their opening records from location_segment_head and format each point through the
 * LocationValues form of location_record, so a change of layout there reaches both.
 * read_location_selection recognizes a record by the label its text begins with, so "@ " must
 * already be off.
 */
#include "records/location_file.hpp"

#include <algorithm>
#include <cmath>

#include "io/edit.hpp"
#include "records/comment_record.hpp"

namespace quorvex::records {

namespace {

// The labels of records 3 to 10, each blank-padded to 7 columns before its values where it has
// a column of its own.
constexpr std::string_view INPUT = "INPUT", OUTPUT = "OUTPUT", DATE = "DATE", TIME = "TIME",
                           ANGLE = "ANGLE", MINUTES = "MINUTES", ANIMAL = "ANIMAL", TYPE = "TYPE";
// The methods that record 2 names.
constexpr std::string_view METHODS[] = {"CONSECUTIVE", "AVERAGED", "MAXIMUM LIKELIHOOD"};

// "@ LABEL" blank-padded to 9 columns.
std::string label(std::string_view name) {
  // "@ " takes two of the 9 columns and leaves 7 for the name. MINUTES fills them exactly, so only
  // the blanks inside the value's own 7-column field part the two.
  return io::fit("@ " + std::string(name), 9);
}

// The ten animal numbers as (3X,I3) groups.
std::string animal_groups(const LocationRun& run) {
  std::string text;
  // Six columns for each animal, 60 for the ten. Entries of 0 are written too, so the groups keep
  // their columns however many animals were chosen.
  for (int16_t animal : run.animals) text += "   " + io::format_integer(animal, 3);
  return text;
}

// The ten type letters, each after `blanks` blanks.
std::string type_groups(const LocationRun& run, std::size_t blanks) {
  std::string text;
  // With 6 blanks the ten groups take 70 columns, and after "@ TYPE" they end in column 76, short
  // of the mark in column 80. With 5 blanks, as in the segment title, they take 60.
  for (char type : run.types) text += std::string(blanks, ' ') + type;
  return text;
}

}  // namespace

// The column heading goes out as it stands, without comment_record: its two pieces of 34 and 46
// characters already fill the 80 columns.
std::vector<std::string> location_header(const LocationRun& run) {
  std::string times;
  for (float time : run.times) times += io::format_fixed(time, 7, 0);
  return {
      comment_record("@ " + std::string(LOCATIONS_HEADING)),
      comment_record("@ " + run.method),
      comment_record(label(INPUT) + io::fit(run.input_name, 40)),
      comment_record(label(OUTPUT) + io::fit(run.output_name, 40)),
      comment_record(label(DATE) + io::format_integer(run.dates[0], 7) +
                     io::format_integer(run.dates[1], 7)),
      comment_record(label(TIME) + times),
      comment_record(label(ANGLE) + io::format_fixed(run.minimum_angle, 7, 0)),
      comment_record(label(MINUTES) + io::format_integer(run.maximum_minutes, 7)),
      comment_record("@ " + std::string(ANIMAL) + animal_groups(run)),
      comment_record("@ " + std::string(TYPE) + type_groups(run, 6)),
      std::string("@    X          Y          DIST   ") +
          " TIME    DATE  ANGLE   JULIAN  ANIMAL     TYPE",
  };
}

// The selection is cleared before any label is tried, so a false return leaves it at its defaults,
// not at what the caller had in it.
bool read_location_selection(std::string_view text, LocationSelection& selection) {
  using Field = LocationSelection::Field;
  // A text shorter than the label gives a shorter piece, which compares unequal, so no length
  // check is needed.
  auto starts = [text](std::string_view label) { return text.substr(0, label.size()) == label; };
  auto trimmed = [](std::string_view rest) {
    const std::size_t begin = rest.find_first_not_of(' ');
    // An all-blank rest has no first character to start from, and substr would throw if given
    // npos.
    if (begin == std::string_view::npos) return std::string();
    return std::string(rest.substr(begin, rest.find_last_not_of(' ') - begin + 1));
  };
  selection = LocationSelection{};
  // The order matters where one label begins another's text: INPUT before the rest.
  const struct {
    std::string_view label;
    Field field;
  } numbered[] = {{DATE, Field::dates},
                  {TIME, Field::times},
                  {ANGLE, Field::minimum_angle},
                  {MINUTES, Field::maximum_minutes},
                  {ANIMAL, Field::animals}};
  if (starts(INPUT) || starts(OUTPUT)) {
    const bool input = starts(INPUT);
    selection.field = input ? Field::input : Field::output;
    // Only the outer blanks go: "INPUT  MY FILE" gives "MY FILE".
    selection.text = trimmed(text.substr((input ? INPUT : OUTPUT).size()));
    return true;
  }
  for (const auto& n : numbered) {
    if (!starts(n.label)) continue;
    selection.field = n.field;
    // The search for numbers starts just past the label: "MINUTES     90" gives the single number
    // 90.
    selection.numbers = comment_numbers(text, n.label.size());
    return true;
  }
  if (starts(TYPE)) {
    selection.field = Field::types;
    // Letters are joined without their blanks, so "TYPE      A      B" gives "AB" and the columns
    // they stood in are lost.
    for (char c : text.substr(TYPE.size()))
      if (c != ' ') selection.text += c;
    return true;
  }
  // The method has no label of its own; its name is the label, so the text is kept whole, with
  // whatever follows the name.
  for (std::string_view method : METHODS) {
    if (!starts(method)) continue;
    selection.field = Field::method;
    selection.text = std::string(text);
    return true;
  }
  return false;
}

// Both titles begin with a blank because SegmentReader::GETSEG takes a first title that begins
// with "@" for a comment and would read no points after it. The count is a bare number record.
std::vector<std::string> location_segment_head(const LocationRun& run, int32_t NLOC) {
  return {
      comment_record(" LOCATIONS ANIMAL" + animal_groups(run)),
      comment_record(" TYPE" + type_groups(run, 5)),
      io::format_integer(NLOC, 6),
  };
}

// DIST is not in the row but stands third in the record, so the row's values from the third on
// (TIME first) move one place along.
std::string location_record(ConstRow row, double DIST) {
  return location_record(LocationValues{double(row[0]), double(row[1]), DIST, double(row[2]),
                                        double(row[3]), double(row[4]), double(row[5]),
                                        double(row[6]), double(row[7])});
}

// (F10.3,F12.3,F12.3,F6.0,F8.0,F7.1,F9.3,F9.0,F7.0), a field at a time: an import writes a
// million of these, and the descriptors need not be read again for each.
std::string location_record(const LocationValues& v) {
  // The nine widths add up to 80, so no blank is put between fields. X has 10 columns: 999999.999
  // just fits, while 1234567.000 needs 11 and comes out as asterisks.
  std::string record;
  record.reserve(80);
  record += io::format_fixed(v.X, 10, 3);
  record += io::format_fixed(v.Y, 12, 3);
  record += io::format_fixed(v.DIST, 12, 3);
  record += io::format_fixed(v.TIME, 6, 0);
  record += io::format_fixed(v.DATE, 8, 0);
  record += io::format_fixed(v.ANGLE, 7, 1);
  record += io::format_fixed(v.JULIAN, 9, 3);
  record += io::format_fixed(v.ANIMAL, 9, 0);
  record += io::format_fixed(v.TYPE, 7, 0);
  return record;
}

// The list is taken by value, so the DIST filled in here does not reach the caller's own
// locations.
std::vector<std::string> location_segment(const LocationRun& run,
                                          std::vector<LocationValues> locations, int32_t& unfit) {
  unfit = 0;
  // No locations still make one segment, of count 0.
  std::vector<std::string> records;
  if (locations.empty()) records = location_segment_head(run, 0);
  for (std::size_t k = 0; k < locations.size(); ++k) {
    // A new head is due at every 32767th location, and its count is what is left, up to that
    // limit. For 40000 locations the first head says 32767 and the second, at k = 32767, says
    // 7233.
    if (k % std::size_t(SEGMENT_POINTS) == 0) {
      const std::size_t count = std::min(locations.size() - k, std::size_t(SEGMENT_POINTS));
      for (std::string& head : location_segment_head(run, int32_t(count))) {
        records.push_back(std::move(head));
      }
    }
    LocationValues& v = locations[k];
    v.DIST = 0.0;
    // The test is on k, not on the start of a segment, so the first point of a later segment is
    // still measured from the last point of the one before. From (0, 0) to (3, 4) DIST is 5.
    if (k > 0) {
      const double dx = v.X - locations[k - 1].X, dy = v.Y - locations[k - 1].Y;
      v.DIST = std::sqrt(dx * dx + dy * dy);
    }
    records.push_back(location_record(v));
    // The fields are all numbers, so an asterisk can only come from one that did not fit. A record
    // with several such fields counts once.
    if (records.back().find('*') != std::string::npos) ++unfit;
  }
  return records;
}

// Records written before a failure stay written; nothing is taken back.
int write_records(io::Units& units, int32_t unit, const std::vector<std::string>& records) {
  for (const std::string& record : records) {
    if (int status = units.write(unit, record); status != 0) return status;
  }
  return 0;
}

// NLOC must not exceed points.rows(), as PointTable::row checks no bounds. Nothing is split here:
// all NLOC points go under one count, which GETSEG accepts only up to 32767.
int write_location_segment(io::Units& units, int32_t unit, const LocationRun& run,
                           const PointTable& points, int32_t NLOC, int32_t& unfit) {
  unfit = 0;
  if (int status = write_records(units, unit, location_segment_head(run, NLOC)); status != 0) {
    return status;
  }
  for (int32_t k = 1; k <= NLOC; ++k) {
    ConstRow row = points.row(k);
    double DIST = 0.0;
    if (k > 1) {
      ConstRow before = points.row(k - 1);
      // The coordinates are widened before the subtraction, so neither the difference nor its
      // square is rounded to a REAL.
      const double dx = double(row[0]) - double(before[0]);
      const double dy = double(row[1]) - double(before[1]);
      DIST = std::sqrt(dx * dx + dy * dy);
    }
    const std::string record = location_record(row, DIST);
    if (record.find('*') != std::string::npos) ++unfit;
    // The record is counted in unfit before it is written, so after a failed write unfit covers
    // the records up to and including that one.
    if (int status = units.write(unit, record); status != 0) return status;
  }
  return 0;
}

}  // namespace quorvex::records
