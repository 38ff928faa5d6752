#pragma once

#include "desktop/GlResources.h"
#include "desktop/TextRaster.h"

#include <string>
#include <unordered_map>

namespace bullride::desktop {

// Text textures by string, pixel size and alignment. Texts that change every frame (the ride
// timer) would pile up, so entries unused for a while are let go.
class TextCache {
public:
    explicit TextCache(Log& log) : raster_(log) {}

    // Null for an empty text or without a font.
    const Texture* get(const std::string& text, int pixelSize, TextAlign align);
    // Call once a frame.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

    static constexpr long kKeepFrames = 90;

private:
    struct Entry {
        Texture texture;
        long lastUsed = 0;
        bool empty = false;
    };
    TextRaster raster_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
};

} // namespace bullride::desktop
