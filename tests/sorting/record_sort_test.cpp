/*
 * Checks the record sort from the key up: how a key is cut from a record, how two keys compare,
 * how large the range stack is, then the sort and its partition step. The sort tests build their
 * records from plain integers through numbered(), so only the animal field differs. The expected
 * order comes from std::stable_sort using the same key_before, so it is the pair tests, not the
 * sort tests, that would show a wrong comparison.
 */
#include "sorting/record_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "io/edit.hpp"
#include "keyed_records.hpp"

namespace quorvex::sorting {
namespace {

using testing::record;

TEST(SortKey, TakesTypeAnimalYearMonthDayTimeInThatOrder) {
  // The time fills columns 12 to 16 but only its last four enter the key: "A 12", "88", " 5", "12"
  // and "1435" join to 14 characters.
  EXPECT_EQ(sort_key(record("A 12", " 1435", "  5", "12", "88")), "A 1288 5121435");
  EXPECT_EQ(sort_key("B"), "B" + std::string(13, ' '));  // a short record reads as blanks
}

// Each pair is in key order: the first sorts before the second, or (tie) neither does.
TEST(SortKey, ComparesTheKeyAsText) {
  struct Case {
    const char* why;
    std::string first, second;
    bool tie = false;
  };
  // Where one field must outrank another, the later fields pull the other way: December 88 comes
  // before January 89 although 12 is greater than 1. The tie's tail falls in column 30, just past
  // the year.
  const Case cases[] = {
      {"right-justified 7 before 12", record("A  7", " 1000", "  5", "12", "88"),
       record("A 12", " 0100", "  1", " 1", "80")},
      {"left-justified 7 after 12", record("A 12", " 1000", "  5", "12", "88"),
       record("A7  ", " 0100", "  1", " 1", "80")},
      {"lower-case type after every capital", record("Z 99", " 1000", "  5", "12", "88"),
       record("a  1", " 1000", "  5", "12", "88")},
      {"930 before 1000", record("A  7", "  930", "  5", "12", "88"),
       record("A  7", " 1000", "  5", "12", "88")},
      {"year before month", record("A  7", " 1000", " 12", "31", "88"),
       record("A  7", " 0100", "  1", " 1", "89")},
      {"month before day", record("A  7", " 1000", "  4", "30", "88"),
       record("A  7", " 0100", "  5", " 1", "88")},
      {"columns outside the key do not count", record("A  7", " 1000", "  5", "12", "88", "Z"),
       record("A  7", " 1000", "  5", "12", "88", "A"), true},
  };
  for (const Case& c : cases) {
    // A tie must answer false both ways; std::stable_sort needs such a strict order.
    EXPECT_EQ(key_before(c.first, c.second), !c.tie) << c.why;
    EXPECT_FALSE(key_before(c.second, c.first)) << c.why;
  }
}

TEST(RangeStack, HoldsFourTimesLog2OfTheRecords) {
  // The result is cut to a whole number: 4 * log2(1000) is 39.86, giving 39.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 0},   {2, 4},
                                               {3, 6}, {16, 16}, {1000, 39}};
  for (auto [N, entries] : cases) EXPECT_EQ(range_stack_size(N), entries) << N;
}

// Records whose keys are the given numbers, printed in the animal field.
RecordStore numbered(const std::vector<int>& keys) {
  RecordStore store;
  for (int k : keys)
    store.push_back(record("A" + io::format_integer(k, 3), " 1000", "  5", "12", "88"));
  return store;
}

// Sorts with the least stack that halving allows, 2 * log2(N) entries, which holds only when
// the smaller side of every split is the one continued.
void expect_sorted_with_a_halving_stack(RecordStore store, const std::string& shape) {
  const auto N = int32_t(store.size());
  RecordStore expected = store;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) { return key_before(a, b); });
  // 1000 records get 2 * 9 = 18 entries here, against 39 from range_stack_size. Below two records
  // log2 is not called, as log2(0) is minus infinity.
  std::vector<int16_t> stack(N < 2 ? 0 : 2 * std::size_t(std::floor(std::log2(double(N)))));
  ASSERT_EQ(QSORT(store, N, stack), 1) << shape << " N=" << N;
  // Keys in order, and the same records (nothing lost or doubled).
  for (int32_t i = 0; i < N; ++i) EXPECT_EQ(sort_key(store[i]), sort_key(expected[i])) << shape;
  // Whole-text order puts both lists in one arrangement, so they match only if each record occurs
  // equally often in both.
  std::sort(store.begin(), store.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store, expected) << shape;
}

TEST(Quickersort, SortsEveryShapeOfInputWithinTheStack) {
  std::mt19937 random(1989);
  for (int N : {0, 1, 2, 3, 4, 5, 7, 8, 31, 64, 257, 1000}) {
    std::vector<int> ascending(N), descending(N), equal(N, 5), few(N), organ(N), shuffled(N);
    // For N = 5 the organ pipe is 0 1 2 1 0 and descending is 5 4 3 2 1.
    for (int i = 0; i < N; ++i) {
      ascending[i] = i;
      descending[i] = N - i;
      few[i] = int(random() % 3);
      organ[i] = std::min(i, N - 1 - i);
      shuffled[i] = i;
    }
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    expect_sorted_with_a_halving_stack(numbered(ascending), "ascending");
    expect_sorted_with_a_halving_stack(numbered(descending), "descending");
    expect_sorted_with_a_halving_stack(numbered(equal), "all equal");
    expect_sorted_with_a_halving_stack(numbered(few), "three keys");
    expect_sorted_with_a_halving_stack(numbered(organ), "organ pipe");
    expect_sorted_with_a_halving_stack(numbered(shuffled), "shuffled");
  }
}

TEST(Quickersort, StackOverflowFailsAndKeepsEveryRecord) {
  RecordStore store = numbered({7, 6, 5, 4, 3, 2, 1});
  RecordStore before = store;
  std::vector<int16_t> stack;  // no room for any range
  // A failed sort may leave records moved, so both lists are ordered before they are compared.
  EXPECT_EQ(QSORT(store, 7, stack), 0);
  std::sort(store.begin(), store.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(store, before);
}

TEST(Quickersort, PartitionPutsThePivotBetweenItsSides) {
  RecordStore store = numbered({9, 3, 7, 5, 1, 8, 5, 2});
  int32_t split = 0;
  // Bounds and split count from 1. The fourth key, 5, is the pivot; a second 5 in the list lets
  // the split be 4 or 5, so the sides may hold equal keys.
  QSPART(store, 1, 8, split);
  const std::string pivot = sort_key(numbered({5})[0]);  // the key of record (1 + 8) / 2
  EXPECT_EQ(sort_key(store[split - 1]), pivot);
  for (int32_t i = 1; i < split; ++i) EXPECT_LE(sort_key(store[i - 1]), pivot);
  for (int32_t i = split + 1; i <= 8; ++i) EXPECT_GE(sort_key(store[i - 1]), pivot);
}

}  // namespace
}  // namespace quorvex::sorting
