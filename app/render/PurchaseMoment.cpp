/*
 * Spots a purchase by comparing each shop's unlock list with the copy kept from the previous look,
 * then derives the whole effect from the time since. observe records the page, its stage and the
 * moment; turnOf and draw only read them, so observe has to run first and regularly. A later
 * purchase replaces the one being shown.
 */
#include "render/PurchaseMoment.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ModelView.h"
#include "shops/BullShopManager.h"
#include "shops/PlayerShopManager.h"

#include <algorithm>
#include <cmath>

namespace bullride::render {

namespace {
constexpr float kPi = 3.14159265f;

// The model view's stage on an item's page, wherever under the page it stands.
const GameObject* stageOn(const GameObject* page) {
    if (!page)
        return nullptr;
    if (page->get<ModelView>())
        return page;
    // Depth first, so the first stage found in child order wins.
    for (const GameObject* child : page->children())
        if (const GameObject* stage = stageOn(child))
            return stage;
    return nullptr;
}

const UiNode* nodeOf(const std::vector<UiNode>& nodes, const GameObject* o) {
    for (const UiNode& n : nodes)
        if (n.object == o)
            return &n;
    return nullptr;
}
} // namespace

float PurchaseMoment::turnDegrees(float seconds) {
    // Written as a negation so that NaN also gives 0. At the end the turn returns to 0, which
    // looks the same as 360.
    if (!(seconds > 0.0f) || seconds >= kTurnSeconds)
        return 0.0f;
    // Halfway, at 0.6 s, the model has already turned 360 * (1 - 0.125) = 315 degrees.
    const float t = seconds / kTurnSeconds;
    // Quick off the mark, slowing into place.
    return 360.0f * (1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t));
}

void PurchaseMoment::observe(const Engine& engine) {
    // A new scene drops everything, since the remembered pointers and lists belong to the old
    // scene's objects.
    if (engine.sceneLoadCount() != sceneLoad_) {
        *this = PurchaseMoment();
        sceneLoad_ = engine.sceneLoadCount();
    }
    const ShopManager* shops[2] = {engine.findComponent<BullShopManager>(true),
                                   engine.findComponent<PlayerShopManager>(true)};
    for (int s = 0; s < 2; ++s) {
        if (!shops[s])
            continue;
        const std::vector<int>& now = shops[s]->patUnlocks;
        std::vector<int>& seen = seen_[s];
        // An item that opens while the shop is in view was bought just now; the first look,
        // and a shop rebuilding its list, are no purchase.
        if (seen.size() == now.size() && shops[s]->object().activeInHierarchy())
            for (std::size_t i = 0; i < now.size(); ++i)
                if (now[i] == 1 && seen[i] != 1 && i < shops[s]->allPages.size()) {
                    page_ = shops[s]->allPages[i];
                    stage_ = stageOn(page_);
                    at_ = engine.scaledTime();
                }
        // Updated even while the shop is out of view, so an item opened then isn't taken for a
        // purchase when the shop appears.
        seen = now;
    }
}

// Compares the pointer without following it; a stage other than the last purchase's gets no turn.
float PurchaseMoment::turnOf(const GameObject* stage, double now) const {
    if (!stage || stage != stage_)
        return 0.0f;
    return turnDegrees(static_cast<float>(now - at_));
}

void PurchaseMoment::draw(UiOverlay& overlay, const std::vector<UiNode>& nodes, double now) const {
    // Done before the early return below because the turn lasts 1.2 s and the flourish only 1.0.
    if (const float turn = turnOf(stage_, now); turn != 0.0f)
        overlay.stageTurn[stage_] = turn;
    const float s = static_cast<float>(now - at_);
    if (!page_ || s < 0.0f || s > kFlourishSeconds)
        return;
    const UiNode* page = nodeOf(nodes, page_);
    if (!page)
        return;
    const float cx = page->area.x + page->area.width / 2.0f;
    const float cy = page->area.y + page->area.height / 2.0f;
    const float k = s / kFlourishSeconds;
    // Stays strong for long and drops late: 0.875 at half time, 0 at the end.
    const float fade = 1.0f - k * k * k;
    // A ring of stars flying out from the middle of the page, turning gold to white.
    constexpr int kStars = 12;
    const float reach = std::min(page->area.width, page->area.height) * 0.55f;
    for (int i = 0; i < kStars; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kStars + 0.4f * k;
        // Eases outwards; odd stars travel only 0.8 as far, which staggers the ring.
        const float r = reach * (1.0f - (1.0f - k) * (1.0f - k)) * (i % 2 ? 0.8f : 1.0f);
        const float side = (i % 2 ? 26.0f : 36.0f) * (1.0f - 0.4f * k);
        overlay.picture(
            {cx + r * std::cos(a) - side / 2.0f, cy + r * std::sin(a) - side / 2.0f, side, side},
            Art::Star, {1.0f, 0.82f + 0.1f * k, 0.2f + 0.4f * k, fade});
    }
    // The label starts at 1.5 times its size and settles fast: about 1.22 after 0.1 s.
    const float pop = 1.0f + 0.5f * std::exp(-8.0f * s);
    overlay.label({page->area.x, cy + 40.0f + 40.0f * k, page->area.width, 60.0f}, "UNLOCKED!",
                  40.0f, {1.0f, 0.88f, 0.30f, fade}, pop);
}

} // namespace bullride::render
