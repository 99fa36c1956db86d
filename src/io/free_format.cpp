#include "io/free_format.hpp"

#include <string>
#include <vector>

#include "io/edit.hpp"

namespace quorvex::io {

namespace {

// Fills `count` values from the unit's records, reading as many records as the values need;
// the rest of the last record is ignored. `store(i, word)` parses word into value i and returns
// 0 or BAD_VALUE. A "/" ends the read: the values not yet filled keep what they held.
// `plain(record, filled)` first tries a record of plain decimals in one pass (see
// take_plain_decimals); the words of a record it declines go one by one to `store`.
template <typename Store, typename Plain>
int read_values(Units& units, int32_t unit, std::size_t count, Store store, Plain plain) {
  struct Values : FreeWordTaker {
    Values(std::size_t count, Store& store) : count(count), store(store) {}
    bool take(std::string_view word) override {
      if (filled == count) return true;
      if (store(filled, word) != 0) return false;
      ++filled;
      return true;
    }
    std::size_t count, filled = 0;
    Store& store;
  } values(count, store);
  std::string& record = units.free_format_record();
  while (values.filled < count) {
    const int status = units.read(unit, record);
    if (status != 0) return status;
    if (plain(record, values.filled)) continue;
    bool ended = false;
    // A repeat count gives no more values than are still to be filled.
    if (!take_free_words(record, ended, count - values.filled, values)) return BAD_VALUE;
    if (ended) return 0;
  }
  return 0;
}

}  // namespace

int read_free(Units& units, int32_t unit, std::span<float> reals) {
  return read_values(
      units, unit, reals.size(),
      [&](std::size_t i, std::string_view word) {
        double number = 0;
        return parse_free_real(word, reals[i], number);
      },
      [&](std::string_view record, std::size_t& filled) {
        return take_plain_decimals(record, reals, filled);
      });
}

int read_free(Units& units, int32_t unit, std::span<double> numbers) {
  return read_values(
      units, unit, numbers.size(),
      [&](std::size_t i, std::string_view word) {
        float real = 0;
        return parse_free_real(word, real, numbers[i]);
      },
      [&](std::string_view record, std::size_t& filled) {
        return take_plain_decimals(record, numbers, filled);
      });
}

int read_free(Units& units, int32_t unit, int64_t& value) {
  return read_values(
      units, unit, 1,
      [&](std::size_t, std::string_view word) { return parse_free_integer(word, value); },
      [](std::string_view, std::size_t&) { return false; });
}

}  // namespace quorvex::io
