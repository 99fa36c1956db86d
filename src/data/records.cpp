/*
 * Builds a comment record: text fitted to 79, then a period.
 */
#include "data/records.hpp"

#include "io/edit.hpp"

namespace quorvex::data {

std::string comment_record(std::string_view text) { return io::fit(text, 79) + "."; }

}  // namespace quorvex::data
