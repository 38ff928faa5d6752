#pragma once

#include "render/GlFunctions.h"
#include "render/Image.h"
#include "render/Meshes.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace bullride::render {

// Frees a vertex array and its buffers, those that were made; nothing once the GL is gone.
void deleteVertexObjects(GLuint vao, std::initializer_list<GLuint> buffers);

// Binds `id` and gives it a width x height RGBA picture (`pixels` null: left undefined, to be
// drawn into), clamped at its edges, sampled with `filter` both ways.
void defineRgbaTexture(GLuint id, int width, int height, const void* pixels, GLint filter);

// A texture made from a picture (top row first), linear filtering, clamped edges.
class Texture {
public:
    Texture() = default;
    explicit Texture(const Image& image) { upload(image); }
    ~Texture();
    Texture(Texture&& other) noexcept { *this = std::move(other); }
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void upload(const Image& image);
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // What was uploaded last, kept on the CPU (so it can be copied into an atlas), and a number
    // no other upload of the run shares.
    const Image& image() const { return image_; }
    std::uint64_t serial() const { return serial_; }

private:
    void release();
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    Image image_;
    std::uint64_t serial_ = 0;
};

// Triangles already placed in the world, many shapes in one buffer so that a whole pass is
// one draw: per vertex a position (attribute 0), a normal (1) and a colour (2).
struct BatchVertex {
    float position[3];
    float normal[3];
    float colour[4];
};

class Batch {
public:
    Batch() = default;
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
    // Hands the vertices and indices to the GPU (the buffers are reused frame after frame).
    void upload();
    // Triangles [firstIndex, firstIndex + count) of what was uploaded.
    void draw(std::size_t firstIndex, std::size_t count) const;
    std::size_t uploadedIndices() const { return uploaded_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t vboBytes_ = 0, eboBytes_ = 0, uploaded_ = 0;
};

// The unit square (0,0)-(1,1) as two triangles, attribute 0; shaders place it.
class UnitQuad {
public:
    UnitQuad() = default;
    ~UnitQuad();
    UnitQuad(const UnitQuad&) = delete;
    UnitQuad& operator=(const UnitQuad&) = delete;

    void upload();
    void bind() const;
    // Draws with the quad bound.
    void draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0;
};

// An off-screen picture of a given size that can be read back: colour, depth and stencil.
class OffscreenTarget {
public:
    ~OffscreenTarget();
    // Ready for a picture of that size (kept when the size is unchanged).
    bool ensure(int width, int height);
    void bind() const;
    GLuint framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Lets the picture go; `ensure` makes it again.
    void release();

private:
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace bullride::render
