/*
 * Sets UTF-8 strings into RGBA images through SDL_ttf. The constructor starts the library and
 * picks the first font file found; render then opens one font per pixel size on demand and copies
 * the finished surface into an Image. Without a usable font the result is an empty image.
 */
#include "desktop/TextRaster.h"

#include "platform/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace bullride::desktop {

TextRaster::TextRaster(Log& log) : log_(log) {
    if (TTF_Init() != 0) {
        log_.warning(std::string("no text: the font library does not start (") + TTF_GetError() +
                     ")");
        return;
    }
    // Kept apart from ready_: the library has to be shut down even when no font file turns up.
    initialised_ = true;
    std::error_code ec;
    for (const char* p : {kBoldFontPath, kRegularFontPath})
        if (std::filesystem::exists(p, ec)) {
            path_ = p;
            break;
        }
    if (path_.empty()) {
        log_.warning(std::string("no text: the DejaVu font is missing (") + kBoldFontPath + ")");
        return;
    }
    ready_ = true;
}

TextRaster::~TextRaster() {
    // Fonts close before TTF_Quit, since they belong to the running library; sizes that failed to
    // open are stored as null.
    for (auto& [size, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
    if (initialised_)
        TTF_Quit();
}

TTF_Font* TextRaster::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f && !warned_) {
        warned_ = true;
        log_.warning("cannot open the font " + path_ + ": " + TTF_GetError());
    }
    // A null is remembered too, so a size that cannot be opened is not tried again.
    fonts_[pixelSize] = f;
    return f;
}

Image TextRaster::render(const std::string& text, int pixelSize, TextAlign align) {
    if (!ready_ || text.empty())
        return {};
    pixelSize = std::clamp(pixelSize, 4, 512);
    TTF_Font* f = font(pixelSize);
    if (!f)
        return {};
    // The font object is shared by all texts of its size, so the alignment left by the previous
    // one must be replaced.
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
        // Row by row, because the surface's pitch may be longer than width times four bytes.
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

} // namespace bullride::desktop
