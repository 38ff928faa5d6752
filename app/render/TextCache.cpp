/*
 * Turns strings into textures once and hands the same texture out again while it stays in use. get
 * caches whole texts and stamps each with the current frame, which endFrame advances before
 * dropping stale ones. stripFor instead builds one strip of characters per pixel size, and
 * endFrame leaves the strips alone.
 */
#include "render/TextCache.h"

namespace bullride::render {

const Texture* TextCache::get(const std::string& text, int pixelSize, TextAlign align) {
    if (text.empty())
        return nullptr;
    std::string key = std::to_string(pixelSize);
    key += static_cast<char>('0' + static_cast<int>(align));
    key += text;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        const Image img = raster_.render(text, pixelSize, align);
        // An empty result is cached as well, so a text that cannot be rendered is not tried again
        // on each call.
        e.empty = img.empty();
        if (!e.empty)
            e.texture.upload(img);
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    // Map elements keep their address when others are added, so the pointer holds until endFrame
    // erases the entry.
    return it->second.empty ? nullptr : &it->second.texture;
}

const TextCache::Strip* TextCache::stripFor(const std::string& text, int pixelSize) {
    if (text.empty() || text.find_first_not_of(kStripCharacters) != std::string::npos)
        return nullptr;
    auto it = strips_.find(pixelSize);
    if (it == strips_.end()) {
        Strip strip;
        strip.characters = kStripCharacters;
        std::vector<Image> glyphs;
        int total = 0;
        for (char c : strip.characters) {
            glyphs.push_back(raster_.render(std::string(1, c), pixelSize, TextAlign::Left));
            // Nothing has been stored yet, so the next call starts the strip again.
            if (glyphs.back().empty())
                return nullptr;
            strip.left.push_back(total);
            strip.width.push_back(glyphs.back().width);
            // Widths of 10 and 8 place the first two characters at 0 and 12 and bring the total to
            // 22.
            total +=
                glyphs.back().width + 2; // a clear pixel between, so filtering keeps them apart
            strip.height = std::max(strip.height, glyphs.back().height);
        }
        Image atlas(total, strip.height);
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            for (int y = 0; y < glyphs[i].height; ++y)
                for (int x = 0; x < glyphs[i].width; ++x)
                    atlas.set(strip.left[i] + x, y, glyphs[i].at(x, y));
        strip.texture.upload(atlas);
        it = strips_.emplace(pixelSize, std::move(strip)).first;
    }
    return &it->second;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last used in frame 10 is kept at frame 100 and erased at 101.
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = entries_.erase(it);
        else
            ++it;
    }
}

} // namespace bullride::render
