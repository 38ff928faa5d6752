/*
 * Clears the window to one colour and shows it, handing back the pixels on request.
 */
#include "desktop/LoadingPicture.h"

#include "desktop/GlFunctions.h"
#include "desktop/ReadBack.h"
#include "desktop/Window.h"

namespace bullride::desktop {

std::optional<Image> showLoadingPicture(Window& window, bool readBack) {
    const glm::ivec2 size = window.drawableSize();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, size.x, size.y);
    gl::ClearColor(0.98f, 0.58f, 0.36f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    std::optional<Image> picture;
    // Read before the swap, after which the back buffer's contents are undefined. A window without
    // area gives no picture.
    if (readBack && size.x > 0 && size.y > 0)
        picture = readBackOpaque(size.x, size.y);
    window.swap();
    return picture;
}

} // namespace bullride::desktop
