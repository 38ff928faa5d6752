#pragma once

#include "render/UiRenderer.h"

#include <array>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
} // namespace bullride

namespace bullride::render {

// A purchase as the player sees it: the bought item's model turns once round on its page and
// stars burst out over it with "UNLOCKED!". It watches the shops' open items after every
// step; the shop's own rules and its select button are left as they are.
class PurchaseMoment {
public:
    void observe(const Engine& engine);
    // The turn the model on `stage` is drawn with now, in degrees (0 when none).
    float turnOf(const GameObject* stage, double now) const;
    // The flourish over the bought item's page, and its model's turn.
    void draw(UiOverlay& overlay, const std::vector<UiNode>& nodes, double now) const;

    // One eased turn round over kTurnSeconds.
    static float turnDegrees(float seconds);
    static constexpr float kTurnSeconds = 1.2f;
    static constexpr float kFlourishSeconds = 1.0f;

private:
    long sceneLoad_ = -1;
    // The open items of each shop (bulls, riders) as last seen; empty before the first look.
    std::array<std::vector<int>, 2> seen_;
    const GameObject* page_ = nullptr;
    const GameObject* stage_ = nullptr;
    double at_ = -1e9;
};

} // namespace bullride::render
