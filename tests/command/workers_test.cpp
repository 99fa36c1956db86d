#include "command/workers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

namespace quorvex::command {
namespace {

// One object for many pieces of work of every size: each part runs exactly once, whatever the
// number of helpers asked for, and no more threads are started than were ever asked for.
TEST(Workers, RunsEveryPartOnceInEveryPieceOfWork) {
  Workers workers;
  int32_t most_helpers = 0;
  for (int32_t round = 0; round < 40; ++round) {
    for (int32_t parts : {0, 1, 2, 7, 64, 300}) {
      const int32_t helpers = (round * 7 + parts) % 16 - 1;  // -1 (none) to 14
      most_helpers = std::max(most_helpers, helpers);
      std::vector<std::atomic<int32_t>> runs(static_cast<std::size_t>(parts));
      workers.run(parts, helpers, [&](int32_t part) { ++runs[std::size_t(part)]; });
      for (int32_t part = 0; part < parts; ++part) {
        ASSERT_EQ(runs[std::size_t(part)].load(), 1)
            << "part " << part << " of " << parts << ", " << helpers << " helpers";
      }
    }
  }
  EXPECT_LE(workers.threads(), most_helpers);
}

// The object may go while its threads are still starting one another, or wait between pieces
// of work: it stops and joins them all.
TEST(Workers, StopsThreadsThatStartOrWait) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int32_t> done{0};
    {
      Workers workers;
      workers.run(100, 14, [&](int32_t) { ++done; });
    }
    EXPECT_EQ(done.load(), 100);
  }
}

}  // namespace
}  // namespace quorvex::command
