// GPS fixes read from CSV files, with the rows left out counted by reason.
//
// find_columns: the columns of the roles (time, longitude and latitude or x and y, animal, tag,
//   visible, outlier) in a header, by Movebank's names in their three spellings or by the
//   names the user gave; a refusal names the columns that are missing.
// FixTable::read: the rows of one file into fixes; a row that cannot be read is reported with
//   its file and line and counted, as are the rows left out (not visible, a marked outlier,
//   no position).
// FixTable::arrange: the kept animals' fixes sorted by animal and time, exact duplicate times
//   of one animal after the first dropped, every K-th fix kept.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "import/options.hpp"
#include "import/timestamp.hpp"

namespace quorvex::importer {

enum Role { TIME, LON, LAT, X, Y, ANIMAL, TAG, VISIBLE, OUTLIER, ROLES };

struct Columns {
  std::array<int, ROLES> index;  // -1: the file has no such column
  bool projected = false;        // x and y instead of longitude and latitude
  Columns() { index.fill(-1); }
};

// Returns 0, or 1 with the reason in `error`.
int find_columns(const std::vector<std::string>& header, const Options& options, Columns& columns,
                 std::string& error);

struct Fix {
  Instant time;
  double a = 0, b = 0;  // longitude and latitude, or x and y in the source system
  int32_t animal = 0;   // 1, 2, ... in order of first appearance
  int32_t source = 0;   // index of the input file
};

struct Counts {
  int64_t rows = 0;  // data rows read (blank lines not counted)
  int64_t unreadable = 0;
  int64_t invisible = 0;
  int64_t outliers = 0;
  int64_t no_position = 0;
  int64_t not_selected = 0;
  int64_t duplicates = 0;
  int64_t thinned = 0;  // left out by --every
};

struct Animal {
  std::string id;
  std::set<std::string> tags;
};

// The most unreadable rows reported one by one; the rest are counted.
constexpr int64_t ROWS_REPORTED = 50;

class FixTable {
 public:
  // Reads the CSV text of input `source` (named `name`). Reports go to `messages`. Returns 0,
  // or 1 with the reason in `error` for a file that cannot be read at all (empty, binary, a
  // header without the needed columns).
  int read(std::string_view text, int32_t source, const std::string& name, const Options& options,
           std::ostream& messages, std::string& error);
  // Sorts, drops duplicates and thins as the options say. Returns 0, or 1 with the reason in
  // `error` when an animal asked for with --animal is not in the data.
  int arrange(const Options& options, std::string& error);

  std::vector<Fix> fixes;
  std::vector<Animal> animals;  // animal number n is animals[n - 1]
  Counts counts;

 private:
  int32_t animal_number(const std::string& id, const std::string& tag);
  std::map<std::string, int32_t, std::less<>> numbers_;
};

}  // namespace quorvex::importer
