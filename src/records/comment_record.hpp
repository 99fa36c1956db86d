// Record helpers shared by the writers of location and result files.
#pragma once

#include <string>
#include <string_view>

namespace quorvex::records {

// A comment record: the text cut or blank-padded to 79 columns and "." in column 80.
std::string comment_record(std::string_view text);

}  // namespace quorvex::records
