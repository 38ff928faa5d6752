/*
 * Builds small square pictures from signed-distance fields: primitives return a Field, some are
 * cut by others, and paint blends each onto the image, so whatever is painted later lies on top. A
 * picture name goes through artFor to an Art value, and drawArt turns that value into pixels,
 * through padlock or icon. sceneryShapes stands apart: it paints nothing and hands back a list of
 * bands and discs for a backdrop. Drawings measure y downwards, scenery upwards, so coordinates
 * can't be moved from one to the other unchanged.
 */
#include "render/PictureArt.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace bullride::render {

namespace {
// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char can hold for non-ASCII bytes.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Shapes as signed distances in picture fractions (y down): below 0 inside.
using Field = std::function<float(glm::vec2)>;

// Like the other primitives it captures its arguments by value, because the returned field is
// called after this function has ended.
Field disc(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}
// a is the corner with the smaller x and y, b the opposite one; swapped, the half size h would be
// negative. The corner radius should stay within half the shorter side.
Field box(glm::vec2 a, glm::vec2 b, float corner = 0.0f) {
    const glm::vec2 c = (a + b) * 0.5f, h = (b - a) * 0.5f;
    return [=](glm::vec2 p) {
        // The box is shrunk by the radius here and grown back by the final subtraction, which
        // rounds its corners. From {0.16, 0.44} to {0.84, 0.90} with corner 0.07, the half size
        // {0.34, 0.23} shrinks to {0.27, 0.16}.
        const glm::vec2 q = glm::abs(p - c) - (h - corner);
        // The length is the distance for points outside the shrunken box, the min term the
        // negative depth for points inside; at least one of the two is zero.
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               corner;
    };
}
Field segment(glm::vec2 a, glm::vec2 b, float thickness) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        // How far along the segment the nearest point lies, held between its ends, which gives
        // round caps. The 1e-9 floor avoids dividing by zero when both ends coincide; the result
        // is then a dot.
        const float h =
            std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - thickness * 0.5f;
    };
}
// A convex polygon, corners in either turning order.
Field polygon(std::vector<glm::vec2> pts) {
    // Twice the signed area, by the shoelace sum; only its sign is used.
    float area = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The normals below point outwards for one turning order only, so the other is reversed. The
    // Play triangle sums to about -0.367 and is turned round.
    if (area < 0.0f)
        std::reverse(pts.begin(), pts.end());
    // The largest distance past any edge line is negative only where the point is inside them all.
    // That makes the shape an intersection of half-planes, so a concave outline would lose area
    // and has to be split into convex pieces.
    return [pts](glm::vec2 p) {
        float d = -1e9f;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            const glm::vec2 e = glm::normalize(b - a);
            const glm::vec2 n{e.y, -e.x}; // outward for counter-clockwise corners
            d = std::max(d, glm::dot(p - a, n));
        }
        return d;
    };
}
// r is the middle of the band, not its rim: radius 0.30 with thickness 0.12 covers 0.24 to 0.36.
Field ring(glm::vec2 c, float r, float thickness) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; };
}
// Keeps what is inside a and outside b. The lambda holds copies of both fields, so temporaries may
// be passed.
Field without(const Field& a, const Field& b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

// Paints a field in a colour over the picture, smoothing its edge over a pixel.
void paint(Image& img, const Field& f, Rgba c) {
    // Both axes are divided by the width, so fractions span the whole picture only when it is
    // square, as drawArt makes it.
    const float n = static_cast<float>(img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Samples at the pixel's centre, hence the added half.
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) / n,
                              (static_cast<float>(y) + 0.5f) / n};
            // Times n, the distance is in pixels: cover is full half a pixel inside the edge, 0.5
            // on it and zero half a pixel outside. The colour's own alpha then scales it.
            const float cover = std::clamp(0.5f - f(p) * n, 0.0f, 1.0f) * (c.a / 255.0f);
            if (cover <= 0.0f)
                continue;
            const Rgba under = img.at(x, y);
            const float ua = under.a / 255.0f;
            const float oa = cover + ua * (1.0f - cover);
            // Colours are stored without their alpha multiplied in, so each is weighted by alpha
            // and divided by the resulting alpha. White at cover 0.5 over a clear pixel gives 255
            // * 0.5 / 0.5 = 255, so a soft edge doesn't darken.
            auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
                return static_cast<std::uint8_t>(std::lround(
                    (top * cover + bottom * ua * (1.0f - cover)) / std::max(oa, 1e-6f)));
            };
            img.set(x, y,
                    {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b),
                     static_cast<std::uint8_t>(std::lround(oa * 255.0f))});
        }
}

const Rgba kWhite{255, 255, 255, 255};
const Rgba kShade{255, 255, 255, 110}; // a second tone of the tint

void padlock(Image& img, bool open) {
    const Rgba steel{196, 200, 210, 255};
    const Rgba brass{240, 190, 60, 255};
    const Rgba brassDark{170, 120, 30, 255};
    const Rgba hole{40, 28, 12, 255};
    // Only the shackle uses the lift; subtracting it moves up, as y runs down.
    const float lift = open ? 0.12f : 0.0f;
    // The shackle: an arch; open, its right post is lifted out of the body.
    Field arch = without(disc({0.5f, 0.36f - lift}, 0.23f), disc({0.5f, 0.36f - lift}, 0.13f));
    // Cuts the ring at its centre line so that only the upper half remains. The ring spans radii
    // 0.13 to 0.23, putting its feet at x 0.27 to 0.37 and 0.63 to 0.73, exactly where the posts
    // continue.
    Field lowerHalf = box({0.0f, 0.36f - lift}, {1.0f, 1.0f});
    paint(img, without(arch, lowerHalf), steel);
    // The left post reaches y 0.50 in both states, below the body's top at 0.44, so the shackle
    // stays attached. The body has to be painted afterwards to hide the post's end.
    paint(img, box({0.27f, 0.36f - lift}, {0.37f, 0.50f}), steel);
    if (!open)
        paint(img, box({0.63f, 0.36f}, {0.73f, 0.50f}), steel);
    else
        paint(img, box({0.63f, 0.36f - lift}, {0.73f, 0.40f - lift}), steel);
    // The dark body is slightly larger than the brass one painted over it and shows as a rim,
    // thickest at the bottom: 0.04 there against 0.01 at the top.
    paint(img, box({0.16f, 0.44f}, {0.84f, 0.90f}, 0.07f), brassDark);
    paint(img, box({0.18f, 0.45f}, {0.82f, 0.86f}, 0.06f), brass);
    paint(img, disc({0.5f, 0.62f}, 0.06f), hole);
    paint(img, box({0.475f, 0.62f}, {0.525f, 0.78f}), hole);
}

// A five-pointed star.
void star(Image& img) {
    std::vector<glm::vec2> outer, inner;
    for (int i = 0; i < 5; ++i) {
        // Starts at minus a quarter turn, which is straight up with y down; the tips are 72
        // degrees apart and each inner corner follows its tip by 36.
        const float a = -1.5707963f + 6.2831853f * static_cast<float>(i) / 5.0f;
        // The centre sits below 0.5 because a star reaches further up than down: the top tip is at
        // y 0.07, the lowest ones near 0.90.
        outer.push_back({0.5f + 0.46f * std::cos(a), 0.53f + 0.46f * std::sin(a)});
        const float b = a + 3.14159265f / 5.0f;
        inner.push_back({0.5f + 0.19f * std::cos(b), 0.53f + 0.19f * std::sin(b)});
    }
    // Five points, each a triangle from the centre ring out to its tip.
    paint(img, polygon(inner), kWhite);
    // Tip i stands between inner corners i - 1 and i. Adding 4 modulo 5 is that step back without
    // going negative: for tip 0 it picks corner 4.
    for (int i = 0; i < 5; ++i)
        paint(img,
              polygon({inner[static_cast<std::size_t>((i + 4) % 5)],
                       outer[static_cast<std::size_t>(i)], inner[static_cast<std::size_t>(i)]}),
              kWhite);
}

// A loudspeaker, sounding or struck through.
void speaker(Image& img, bool sounding) {
    paint(img, box({0.10f, 0.38f}, {0.30f, 0.62f}, 0.03f), kWhite);
    paint(img, polygon({{0.26f, 0.38f}, {0.52f, 0.14f}, {0.52f, 0.86f}, {0.26f, 0.62f}}), kWhite);
    if (sounding) {
        // Each box removes the ring's left side, leaving an arc that opens away from the speaker.
        paint(img, without(ring({0.50f, 0.50f}, 0.18f, 0.07f), box({0.0f, 0.0f}, {0.56f, 1.0f})),
              kWhite);
        paint(img, without(ring({0.50f, 0.50f}, 0.33f, 0.07f), box({0.0f, 0.0f}, {0.60f, 1.0f})),
              kWhite);
    } else {
        paint(img, segment({0.64f, 0.34f}, {0.90f, 0.66f}, 0.09f), kWhite);
        paint(img, segment({0.90f, 0.34f}, {0.64f, 0.66f}, 0.09f), kWhite);
    }
}

// A phone, shaking or struck through.
void phone(Image& img, bool shaking) {
    // The screen is cut out rather than painted, so it stays clear and shows whatever is behind
    // the picture.
    paint(img,
          without(box({0.34f, 0.14f}, {0.66f, 0.86f}, 0.07f), box({0.40f, 0.22f}, {0.60f, 0.74f})),
          kWhite);
    paint(img, disc({0.50f, 0.80f}, 0.03f), kWhite);
    if (shaking) {
        // Mirrors one zigzag to both sides: it starts at x 0.24 or 0.76 and kinks 0.05 further
        // outwards.
        for (float side : {-1.0f, 1.0f}) {
            const float x = 0.5f + side * 0.26f;
            paint(img, segment({x, 0.30f}, {x + side * 0.05f, 0.40f}, 0.05f), kWhite);
            paint(img, segment({x + side * 0.05f, 0.40f}, {x, 0.50f}, 0.05f), kWhite);
            paint(img, segment({x, 0.50f}, {x + side * 0.05f, 0.60f}, 0.05f), kWhite);
            paint(img, segment({x + side * 0.05f, 0.60f}, {x, 0.70f}, 0.05f), kWhite);
        }
    } else {
        paint(img, segment({0.18f, 0.16f}, {0.82f, 0.84f}, 0.08f), kWhite);
    }
}

// Order matters within a case: details such as eyes and creases must follow the white they lie on.
void icon(Image& img, Art art) {
    switch (art) {
    case Art::Grip:
        // A fist: four knuckles over a palm, the thumb across.
        for (int i = 0; i < 4; ++i)
            paint(img, box({0.22f + 0.145f * i, 0.26f}, {0.35f + 0.145f * i, 0.58f}, 0.06f),
                  kWhite);
        // Overlaps the lower part of the knuckles, from y 0.44 to 0.58, joining them into one
        // hand. Above it they stay apart by 0.015, as each is 0.13 wide at a step of 0.145.
        paint(img, box({0.22f, 0.44f}, {0.80f, 0.82f}, 0.12f), kWhite);
        paint(img, segment({0.30f, 0.62f}, {0.62f, 0.56f}, 0.02f), {0, 0, 0, 90});
        paint(img, box({0.34f, 0.84f}, {0.70f, 0.92f}, 0.03f), kShade);
        break;
    case Art::Bolt:
        // A zigzag: down-left, across, down-left again to a point.
        paint(img, polygon({{0.50f, 0.04f}, {0.74f, 0.04f}, {0.52f, 0.44f}, {0.26f, 0.56f}}),
              kWhite);
        // The whole zigzag is concave and polygon takes convex corners only, so it is assembled
        // from three pieces.
        paint(img, polygon({{0.26f, 0.56f}, {0.52f, 0.44f}, {0.76f, 0.44f}, {0.50f, 0.56f}}),
              kWhite);
        paint(img, polygon({{0.50f, 0.50f}, {0.76f, 0.44f}, {0.34f, 0.96f}}), kWhite);
        break;
    case Art::Pause:
        paint(img, box({0.24f, 0.18f}, {0.42f, 0.82f}, 0.05f), kWhite);
        paint(img, box({0.58f, 0.18f}, {0.76f, 0.82f}, 0.05f), kWhite);
        break;
    case Art::Play:
        paint(img, polygon({{0.30f, 0.16f}, {0.30f, 0.84f}, {0.84f, 0.50f}}), kWhite);
        break;
    case Art::Retry: {
        // The wedge opens a gap at the upper right of the ring, where the arrowhead goes.
        Field arc = without(ring({0.5f, 0.52f}, 0.30f, 0.12f),
                            polygon({{0.5f, 0.52f}, {0.95f, 0.0f}, {0.95f, 0.42f}}));
        paint(img, arc, kWhite);
        paint(img, polygon({{0.66f, 0.10f}, {0.94f, 0.30f}, {0.62f, 0.42f}}), kWhite);
        break;
    }
    case Art::Home:
        paint(img, polygon({{0.5f, 0.10f}, {0.92f, 0.50f}, {0.08f, 0.50f}}), kWhite);
        // The doorway reaches to 0.95, past the wall's foot at 0.90, so it is open at the bottom
        // and its lower rounded corners fall outside the wall.
        paint(img,
              without(box({0.20f, 0.44f}, {0.80f, 0.90f}, 0.03f),
                      box({0.42f, 0.62f}, {0.58f, 0.95f}, 0.02f)),
              kWhite);
        break;
    case Art::Cross:
        paint(img, segment({0.22f, 0.22f}, {0.78f, 0.78f}, 0.16f), kWhite);
        paint(img, segment({0.78f, 0.22f}, {0.22f, 0.78f}, 0.16f), kWhite);
        break;
    case Art::Coin:
        paint(img, disc({0.5f, 0.5f}, 0.44f), {255, 214, 70, 255});
        paint(img, ring({0.5f, 0.5f}, 0.32f, 0.05f), {200, 140, 20, 255});
        paint(img, box({0.44f, 0.30f}, {0.56f, 0.70f}, 0.04f), {200, 140, 20, 255});
        break;
    case Art::Flag:
        paint(img, segment({0.22f, 0.08f}, {0.22f, 0.94f}, 0.07f), kWhite);
        // The cells share their edges and fill x 0.25 to 0.93 and y 0.10 to 0.52. An odd row + col
        // is dark, so the top left cell is white.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                paint(img,
                      box({0.25f + col * 0.17f, 0.10f + row * 0.14f},
                          {0.42f + col * 0.17f, 0.24f + row * 0.14f}),
                      (row + col) % 2 ? Rgba{30, 30, 30, 255} : kWhite);
        break;
    case Art::BullHead:
        // Seen from the front: horns up and out, ears, the face narrowing to a wide muzzle.
        paint(img, segment({0.30f, 0.34f}, {0.10f, 0.14f}, 0.10f), kWhite);
        paint(img, segment({0.70f, 0.34f}, {0.90f, 0.14f}, 0.10f), kWhite);
        paint(img, polygon({{0.16f, 0.40f}, {0.30f, 0.32f}, {0.30f, 0.50f}}), kShade);
        paint(img, polygon({{0.84f, 0.40f}, {0.70f, 0.32f}, {0.70f, 0.50f}}), kShade);
        // Painted after the horns and ears so that it covers their inner ends.
        paint(img, box({0.28f, 0.26f}, {0.72f, 0.72f}, 0.16f), kWhite);
        paint(img, box({0.24f, 0.62f}, {0.76f, 0.90f}, 0.12f), kWhite);
        paint(img, disc({0.38f, 0.76f}, 0.045f), {0, 0, 0, 150});
        paint(img, disc({0.62f, 0.76f}, 0.045f), {0, 0, 0, 150});
        paint(img, disc({0.37f, 0.45f}, 0.05f), {0, 0, 0, 200});
        paint(img, disc({0.63f, 0.45f}, 0.05f), {0, 0, 0, 200});
        break;
    case Art::Star:
        star(img);
        break;
    case Art::Sound:
    case Art::Mute:
        speaker(img, art == Art::Sound);
        break;
    case Art::Vibrate:
    case Art::Still:
        phone(img, art == Art::Vibrate);
        break;
    case Art::Left:
        // The round caps of the two strokes meet at the same point, which gives the chevron a
        // rounded tip with no separate join.
        paint(img, segment({0.62f, 0.18f}, {0.34f, 0.50f}, 0.14f), kWhite);
        paint(img, segment({0.34f, 0.50f}, {0.62f, 0.82f}, 0.14f), kWhite);
        break;
    case Art::Right:
        paint(img, segment({0.38f, 0.18f}, {0.66f, 0.50f}, 0.14f), kWhite);
        paint(img, segment({0.66f, 0.50f}, {0.38f, 0.82f}, 0.14f), kWhite);
        break;
    case Art::Bag:
        // Cut at y 0.36, where the bag's body begins, so only the handle above it remains.
        paint(img, without(ring({0.5f, 0.34f}, 0.16f, 0.07f), box({0.0f, 0.36f}, {1.0f, 1.0f})),
              kWhite);
        paint(img, polygon({{0.18f, 0.36f}, {0.82f, 0.36f}, {0.88f, 0.88f}, {0.12f, 0.88f}}),
              kWhite);
        break;
    case Art::Power:
        // The wedge opens the ring at the top for the bar. At the ring's middle line, y 0.25, it
        // is about 0.22 wide and the bar 0.11, leaving about 0.05 free on each side.
        paint(img,
              without(ring({0.5f, 0.55f}, 0.30f, 0.10f),
                      polygon({{0.5f, 0.55f}, {0.30f, 0.0f}, {0.70f, 0.0f}})),
              kWhite);
        paint(img, segment({0.5f, 0.12f}, {0.5f, 0.52f}, 0.11f), kWhite);
        break;
    case Art::Grid:
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                paint(img,
                      box({0.12f + 0.27f * col, 0.12f + 0.27f * row},
                          {0.34f + 0.27f * col, 0.34f + 0.27f * row}, 0.04f),
                      kWhite);
        break;
    // None ends up here and leaves the image untouched; drawArt sends the padlocks elsewhere.
    default:
        break;
    }
}

} // namespace

// The name must match exactly, case included, unlike in artFor.
std::vector<SceneryShape> sceneryShapes(std::string_view pictureName) {
    if (pictureName != "MenuBackdrop")
        return {};
    using K = SceneryShape::Kind;
    // A desert sunset: the sky darkening upwards, the sun low behind mesas, the ground, and a
    // corral fence across the front. The horizon is at 38% of the height.
    constexpr float h = 0.38f;
    const Rgba top{51, 26, 77, 255}, middle{219, 97, 66, 255}, low{255, 184, 92, 255};
    const Rgba far{133, 71, 38, 255}, near{77, 41, 23, 255};
    const Rgba mesa{92, 40, 52, 255}, mesaFar{140, 64, 66, 255}, wood{58, 30, 18, 255};
    const Rgba glow{255, 210, 120, 120}, sun{255, 236, 170, 255};
    // Values follow the order of SceneryShape's fields. The two sky bands share the middle colour
    // at 0.72, so the gradient runs on without a step. The discs are centred just above the
    // horizon and cut off at h by their last value. The outer mesas start at -0.05 and end at
    // 1.05, which puts their outer rounded corners beyond the picture.
    std::vector<SceneryShape> out{
        {K::Band, 0.0f, 0.72f, 1.0f, 1.0f, top, middle},
        {K::Band, 0.0f, h, 1.0f, 0.72f, middle, low},
        {K::Band, 0.0f, 0.0f, 1.0f, h, far, near},
        {K::Disc, 0.64f, h + 0.04f, 0.30f, 0.0f, glow, glow, 0.0f, false, h},
        {K::Disc, 0.64f, h + 0.04f, 0.20f, 0.0f, sun, sun, 0.0f, false, h},
        {K::Band, -0.05f, h, 0.34f, h + 0.075f, mesaFar, mesaFar, 0.015f, false},
        {K::Band, 0.74f, h, 1.05f, h + 0.10f, mesaFar, mesaFar, 0.015f, false},
        {K::Band, 0.12f, h - 0.005f, 0.46f, h + 0.045f, mesa, mesa, 0.012f, false},
        {K::Band, 0.0f, h - 0.012f, 1.0f, h + 0.002f, {120, 60, 40, 255}, {120, 60, 40, 255}},
        {K::Band, 0.0f, 0.205f, 1.0f, 0.22f, wood, wood},
        {K::Band, 0.0f, 0.14f, 1.0f, 0.155f, wood, wood},
    };
    // Posts stand every 0.19 and are 0.04 wide; the last runs from 0.99 to 1.03, past the right
    // edge. They reach above and below both rails.
    for (int post = 0; post < 6; ++post) {
        const float x = 0.04f + 0.19f * static_cast<float>(post);
        out.push_back({K::Band, x, 0.10f, x + 0.04f, 0.25f, wood, wood});
    }
    return out;
}

Art artFor(std::string_view pictureName) {
    const std::string name = lower(pictureName);
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    if (name.rfind("icon", 0) == 0) {
        // The array's size must equal the number of rows: spare entries would hold null names, and
        // comparing a string with null is undefined.
        static const std::array<std::pair<const char*, Art>, 21> icons{{
            {"icongrip", Art::Grip},     {"iconbolt", Art::Bolt},   {"iconpause", Art::Pause},
            {"iconplay", Art::Play},     {"iconretry", Art::Retry}, {"iconhome", Art::Home},
            {"iconcross", Art::Cross},   {"iconcoin", Art::Coin},   {"iconflag", Art::Flag},
            {"iconbull", Art::BullHead}, {"iconstar", Art::Star},   {"iconlock", Art::Padlock},
            {"iconsound", Art::Sound},   {"iconmute", Art::Mute},   {"iconvibrate", Art::Vibrate},
            {"iconstill", Art::Still},   {"iconleft", Art::Left},   {"iconright", Art::Right},
            {"iconbag", Art::Bag},       {"iconpower", Art::Power}, {"icongrid", Art::Grid},
        }};
        for (const auto& [n, a] : icons)
            if (name == n)
                return a;
        // Names beginning with "icon" stop here, so "IconUnlock" gets no drawing instead of
        // reaching the padlock tests below.
        return Art::None;
    }
    // Has to come before the "lock" test, since "unlock" contains "lock".
    if (name.find("unlock") != std::string::npos)
        return Art::OpenPadlock;
    if (name.find("lock") != std::string::npos)
        return Art::Padlock;
    return Art::None;
}

Image drawArt(Art art, int size) {
    // Out-of-range sizes are adjusted, not refused: 0 or a negative size gives 8 pixels, 5000
    // gives 1024.
    size = std::clamp(size, 8, 1024);
    Image img(size, size);
    if (art == Art::Padlock || art == Art::OpenPadlock)
        padlock(img, art == Art::OpenPadlock);
    else
        icon(img, art);
    return img;
}

} // namespace bullride::render
