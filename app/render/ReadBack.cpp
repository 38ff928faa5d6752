/*
 * Copies the bound framebuffer into an image, turning the rows over and forcing alpha to 255.
 */
#include "render/ReadBack.h"

#include "render/GlFunctions.h"

#include <cstring>

namespace bullride::render {

Image readBackOpaque(int width, int height) {
    Image upsideDown(width, height);
    // Rows come without padding, so each is exactly width * 4 bytes, as the copy counts on.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.pixels.data());
    // OpenGL reads bottom row first.
    Image image(width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With height 3, row 0 is taken from row 2 as read.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &upsideDown.pixels[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

} // namespace bullride::render
