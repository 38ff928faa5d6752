/*
 * Turns text into RGBA images with SDL_ttf. The constructor starts the library and picks a font
 * file; render then opens that file once for each pixel size, sets the text and copies the result
 * into an Image. Failures are logged and end in an empty image, so callers need no error path of
 * their own.
 */
#include "render/TextRaster.h"

#include "base/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

namespace bullride::render {

struct TextRaster::Fonts {
    explicit Fonts(Log& l) : log(l) {}
    TTF_Font* font(int pixelSize);

    Log& log;
    bool ready = false;
    // Kept apart from `ready`: the library can be running while no font file was found, and it
    // must still be shut down.
    bool initialised = false;
    std::string path;
    std::map<int, TTF_Font*> fonts;
    bool warned = false;
};

TextRaster::TextRaster(Log& log) : fonts_(std::make_unique<Fonts>(log)) {
    Fonts& f = *fonts_;
    if (TTF_Init() != 0) {
        f.log.warning(std::string("no text: the font library does not start (") + TTF_GetError() +
                      ")");
        return;
    }
    f.initialised = true;
    std::error_code ec;
    // Bold is preferred, the regular face is the fallback. The error_code overload reports a
    // failed lookup as false instead of throwing.
    for (const char* p : {kBoldFontPath, kRegularFontPath})
        if (std::filesystem::exists(p, ec)) {
            f.path = p;
            break;
        }
    if (f.path.empty()) {
        f.log.warning(std::string("no text: the DejaVu font is missing (") + kBoldFontPath + ")");
        return;
    }
    f.ready = true;
}

TextRaster::~TextRaster() {
    // Fonts have to be closed before TTF_Quit. Sizes that failed to open are stored as null and
    // skipped.
    for (auto& [size, font] : fonts_->fonts)
        if (font)
            TTF_CloseFont(font);
    if (fonts_->initialised)
        TTF_Quit();
}

bool TextRaster::ready() const {
    return fonts_->ready;
}

TTF_Font* TextRaster::Fonts::font(int pixelSize) {
    auto it = fonts.find(pixelSize);
    if (it != fonts.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && !warned) {
        warned = true;
        log.warning("cannot open the font " + path + ": " + TTF_GetError());
    }
    // A failure is stored too, so a size that can't be opened is not tried again on each call.
    fonts[pixelSize] = f;
    return f;
}

Image TextRaster::render(const std::string& text, int pixelSize, TextAlign align) {
    if (!fonts_->ready || text.empty())
        return {};
    pixelSize = std::clamp(pixelSize, 4, 512);
    TTF_Font* f = fonts_->font(pixelSize);
    if (!f)
        return {};
    // The alignment is a setting of the font, which texts of the same size share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: lines break only where the text says so.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s)
        return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba)
        return {};
    Image img(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba) == 0) {
        // Copied row by row because a surface's pitch may be larger than width * 4, while the
        // Image is addressed without gaps between rows.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(
                &img.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) +
                    static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return img;
}

} // namespace bullride::render
