#pragma once

#include "render/GlResources.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace bullride::render {

// The UI's pictures (texts, drawings, character strips) copied side by side into one big
// texture, so that rectangles of different pictures still go to the GPU in one draw: a
// software rasteriser pays more for each draw than for the rectangles in it. Each picture
// keeps a one-pixel border of its own edge, so filtering at its rim reads what a clamped
// texture of its own would. When the atlas is full it is emptied at the end of the frame and
// filled again with what the next frames use.
class UiAtlas {
public:
    static constexpr int kSize = 2048;

    // Where a texture's picture sits, in texture coordinates of the atlas: the picture's
    // top-left corner (u0, v0) and bottom-right corner (u1, v1).
    struct Place {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    // Copies the texture's picture in on first use. None when it cannot: too big, the atlas
    // full for this frame, or no GL texture for it.
    std::optional<Place> place(const Texture& texture);
    GLuint id() const { return texture_; }
    // Once a frame, after drawing: a full atlas starts again empty.
    void endFrame();

    ~UiAtlas();

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    bool reserve(int width, int height, int& x, int& y);

    GLuint texture_ = 0;
    bool full_ = false;
    std::unordered_map<std::uint64_t, Place> placed_;
    std::vector<Shelf> shelves_;
    int top_ = 0; // the first row above every shelf
};

} // namespace bullride::render
