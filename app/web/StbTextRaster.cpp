// The browser's font library: stb_truetype over DejaVu Sans Bold, which the page preloads into
// its file system at the desktop's path.
#include "render/TextRaster.h"

#include "base/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace bullride::render {

// stbtt_fontinfo points into the bytes of file rather than copying them, so file must stay
// unchanged for as long as info is used.
struct TextRaster::Fonts {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    bool ready = false;
};

namespace {

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, then each further byte adds six
        // bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, U+00E9.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next >> 6) == 2;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only its first byte is skipped, so the bytes behind it are read
        // afresh: E2 41 42 gives U+FFFD, A, B.
        i += ok ? length : 1;
    }
    return out;
}

std::vector<std::vector<char32_t>> linesOf(const std::vector<char32_t>& text) {
    // Starts with one line, so back() is valid from the first character and the result is never
    // empty; a text ending in a line break gets an empty last line.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t c : text)
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    return lines;
}

} // namespace

TextRaster::TextRaster(Log& log) : fonts_(std::make_unique<Fonts>()) {
    Fonts& f = *fonts_;
    for (const char* path : {kBoldFontPath, kRegularFontPath}) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        f.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!f.file.empty() && stbtt_InitFont(&f.info, f.file.data(), 0)) {
            f.ready = true;
            return;
        }
    }
    log.warning(std::string("no text: the DejaVu font is missing (") + kBoldFontPath + ")");
}

TextRaster::~TextRaster() = default;

bool TextRaster::ready() const {
    return fonts_->ready;
}

Image TextRaster::render(const std::string& text, int pixelSize, TextAlign align) {
    if (!fonts_->ready || text.empty())
        return {};
    const stbtt_fontinfo& font = fonts_->info;
    pixelSize = std::clamp(pixelSize, 4, 512);
    // The em is pixelSize tall, as the desktop's font library sets a size.
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    // Descent is negative in the font, so subtracting it adds its depth. With ascent 1600, descent
    // -448, gap 64 and scale 1/64, the height is 32, the skip 33 and the baseline 25; three lines
    // take 2 * 33 + 32 = 98 rows, with no gap under the last.
    const int lineHeight = static_cast<int>(std::ceil((ascent - descent) * scale));
    const int lineSkip = static_cast<int>(std::ceil((ascent - descent + gap) * scale));
    const int baseline = static_cast<int>(std::ceil(ascent * scale));

    const auto lines = linesOf(codePoints(text));
    std::vector<int> widths;
    int width = 0;
    for (const auto& line : lines) {
        float x = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font, static_cast<int>(line[i]), &advance, &bearing);
            x += advance * scale;
            if (i + 1 < line.size())
                x += scale * stbtt_GetCodepointKernAdvance(&font, static_cast<int>(line[i]),
                                                           static_cast<int>(line[i + 1]));
        }
        widths.push_back(static_cast<int>(std::ceil(x)));
        width = std::max(width, widths.back());
    }
    const int height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
    if (width <= 0 || height <= 0)
        return {};
    Image img(width, height);
    // White everywhere, the coverage in alpha: edges blend with no dark fringe.
    for (std::size_t i = 0; i < img.pixels.size(); i += 4)
        img.pixels[i] = img.pixels[i + 1] = img.pixels[i + 2] = 255;
    std::vector<unsigned char> coverage;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        // The room left beside this line; centring halves it in whole pixels, so 27 spare pixels
        // start the line at 13.
        const int free = width - widths[l];
        float x = align == TextAlign::Left    ? 0.0f
                  : align == TextAlign::Right ? static_cast<float>(free)
                                              : static_cast<float>(free / 2);
        // The baseline row of line l; y0 counts from it and is negative for ink above it.
        const int top = static_cast<int>(l) * lineSkip + baseline;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int cp = static_cast<int>(line[i]);
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font, cp, &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // The pen's fraction goes to the rasteriser and its whole part into ox: x = 12.75 with
            // x0 = 1 gives shift 0.75 and ox 13. The box and bitmap calls must take the same
            // shift, or the ink would not fit the box.
            const float shift = x - std::floor(x);
            stbtt_GetCodepointBitmapBoxSubpixel(&font, cp, scale, scale, shift, 0, &x0, &y0, &x1,
                                                &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                coverage.assign(static_cast<std::size_t>(gw) * gh, 0);
                stbtt_MakeCodepointBitmapSubpixel(&font, coverage.data(), gw, gh, gw, scale, scale,
                                                  shift, 0, cp);
                const int ox = static_cast<int>(std::floor(x)) + x0;
                for (int y = 0; y < gh; ++y)
                    for (int xx = 0; xx < gw; ++xx) {
                        const int px = ox + xx, py = top + y0 + y;
                        // Ink can reach past its advance, for instance left of column 0 at a
                        // line's start; such pixels are dropped, as they have no place in the
                        // buffer.
                        if (!img.inside(px, py))
                            continue;
                        std::uint8_t* p =
                            &img.pixels[(static_cast<std::size_t>(py) * width + px) * 4];
                        // Neighbouring glyph boxes can overlap; keeping the larger coverage stops
                        // an empty corner of the later glyph from erasing the earlier one.
                        p[3] = std::max<std::uint8_t>(
                            p[3], coverage[static_cast<std::size_t>(y) * gw + xx]);
                    }
            }
            // The same advance and kerning as in the measuring loop; changing one alone would let
            // lines outgrow the image or miss their alignment.
            x += advance * scale;
            if (i + 1 < line.size())
                x +=
                    scale * stbtt_GetCodepointKernAdvance(&font, cp, static_cast<int>(line[i + 1]));
        }
    }
    return img;
}

} // namespace bullride::render
