// SORT: puts a field observation file in the order the triangulation reads it (type, animal,
// date, time), holding up to 1000 records in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/units.hpp"

namespace quorvex::sorting {

constexpr int32_t SORT_CAPACITY = 1000;   // records the store holds
constexpr std::size_t RECORD_WIDTH = 80;  // columns of a stored record

// The record store: records of exactly 80 columns, in file order until sorted.
using RecordStore = std::vector<std::string>;

// The 14-character sort key of a record: columns 1-4 (type, animal), 28-29 (year), 22-23
// (month), 25-26 (day) and 13-16 (time), in this order. Keys compare as text by character code,
// so only right-justified numbers sort in numeric order.
std::string sort_key(std::string_view record);
// True when the key of record a comes before the key of record b.
bool key_before(std::string_view a, std::string_view b);

// Entries of the range stack for N records: the whole part of 4 * log2(N); 0 for N below 2.
int32_t range_stack_size(int32_t N);

// Splits records FIRST..LAST (numbered from 1) of the store: two records are put in order; a
// longer range is partitioned around the key of its middle record, which ends at SPLIT with no
// greater key before it and no smaller key after it.
void QSPART(RecordStore& records, int32_t FIRST, int32_t LAST, int32_t& SPLIT);

// Quickersort of records 1..N by key, in place. The stack holds (first, last) pairs of ranges
// still to sort; the smaller side of each split is continued and the larger pushed, so
// 2 * log2(N) entries always suffice. Returns 1 when sorted, 0 when a push would overflow the
// stack (the records stay in the order reached).
int QSORT(RecordStore& records, int32_t N, std::span<int16_t> stack);

// Reads the records of `input_unit` (up to 1000), sorts them and writes them to `output_unit`,
// with the counts and outcome on the console unit `out`. Returns true when it wrote the output
// unit (a write that failed stops the writing and stays with the unit for its close to report);
// false when it refused a 1001st record or met a read error, leaving the output unwritten.
bool SRTRD(io::Units& units, int32_t out, int32_t input_unit, int32_t output_unit);

}  // namespace quorvex::sorting
