/*
 * Pins the text status_message returns for errno values, for the io codes and for 0.
 */
#include "io/status.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace quorvex::io {
namespace {

TEST(StatusMessage, GivesTheSystemsTextAndOursForOurCodes) {
  // These three rest on the C library's wording, so another platform or locale may differ.
  EXPECT_EQ(status_message(ENOSPC), "No space left on device");
  EXPECT_EQ(status_message(EACCES), "Permission denied");
  EXPECT_EQ(status_message(EFBIG), "File too large");
  EXPECT_EQ(status_message(BAD_VALUE), "value is not a number");
  EXPECT_EQ(status_message(NOT_CONNECTED), "unit is not connected");
  EXPECT_EQ(status_message(END_OF_FILE), "end of file");
  EXPECT_EQ(status_message(0), "no error");
}

}  // namespace
}  // namespace quorvex::io
