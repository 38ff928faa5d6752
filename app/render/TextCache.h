#pragma once

#include "render/GlResources.h"
#include "render/TextRaster.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace bullride::render {

// Text textures by string, pixel size and alignment. Texts that change every frame (the ride
// timer) would pile up, so entries unused for a while are let go.
class TextCache {
public:
    explicit TextCache(Log& log) : raster_(log) {}

    // Null for an empty text or without a font.
    const Texture* get(const std::string& text, int pixelSize, TextAlign align);
    // Call once a frame.
    void endFrame();

    // Texts of digits and a few signs (clocks, counters, shares) that change from frame to
    // frame are set from one strip of those characters made once per size, not made anew.
    struct Strip {
        Texture texture;
        std::string characters;
        std::vector<int> left, width; // each character's place on the strip, in pixels
        int height = 0;
    };
    // The strip of that size when every character of `text` is on it; null otherwise.
    const Strip* stripFor(const std::string& text, int pixelSize);
    static constexpr const char* kStripCharacters = "0123456789.,:/-+% s";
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
    std::unordered_map<int, Strip> strips_;
    long frame_ = 0;
};

} // namespace bullride::render
