#pragma once

#include "render/GlFunctions.h"

#include <glm/glm.hpp>

#include <cstddef>

namespace bullride::render {

class Batch;
class ShaderProgram;

// The still marks on the floor (pools of lamp light, the shadows of what never moves) drawn
// once into a picture of the frame's size, with a margin all round for a shake, so that a
// frame lights its floor with one look-up per pixel instead of blending every mark over it.
// Each pixel holds what is added to the floor's colour (already darkened by the shadows over
// it) in red, green and blue, and what the floor's colour is multiplied by in alpha.
class FloorLight {
public:
    FloorLight() = default;
    ~FloorLight();
    FloorLight(const FloorLight&) = delete;
    FloorLight& operator=(const FloorLight&) = delete;

    // Draws the uploaded `marks` through `unshaken` for a frame `width` x `height`: the first
    // `poolIndices` brighten, the rest darken. Leaves the framebuffer bound before it bound
    // again. False (and not ready) when the picture cannot be made.
    bool bake(const Batch& marks, std::size_t poolIndices, const ShaderProgram& program,
              const glm::mat4& unshaken, int width, int height, int margin);
    bool ready() const { return ready_; }
    void forget() { ready_ = false; }
    GLuint texture() const { return texture_; }
    int margin() const { return margin_; }

private:
    bool ensure(int width, int height);
    void release();
    GLuint fbo_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0, margin_ = 0;
    bool ready_ = false;
};

} // namespace bullride::render
