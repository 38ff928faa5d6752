#include "desktop/PictureArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace bullride::desktop {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which a plain char may hold, hence the detour
    // through unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Fills a rectangle given in fractions of the picture (y down), optionally with round corners.
void fill(Image& img, float x0, float y0, float x1, float y1, Rgba c, float corner = 0.0f) {
    const float n = static_cast<float>(img.width);
    const int px0 = static_cast<int>(std::floor(x0 * n)), px1 = static_cast<int>(std::ceil(x1 * n));
    const int py0 = static_cast<int>(std::floor(y0 * n)), py1 = static_cast<int>(std::ceil(y1 * n));
    const float r = corner * n;
    for (int y = std::max(py0, 0); y < std::min(py1, img.height); ++y) {
        for (int x = std::max(px0, 0); x < std::min(px1, img.width); ++x) {
            if (r > 0.0f) {
                const float cx = std::clamp(static_cast<float>(x) + 0.5f, x0 * n + r, x1 * n - r);
                const float cy = std::clamp(static_cast<float>(y) + 0.5f, y0 * n + r, y1 * n - r);
                const float dx = static_cast<float>(x) + 0.5f - cx,
                            dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy > r * r)
                    continue;
            }
            img.set(x, y, c);
        }
    }
}
} // namespace

Art artFor(std::string_view pictureName) {
    const std::string name = lower(pictureName);
    if (name.find("unlock") != std::string::npos)
        return Art::OpenPadlock;
    if (name.find("lock") != std::string::npos)
        return Art::Padlock;
    return Art::None;
}

Image drawArt(Art art, int size) {
    size = std::clamp(size, 8, 1024);
    Image img(size, size);
    if (art == Art::None)
        return img;
    const Rgba steel{196, 200, 210, 255};
    const Rgba steelDark{120, 124, 134, 255};
    const Rgba brass{240, 190, 60, 255};
    const Rgba brassDark{170, 120, 30, 255};
    const Rgba hole{40, 28, 12, 255};
    // The shackle: an arch of two posts and a bar, hollow inside. Open: the right post is
    // lifted out of the body and the whole shackle raised.
    const bool open = art == Art::OpenPadlock;
    const float lift = open ? 0.12f : 0.0f;
    fill(img, 0.26f, 0.10f - lift, 0.74f, 0.22f - lift, steel, 0.06f);
    fill(img, 0.26f, 0.14f - lift, 0.37f, 0.50f, steel);
    if (!open)
        fill(img, 0.63f, 0.14f, 0.74f, 0.50f, steel);
    else
        fill(img, 0.63f, 0.14f - lift, 0.74f, 0.30f - lift, steel);
    fill(img, 0.31f, 0.16f - lift, 0.33f, 0.48f - lift, steelDark);
    // The body, with a darker lower band and the key hole.
    fill(img, 0.16f, 0.44f, 0.84f, 0.90f, brassDark, 0.07f);
    fill(img, 0.18f, 0.45f, 0.82f, 0.86f, brass, 0.06f);
    fill(img, 0.44f, 0.56f, 0.56f, 0.68f, hole, 0.06f);
    fill(img, 0.475f, 0.64f, 0.525f, 0.78f, hole);
    return img;
}

} // namespace bullride::desktop
