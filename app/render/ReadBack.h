#pragma once

#include "render/Image.h"

namespace bullride::render {

// The bound framebuffer's pixels, top row first and opaque whatever the buffer kept in alpha.
Image readBackOpaque(int width, int height);

} // namespace bullride::render
