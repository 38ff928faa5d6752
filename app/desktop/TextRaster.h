#pragma once

#include "desktop/Image.h"
#include "platform/UIText.h"

#include <map>
#include <optional>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace bullride {
class Log;
}

namespace bullride::desktop {

// The font every text is set in, from Debian's fonts-dejavu-core.
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Sets texts in white with SDL_ttf (coverage in alpha); the colour is applied when drawing.
// Lines break at "\n" and line up by the alignment. Without a font nothing is drawn, and
// that is said once.
class TextRaster {
public:
    explicit TextRaster(Log& log);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool ready() const { return ready_; }
    // Empty for an empty text or without a font.
    Image render(const std::string& text, int pixelSize, TextAlign align);

private:
    TTF_Font* font(int pixelSize);

    Log& log_;
    bool ready_ = false;
    bool initialised_ = false;
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
    bool warned_ = false;
};

} // namespace bullride::desktop
