/*
 * Makes, fills and frees GL objects for pictures, streamed triangle batches, a unit square and an
 * off-screen target. A name of 0 means "not made yet": the first upload or ensure generates names,
 * and the deleting code skips zeros. Data flows one way, from CPU vectors or pictures into GL
 * storage, and Batch draws only index ranges recorded by its last upload. Deletion checks that GL
 * is loaded, while the other calls expect it to be loaded with a context current.
 */
#include "render/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bullride::render {

void deleteVertexObjects(GLuint vao, std::initializer_list<GLuint> buffers) {
    if (!gl::loaded())
        return;
    for (GLuint b : buffers)
        if (b)
            gl::DeleteBuffers(1, &b);
    if (vao)
        gl::DeleteVertexArrays(1, &vao);
}

Texture::~Texture() {
    release();
}

// Frees this object's own texture before taking the other's name, then zeroes the name left behind
// so that one texture is never deleted twice. The move constructor runs this too, on members still
// at their defaults, so release finds id 0 and deletes nothing.
Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        release();
        id_ = other.id_;
        width_ = other.width_;
        height_ = other.height_;
        image_ = std::move(other.image_);
        serial_ = other.serial_;
        other.id_ = 0;
        other.serial_ = 0;
    }
    return *this;
}

// The name is zeroed even when GL is not loaded, which makes a second call harmless. Size, picture
// and serial are left as they were.
void Texture::release() {
    if (id_ && gl::loaded())
        gl::DeleteTextures(1, &id_);
    id_ = 0;
}

void Texture::upload(const Image& image) {
    // An empty picture changes nothing: the earlier texture, its size and its serial stay.
    if (image.empty())
        return;
    // The name is kept from one upload to the next, so an unchanged id() does not mean unchanged
    // contents; serial() tells them apart.
    if (!id_)
        gl::GenTextures(1, &id_);
    width_ = image.width;
    height_ = image.height;
    image_ = image;
    // One counter for all textures. It is raised before use, so the first upload gets 1 and 0
    // stays free for a texture with nothing uploaded.
    static std::uint64_t uploads = 0;
    serial_ = ++uploads;
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up in the order they come: v = 0 is the picture's top row.
    defineRgbaTexture(id_, image.width, image.height, image.pixels.data(), GL_LINEAR);
}

// Defines level 0 only and leaves the texture bound on the active unit.
void defineRgbaTexture(GLuint id, int width, int height, const void* pixels, GLint filter) {
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // GL's default minifying filter expects mipmaps. With a single level the texture would count
    // as incomplete, so the filter must be set here.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Batch::~Batch() {
    deleteVertexObjects(vao_, {ebo_, vbo_});
}

void Batch::upload() {
    // The attribute layout is stored in the vertex array, so it is set up once. The order matters:
    // the element buffer binding belongs to the bound vertex array, and each attribute pointer
    // remembers the array buffer bound at that moment. A vertex is ten floats, so with 4-byte
    // floats the stride is 40 and the offsets are 0, 12 and 24.
    if (!vao_) {
        gl::GenVertexArrays(1, &vao_);
        gl::GenBuffers(1, &vbo_);
        gl::GenBuffers(1, &ebo_);
        gl::BindVertexArray(vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        constexpr GLsizei stride = sizeof(BatchVertex);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(BatchVertex, normal)));
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(BatchVertex, colour)));
    }
    // Binding the vertex array brings back the element buffer but not the array buffer, which has
    // to be bound by hand for the writes below.
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each time, so the GPU never waits on the frame that used the last one.
    const std::size_t vb = vertices.size() * sizeof(BatchVertex);
    // The store grows to the largest size seen and never shrinks, with a floor of 4096 bytes. For
    // example, 200 vertices take 8000 bytes, and a later batch of 50, needing 2000, still asks for
    // 8000.
    vboBytes_ = std::max({vboBytes_, vb, std::size_t{4096}});
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    if (vb)
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), vertices.data());
    const std::size_t ib = indices.size() * sizeof(std::uint32_t);
    eboBytes_ = std::max({eboBytes_, ib, std::size_t{4096}});
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(eboBytes_), nullptr,
                   GL_STREAM_DRAW);
    if (ib)
        gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), indices.data());
    // Draws are checked against this count, so indices added to the vector afterwards cannot be
    // drawn until the next upload.
    uploaded_ = indices.size();
    gl::BindVertexArray(0);
}

// A range reaching past the uploaded indices is dropped whole, not cut short: with 36 uploaded,
// draw(30, 12) draws nothing because 42 is more than 36.
void Batch::draw(std::size_t firstIndex, std::size_t count) const {
    if (!vao_ || count == 0 || firstIndex + count > uploaded_)
        return;
    gl::BindVertexArray(vao_);
    // With an element buffer bound, the last argument is a byte offset into it, so firstIndex 6
    // becomes 24.
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

UnitQuad::~UnitQuad() {
    deleteVertexObjects(vao_, {vbo_});
}

void UnitQuad::upload() {
    if (vao_)
        return;
    // Both triangles run counter-clockwise with y pointing up.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::BindVertexArray(0);
}

void UnitQuad::bind() const {
    gl::BindVertexArray(vao_);
}

void UnitQuad::draw() const {
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
}

OffscreenTarget::~OffscreenTarget() {
    release();
}

void OffscreenTarget::release() {
    if (gl::loaded()) {
        if (depth_)
            gl::DeleteRenderbuffers(1, &depth_);
        if (colour_)
            gl::DeleteRenderbuffers(1, &colour_);
        if (fbo_)
            gl::DeleteFramebuffers(1, &fbo_);
    }
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

// Storage is fixed to one size, so a new size rebuilds everything. A rebuild leaves framebuffer 0
// bound while the early return leaves the binding alone, so call bind() before drawing in either
// case.
bool OffscreenTarget::ensure(int width, int height) {
    if (width == width_ && height == height_ && fbo_)
        return true;
    release();
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::GenRenderbuffers(1, &colour_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, colour_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depth_);
    const bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        // Frees the half-built objects and zeroes the names, so the next call tries again from the
        // start.
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenTarget::bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

} // namespace bullride::render
