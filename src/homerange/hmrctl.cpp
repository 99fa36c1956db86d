/*
 * Passes context, in and out to not_built_yet under the label HOME RANGE, leaving its remaining
 * parameters unnamed and unread.
 */
#include "homerange/hmrctl.hpp"

#include "shell/command/screen.hpp"

namespace quorvex::homerange {

void HMRCTL(shell::Context& context, int32_t, int32_t in, int32_t out, int32_t, int32_t, int16_t*,
            float*, int32_t, float*, int32_t, HomeRangeMenu&, data::SegmentReader&) {
  shell::not_built_yet(context, in, out, "HOME RANGE");
}

}  // namespace quorvex::homerange
