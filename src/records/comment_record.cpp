#include "records/comment_record.hpp"

#include "io/edit.hpp"

namespace quorvex::records {

std::string comment_record(std::string_view text) {
  return io::fit(text, 79) + ".";
}

}  // namespace quorvex::records
