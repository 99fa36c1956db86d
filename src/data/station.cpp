/*
 * Passes the two units to not_built_yet under the name STATION MATCHING, ignoring the rest.
 */
#include "data/station.hpp"

#include "shell/command/screen.hpp"

namespace quorvex::data {

void STXCTL(shell::Context& context, int32_t, int32_t in, int32_t out, int32_t, int32_t, int32_t,
            float*, int32_t) {
  shell::not_built_yet(context, in, out, "STATION MATCHING");
}

}  // namespace quorvex::data
