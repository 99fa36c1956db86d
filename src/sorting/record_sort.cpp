#include "sorting/record_sort.hpp"

#include <cmath>
#include <utility>

#include "io/edit.hpp"

namespace quorvex::sorting {

namespace {

// The key columns (first column, width), in the order they are compared.
constexpr std::pair<std::size_t, std::size_t> KEY_FIELDS[] = {
    {1, 4}, {28, 2}, {22, 2}, {25, 2}, {13, 4}};

// A record column, blank beyond the end of a short record.
unsigned char column(std::string_view record, std::size_t number) {
  return number <= record.size() ? static_cast<unsigned char>(record[number - 1]) : ' ';
}

}  // namespace

std::string sort_key(std::string_view record) {
  std::string key;
  for (auto [first, width] : KEY_FIELDS) {
    for (std::size_t c = first; c < first + width; ++c) key.push_back(char(column(record, c)));
  }
  return key;
}

bool key_before(std::string_view a, std::string_view b) {
  for (auto [first, width] : KEY_FIELDS) {
    for (std::size_t c = first; c < first + width; ++c) {
      unsigned char x = column(a, c), y = column(b, c);
      if (x != y) return x < y;
    }
  }
  return false;
}

int32_t range_stack_size(int32_t N) {
  if (N < 2) return 0;
  return int32_t(std::floor(4.0 * std::log2(double(N))));
}

void QSPART(RecordStore& records, int32_t FIRST, int32_t LAST, int32_t& SPLIT) {
  auto at = [&](int32_t number) -> std::string& { return records[std::size_t(number - 1)]; };
  if (LAST - FIRST == 1) {
    if (key_before(at(LAST), at(FIRST))) std::swap(at(FIRST), at(LAST));
    SPLIT = FIRST;
    return;
  }
  // The middle record's key is the pivot; it waits in the first place while the others are
  // partitioned, and then goes to the place between the two sides.
  std::swap(at(FIRST), at((FIRST + LAST) / 2));
  const std::string pivot = at(FIRST);
  int32_t i = FIRST + 1, j = LAST;
  for (;;) {
    // Both scans stop at keys equal to the pivot, so runs of equal keys split evenly.
    while (i <= j && key_before(at(i), pivot)) ++i;
    while (key_before(pivot, at(j))) --j;
    if (i >= j) break;
    std::swap(at(i), at(j));
    ++i;
    --j;
  }
  std::swap(at(FIRST), at(j));
  SPLIT = j;
}

int QSORT(RecordStore& records, int32_t N, std::span<int16_t> stack) {
  std::size_t used = 0;
  int32_t first = 1, last = N;
  for (;;) {
    if (last - first >= 1) {
      int32_t split = 0;
      QSPART(records, first, last, split);
      int32_t low_first = first, low_last = split - 1;
      int32_t high_first = split + 1, high_last = last;
      if (low_last - low_first > high_last - high_first) {
        std::swap(low_first, high_first);
        std::swap(low_last, high_last);
      }
      // (low_first, low_last) is now the smaller side: continue with it, keep the larger.
      if (high_last - high_first >= 1) {
        if (low_last - low_first >= 1) {
          if (used + 2 > stack.size()) return 0;
          stack[used++] = int16_t(high_first);
          stack[used++] = int16_t(high_last);
        } else {
          low_first = high_first;
          low_last = high_last;
        }
      }
      first = low_first;
      last = low_last;
      continue;
    }
    if (used == 0) return 1;
    last = stack[--used];
    first = stack[--used];
  }
}

bool SRTRD(io::Units& units, int32_t out, int32_t input_unit, int32_t output_unit) {
  RecordStore store;
  store.reserve(SORT_CAPACITY);
  std::string line;
  for (;;) {
    int status = units.read(input_unit, line);
    if (status < 0) break;
    if (status > 0) {
      units.write(out, " (SRTRD) -- READ ERROR ON RECORD " +
                           std::to_string(int32_t(store.size()) + 1) + " OF " +
                           units.path(input_unit) + ".  CODE=" + std::to_string(status));
      units.write(out, " NOTHING WAS SORTED; THE OUTPUT FILE IS NOT WRITTEN.");
      return false;
    }
    if (store.size() == std::size_t(SORT_CAPACITY)) {
      units.write(out, " Too many records in the input file. Maximum allowed is 1000");
      return false;
    }
    store.push_back(io::fit(line, RECORD_WIDTH));
  }
  const auto N = int32_t(store.size());
  units.write(out, " number of records = " + std::to_string(N));

  std::vector<int16_t> stack(std::size_t(range_stack_size(N)));
  if (QSORT(store, N, stack) == 1) {
    units.write(out, " quickersort successful");
  } else {
    units.write(out, " quickersort failed; check data file");
  }
  // A write that fails stops the writing; the output unit keeps the failure for its close, which
  // reports it.
  for (int32_t i = 0; i < N; ++i) {
    if (units.write(output_unit, store[std::size_t(i)]) != 0) break;
  }
  return true;
}

}  // namespace quorvex::sorting
