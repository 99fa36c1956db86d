// The graphics picture as a sixel image, for terminals that show true pixels: the screen scaled
// to `width` x `height` pixels (a pixel is lit when any screen pixel under it is), colour 1 white
// on black, both colours painted so that the image hides whatever stood beneath it.
#pragma once

#include <string>

#include "screen/screen.hpp"

namespace quorvex::screen {

// The whole image from its device control string to its string terminator.
std::string sixel_image(const Screen& screen, int width, int height);

}  // namespace quorvex::screen
