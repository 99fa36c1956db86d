// status_message: the text that explains a status of the record runtime.
#include "io/status.hpp"

#include <cstring>

namespace quorvex::io {

std::string status_message(int status) {
  if (status == 0) return "no error";
  if (status < 0) return "end of file";
  if (status == BAD_VALUE) return "value is not a number";
  if (status == NOT_CONNECTED) return "unit is not connected";
  return std::strerror(status);
}

}  // namespace quorvex::io
