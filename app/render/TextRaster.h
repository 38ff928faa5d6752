#pragma once

#include "render/Image.h"
#include "widgets/UIText.h"

#include <memory>
#include <optional>
#include <string>

namespace bullride {
class Log;
}

namespace bullride::render {

// The font every text is set in, from Debian's fonts-dejavu-core.
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Sets texts in white (coverage in alpha); the colour is applied when drawing. Lines break at
// "\n" and line up by the alignment. Without a font nothing is drawn, and that is said once.
// Each shell links the one font library it has: the desktop SDL_ttf, the browser stb_truetype.
class TextRaster {
public:
    explicit TextRaster(Log& log);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool ready() const;
    // Empty for an empty text or without a font.
    Image render(const std::string& text, int pixelSize, TextAlign align);

private:
    struct Fonts; // the shell's font library and the fonts it opened
    std::unique_ptr<Fonts> fonts_;
};

} // namespace bullride::render
