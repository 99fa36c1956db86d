// The version of QUORVEX and of its companion programs. It is set once, as the project's
// VERSION in CMakeLists.txt, and every program's --version prints it.
#pragma once

#include <string_view>

namespace quorvex::io {

inline constexpr std::string_view VERSION = QUORVEX_VERSION;

}  // namespace quorvex::io
