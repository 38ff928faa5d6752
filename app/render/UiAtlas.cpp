/*
 * Packs the UI's pictures into one square texture, shelf by shelf, and remembers each one's place
 * under its texture's serial. When reserve() finds no room, place() sets full_: from then on new
 * pictures are turned away, while those already placed are still found. Places hold only until
 * endFrame() empties a full atlas, so rectangles that use them have to be drawn before that call.
 */
#include "render/UiAtlas.h"

#include "render/GlResources.h"

#include <algorithm>

namespace bullride::render {

UiAtlas::~UiAtlas() {
    if (texture_ && gl::loaded())
        gl::DeleteTextures(1, &texture_);
}

bool UiAtlas::reserve(int width, int height, int& x, int& y) {
    // The lowest shelf it fits on wastes the least; a new shelf is cut a little taller, so
    // texts of nearly one size share it.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= height && kSize - s.used >= width && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // Rounded up to a multiple of 8: a height of 21 gives (21 + 7) / 8 * 8 = 24, so a text 24
        // high fits the same shelf later.
        const int shelfHeight = std::min(kSize, (height + 7) / 8 * 8);
        if (top_ + shelfHeight > kSize)
            return false;
        shelves_.push_back({top_, shelfHeight, 0});
        top_ += shelfHeight;
        best = &shelves_.back();
    }
    x = best->used;
    y = best->y;
    best->used += width;
    return true;
}

std::optional<UiAtlas::Place> UiAtlas::place(const Texture& texture) {
    if (auto it = placed_.find(texture.serial()); it != placed_.end())
        return it->second;
    const Image& image = texture.image();
    if (full_ || image.empty() || texture.serial() == 0)
        return std::nullopt;
    const int w = image.width + 2, h = image.height + 2;
    // With its border a picture may be 2048 wide and 512 high at most. This refusal leaves full_
    // alone, so smaller pictures still get in.
    if (w > kSize || h > kSize / 4)
        return std::nullopt;
    if (!texture_) {
        gl::GenTextures(1, &texture_);
        defineRgbaTexture(texture_, kSize, kSize, nullptr, GL_LINEAR);
    }
    int x = 0, y = 0;
    if (!reserve(w, h, x, y)) {
        full_ = true;
        return std::nullopt;
    }
    // The picture with its edge repeated once all round.
    Image framed(w, h);
    for (int fy = 0; fy < h; ++fy)
        for (int fx = 0; fx < w; ++fx)
            framed.set(fx, fy,
                       image.at(std::clamp(fx - 1, 0, image.width - 1),
                                std::clamp(fy - 1, 0, image.height - 1)));
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                      framed.pixels.data());
    constexpr float k = 1.0f / static_cast<float>(kSize);
    // The border stays outside the place: a picture 100 wide, reserved at x = 0, gets u0 = 1 /
    // 2048 and u1 = 101 / 2048.
    const Place p{static_cast<float>(x + 1) * k, static_cast<float>(y + 1) * k,
                  static_cast<float>(x + 1 + image.width) * k,
                  static_cast<float>(y + 1 + image.height) * k};
    placed_.emplace(texture.serial(), p);
    return p;
}

void UiAtlas::endFrame() {
    if (!full_)
        return;
    // The texture is kept and written over; only the records of what lies where are dropped.
    full_ = false;
    placed_.clear();
    shelves_.clear();
    top_ = 0;
}

} // namespace bullride::render
