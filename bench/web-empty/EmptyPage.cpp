// The yardstick of the web version's start-up: an emscripten page with a WebGL2 context that
// only clears its canvas, and notes when its first frame was drawn.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {
bool noted = false;

void frame() {
    glClearColor(0.17f, 0.1f, 0.06f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!noted) {
        noted = true;
        EM_ASM({ Module['firstFrameAt'] = performance.now(); });
    }
}
} // namespace

int main() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.alpha = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attrs);
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
