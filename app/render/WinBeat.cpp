#include "render/WinBeat.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bullride::render {

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kPapers = 70;

// A fixed spread of numbers for the papers: paper `i` falls the same way every time.
float unitOf(std::uint32_t i, std::uint32_t salt) {
    std::uint32_t h = i * 2654435761u ^ (salt * 40503u + 0x9e3779b9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

bool under(const GameObject* o, const GameObject& screen) {
    for (; o; o = o->parent())
        if (o == &screen)
            return true;
    return false;
}
} // namespace

float winSlideOffset(float seconds) {
    if (seconds >= kWinSlideSeconds)
        return 0.0f;
    const float t = std::max(seconds, 0.0f) / kWinSlideSeconds;
    // Ease out: fast off the bottom edge, slowing into place.
    const float left = (1.0f - t) * (1.0f - t) * (1.0f - t);
    return kReferenceHeight * left;
}

void slideUnder(std::vector<UiNode>& nodes, const GameObject& screen, float offset) {
    if (offset == 0.0f)
        return;
    for (UiNode& n : nodes)
        if (n.object != &screen && under(n.object, screen))
            n.area.y -= offset;
}

void confettiOverScreen(UiOverlay& overlay, float seconds) {
    if (seconds < 0.0f || seconds > kWinConfettiSeconds)
        return;
    const Colour colours[] = {{0.98f, 0.25f, 0.30f, 1}, {0.25f, 0.70f, 0.98f, 1},
                              {1.00f, 0.85f, 0.20f, 1}, {0.35f, 0.90f, 0.40f, 1},
                              {0.95f, 0.45f, 0.95f, 1}, {1, 1, 1, 1}};
    const float fade = 1.0f - std::clamp((seconds - (kWinConfettiSeconds - 1.0f)), 0.0f, 1.0f);
    for (int i = 0; i < kPapers; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // Each paper starts above the top at its own moment, and falls with a sway.
        const float start = 1.6f * unitOf(k, 1);
        const float age = seconds - start;
        if (age < 0.0f)
            continue;
        const float speed = 190.0f + 140.0f * unitOf(k, 2);
        const float y = kReferenceHeight + 30.0f - speed * age;
        if (y < -30.0f)
            continue;
        const float sway =
            26.0f * std::sin(age * (2.0f + 2.0f * unitOf(k, 3)) + 6.0f * unitOf(k, 4));
        const float x = kReferenceWidth * unitOf(k, 5) + sway;
        // A paper turning over: its width comes and goes.
        const float size = 10.0f + 8.0f * unitOf(k, 6);
        const float turn =
            std::abs(std::cos(age * (5.0f + 5.0f * unitOf(k, 7)) + kPi * unitOf(k, 8)));
        const float w = std::max(size * turn, 2.0f), h = size * 0.6f;
        Colour c = colours[i % 6];
        c.a = fade;
        overlay.quad({x - w / 2.0f, y - h / 2.0f, w, h}, c, 1.5f);
    }
}

} // namespace bullride::render
