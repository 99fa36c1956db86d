// Writing a full location file's records (2001 rows of the point table) and reading the
// observation record's fixed fields, the two heaviest uses of the edit descriptors.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "io/edit.hpp"

namespace {

using quorvex::io::FormatItem;

// The nine widths add up to 80 columns (10+12+12+6+8+7+9+9+7). A record needs nine items in this
// order, so a change here must be matched in both item lists below.
constexpr const char* LOCATION_FORMAT = "(F10.3,F12.3,F12.3,F6.0,F8.0,F7.1,F9.3,F9.0,F7.0)";

// Row i occupies the eight floats from i * 8, and its values depend on i alone, so both writing
// benchmarks format identical data on every run.
std::vector<float> point_table() {
  std::vector<float> rows(2001 * 8);
  for (std::size_t i = 0; i < 2001; ++i) {
    float* row = &rows[i * 8];
    row[0] = 500.0f + float(i) * 0.37f;
    row[1] = 1000.0f - float(i) * 0.21f;
    row[2] = float(800 + i % 1400);
    // Cycles through 880512 to 880530, whole numbers small enough for a float to hold exactly.
    row[3] = float(880512 + i % 19);
    row[4] = float(i % 180) + 0.25f;
    row[5] = 88.001f + float(i % 365) / 1000.0f;
    row[6] = float(i % 999);
    row[7] = 65.0f;
  }
  return rows;
}

// The format parsed once, the items handed over in a vector.
void BM_LocationRecords2001(benchmark::State& state) {
  const auto edits = quorvex::io::parse_format(LOCATION_FORMAT);
  const std::vector<float> rows = point_table();
  std::vector<FormatItem> items(9);
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < 2001; ++i) {
      const float* row = &rows[i * 8];
      // The row number goes in as the third item, turning eight stored columns into the nine the
      // format takes.
      items = {double(row[0]), double(row[1]), double(i),      double(row[2]), double(row[3]),
               double(row[4]), double(row[5]), double(row[6]), double(row[7])};
      total += quorvex::io::format_record(edits, items).size();
    }
    // Using the summed lengths keeps the formatting from being optimized away.
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_LocationRecords2001)->Unit(benchmark::kMicrosecond);

// The location file writer's way: the format text with each record.
void BM_LocationRecords2001FormatText(benchmark::State& state) {
  const std::vector<float> rows = point_table();
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < 2001; ++i) {
      const float* row = &rows[i * 8];
      total += quorvex::io::format_record(
                   LOCATION_FORMAT,
                   {double(row[0]), double(row[1]), double(i), double(row[2]), double(row[3]),
                    double(row[4]), double(row[5]), double(row[6]), double(row[7])})
                   .size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_LocationRecords2001FormatText)->Unit(benchmark::kMicrosecond);

void BM_ObservationFields1000(benchmark::State& state) {
  // T60 jumps to column 60 whatever was read before it, so 2F10.0 takes 100.25 from columns 60-69
  // and -250.00 from 70-79.
  const auto edits = quorvex::io::parse_format(
      "(A1,I3,1X,A6,F5.0,F4.0,I3,2(1X,I2),F4.0,F5.0,1X,A1,3X,F5.0,T60,2F10.0)");
  const std::string line =
      "A 12 ST01    930 45.  5 12 88 90.  2.5 L       15             100.25    -250.00 ";
  std::vector<quorvex::io::FieldValue> values;
  for (auto _ : state) {
    // With 1000 reads per iteration, the microseconds reported equal nanoseconds per record.
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(quorvex::io::read_record(line, edits, values));
  }
}
BENCHMARK(BM_ObservationFields1000)->Unit(benchmark::kMicrosecond);

}  // namespace
