#pragma once

#include "desktop/GlFunctions.h"
#include "desktop/Image.h"
#include "desktop/Meshes.h"

namespace bullride::desktop {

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

private:
    void release();
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
};

// A mesh in GPU buffers: attribute 0 position, attribute 1 normal (or the disc's alpha).
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& mesh);
    void upload(const DiscData& disc);
    void draw() const;
    bool ready() const { return vao_ != 0; }

private:
    void release();
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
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

} // namespace bullride::desktop
