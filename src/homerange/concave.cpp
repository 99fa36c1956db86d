#include "homerange/concave.hpp"

#include "io/units.hpp"

namespace quorvex::homerange {

void CONCAV(shell::Context& context, int32_t, int32_t, int32_t out, int32_t, int16_t*, float*,
            int32_t, float*, int32_t, float) {
  context.units.write(out, " THE MINIMUM CONCAVE POLYGONS ESTIMATOR IS NOT BUILT YET.");
}

}  // namespace quorvex::homerange
