// REALs that become whole numbers: truncated toward zero, held at the ends of each width, and
// not a number as 0 (in every menu: the triangulation's, the home range's and the plot's).
#include "io/whole_numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace quorvex::io {
namespace {

TEST(WholeNumbers, FitOnlyWhenTheWholePartLiesInTheRange) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    bool fits16;
    int16_t whole16;
    bool fits32;
    int32_t whole32;
  };
  for (const Case& c : std::vector<Case>{
           {32767.9, true, 32767, true, 32767},
           {32768.0, false, 32767, true, 32768},
           {-32768.9, true, -32768, true, -32768},
           {-32769.0, false, -32768, true, -32769},
           {2147483647.5, false, 32767, true, 2147483647},
           {2147483648.0, false, 32767, false, 2147483647},
           {-2147483648.9, false, -32768, true, -2147483647 - 1},
           {-2147483649.0, false, -32768, false, -2147483647 - 1},
           {1e38, false, 32767, false, 2147483647},
           {-1e38, false, -32768, false, -2147483647 - 1},
           {inf, false, 32767, false, 2147483647},
           {std::nan(""), false, 0, false, 0},
       }) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(fits<int16_t>(c.value), c.fits16);
    EXPECT_EQ(whole<int16_t>(c.value), c.whole16);  // held at the ends of the range
    EXPECT_EQ(fits<int32_t>(c.value), c.fits32);
    EXPECT_EQ(whole<int32_t>(c.value), c.whole32);
  }
}
}  // namespace
}  // namespace quorvex::io
