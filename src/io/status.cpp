// status_message: the text that explains a status of the record runtime.
#include "io/status.hpp"

#include <cstring>

namespace quorvex::io {

// The order of the tests carries the meaning: 0 and the negative statuses are settled first, then
// the codes of our own, and what is left is taken for an errno.
std::string status_message(int status) {
  if (status == 0) return "no error";
  if (status < 0) return "end of file";
  if (status == BAD_VALUE) return "value is not a number";
  if (status == NOT_CONNECTED) return "unit is not connected";
  if (status == WRITTEN_BY_ANOTHER_OUTPUT) return "another output of this run writes that file";
  if (status == REPLACED_SINCE_NAMED) return "the file was replaced since it was named";
  if (status == DEVICE_STALLED) {
    return "the device took nothing for " + std::to_string(DEVICE_WAIT_SECONDS) + " seconds";
  }
  // A new code of our own needs its test above this line, or strerror would be asked about a
  // number it does not know.
  return std::strerror(status);
}

}  // namespace quorvex::io
