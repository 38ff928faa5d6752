/*
 * Keeps rasterised texts as textures between frames. get renders on a miss and stamps the entry
 * with the current frame; endFrame advances that count and drops stale entries.
 */
#include "desktop/TextCache.h"

namespace bullride::desktop {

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
        // Empty results are kept as well, so a text that can't be rendered isn't tried again every
        // frame.
        e.empty = img.empty();
        if (!e.empty)
            e.texture.upload(img);
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.empty ? nullptr : &it->second.texture;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 goes when the count reaches 101.
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = entries_.erase(it);
        else
            ++it;
    }
}

} // namespace bullride::desktop
