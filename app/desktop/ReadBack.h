#pragma once

#include "desktop/Image.h"

namespace bullride::desktop {

// The bound framebuffer's pixels, top row first and opaque whatever the buffer kept in alpha.
Image readBackOpaque(int width, int height);

} // namespace bullride::desktop
