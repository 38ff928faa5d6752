/*
 * Clears the window's framebuffer to one colour and, on request, returns its pixels.
 */
#include "render/LoadingPicture.h"

#include "render/GlFunctions.h"
#include "render/ReadBack.h"

namespace bullride::render {

std::optional<Image> drawLoadingPicture(glm::ivec2 size, bool readBack) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, size.x, size.y);
    gl::ClearColor(0.98f, 0.58f, 0.36f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    std::optional<Image> picture;
    // A size without area gives no picture, even when one was asked for.
    if (readBack && size.x > 0 && size.y > 0)
        picture = readBackOpaque(size.x, size.y);
    return picture;
}

} // namespace bullride::render
