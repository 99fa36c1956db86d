/*
 * Passes the two units to not_built_yet under the name SORT.
 */
#include "data/sort.hpp"

#include "shell/command/screen.hpp"

namespace quorvex::data {

void SRTCTL(shell::Context& context, int32_t, int32_t in, int32_t out, int32_t, int32_t) {
  shell::not_built_yet(context, in, out, "SORT");
}

}  // namespace quorvex::data
