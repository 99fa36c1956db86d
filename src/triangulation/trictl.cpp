/*
 * Passes the context and both console units on with the name TRIANGULATION; the other arguments
 * stay unused.
 */
#include "triangulation/trictl.hpp"

#include "shell/command/screen.hpp"

namespace quorvex::triangulation {

void TRICTL(shell::Context& context, int32_t, int32_t in, int32_t out, int32_t, std::string&,
            int32_t, float*, int32_t, TriangulationMenu&) {
  shell::not_built_yet(context, in, out, "TRIANGULATION");
}

}  // namespace quorvex::triangulation
