/*
 * Turns changes of a balance or of the energy into a short animation over the texts that show
 * them: the number runs from its old value to its new one while the signed difference drifts off
 * and fades. Event handlers only queue what they hear. Once a frame `observe` turns the queue into
 * running counts, merges repeats and drops finished ones, then `addTo` draws what is left into the
 * overlay. Both read the engine's unscaled time, so an age is always measured on one clock.
 */
#include "render/CountUps.h"

#include "energy/EnergyStock.h"
#include "energy/TimeSpanEnergyBars.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shops/BalanceText.h"
#include "state/Wallet.h"
#include "uimanager/UIManager.h"
#include "widgets/UIText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace bullride::render {

namespace {

constexpr const char* kEnergy = "EnergyBars";

bool listed(const std::vector<UIText*>& texts, const UIText* t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// Which count a display text shows: a balance's key name, kEnergy, or nothing.
std::string shownBy(const Engine& engine, const UIText& text) {
    // A `BalanceText` on the object decides first, then the manager's lists, then the energy bars.
    // The name returned must equal the one queued with the change, since `addTo` pairs them by
    // string; an empty result means the text is left alone.
    if (const BalanceText* b = text.object().get<BalanceText>())
        return std::string(b->balance.name);
    if (const UIManager* ui = UIManager::Instance()) {
        if (listed(ui->cashtext, &text) || listed(ui->totalCash, &text))
            return std::string(keys::Cash.name);
        if (listed(ui->scoreTxt, &text))
            return std::string(keys::Score.name);
    }
    if (const TimeSpanEnergyBars* energy = TimeSpanEnergyBars::Instance())
        if (listed(energy->energiesTxt, &text))
            return kEnergy;
    (void)engine;
    return {};
}

} // namespace

// Subscribes once per engine, so calling it every frame adds no second set of handlers. A
// different engine drops the old subscriptions, the running counts and anything still queued.
void CountUps::follow(const Engine& engine) {
    if (followed_ == &engine)
        return;
    followed_ = &engine;
    listening_.clear();
    counts_.clear();
    heard_->counts.clear();
    // The handlers hold their own share of the queue instead of `this`, so they stay valid however
    // long they are kept.
    std::shared_ptr<Heard> heard = heard_;
    listening_.push_back(
        engine.events().subscribe<BalanceChanged>([heard](const BalanceChanged& c) {
            heard->counts.push_back({std::string(c.balance), c.before, c.after});
        }));
    listening_.push_back(engine.events().subscribe<EnergyChanged>([heard](const EnergyChanged& c) {
        // A save's first fill pays nothing.
        if (c.why != EnergyChanged::Why::FirstFill)
            heard->counts.push_back({kEnergy, c.before, c.after});
    }));
}

void CountUps::observe(const Engine& engine) {
    follow(engine);
    const double now = engine.unscaledTime();
    // A scene's displays go with it: a count begun in the last scene is not drawn in this one.
    if (engine.sceneLoadCount() != sceneLoad_) {
        sceneLoad_ = engine.sceneLoadCount();
        // Only running counts go; changes queued since the last call still begin below, in the new
        // scene.
        counts_.clear();
    }
    // True only for a call that found a real change.
    began_ = false;
    for (Count& c : heard_->counts) {
        if (c.before == c.after)
            continue;
        began_ = true;
        // A second change of the same count while the first is drawn counts on from where
        // the drawing was.
        auto same = std::find_if(counts_.begin(), counts_.end(),
                                 [&](const Count& o) { return o.balance == c.balance; });
        if (same != counts_.end()) {
            // Halfway through 100 to 200 the drawing stands at 175, so a further change to 150
            // runs from 175 to 150. Erasing the old entry keeps one count per balance.
            c.before = countedValue(same->before, same->after, now - same->born);
            counts_.erase(same);
        }
        c.born = now;
        counts_.push_back(c);
    }
    heard_->counts.clear();
    counts_.erase(std::remove_if(counts_.begin(), counts_.end(),
                                 [now](const Count& c) { return now - c.born > kRiseSeconds; }),
                  counts_.end());
}

int CountUps::countedValue(int before, int after, double age) {
    const double k = std::clamp(age / kCountSeconds, 0.0, 1.0);
    // Eased out: quick at first, settling on the new value.
    const double eased = 1.0 - (1.0 - k) * (1.0 - k);
    // Widened before subtracting, so distant ints cannot overflow. From 100 to 200 at half of
    // `kCountSeconds`, k is 0.5, eased is 0.75 and the result 175.
    const double v = before + (static_cast<double>(after) - before) * eased;
    return static_cast<int>(std::lround(v));
}

std::string CountUps::changeText(int before, int after) {
    const long long d = static_cast<long long>(after) - before;
    return (d > 0 ? "+" : "") + std::to_string(d);
}

// Swaps the first whole number equal to `shown` for `value`, or returns empty if there is none.
// Digits are compared as a full run, so 10 is not found inside 100, and 1200 does not match
// "1,200".
std::string CountUps::withNumber(const std::string& text, int shown, int value) {
    const std::string wanted = std::to_string(shown);
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) &&
            !(text[i] == '-' && i + 1 < text.size() &&
              std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (text.compare(i, end - i, wanted) == 0)
            return text.substr(0, i) + std::to_string(value) + text.substr(end);
        i = end;
    }
    return {};
}

void CountUps::addTo(const Engine& engine, const std::vector<UiNode>& nodes,
                     UiOverlay& overlay) const {
    if (counts_.empty())
        return;
    const double now = engine.unscaledTime();
    for (const UiNode& node : nodes) {
        const UIText* text = node.object->get<UIText>();
        if (!text || !text->enabled() || text->text.empty())
            continue;
        const std::string balance = shownBy(engine, *text);
        if (balance.empty())
            continue;
        for (const Count& c : counts_) {
            if (c.balance != balance)
                continue;
            const double age = now - c.born;
            // Searches for the final value, so a text not showing it yet gets neither the count
            // nor the label.
            const std::string counting =
                withNumber(text->text, c.after, countedValue(c.before, c.after, age));
            if (counting.empty())
                continue;
            // The override leaves the text itself holding the final value, which the next frame's
            // search needs.
            overlay.textOverride[node.object] = counting;
            // The change rises from the display and fades.
            const float k = static_cast<float>(std::clamp(age / kRiseSeconds, 0.0, 1.0));
            const bool gain = c.after > c.before;
            const Colour colour = gain ? Colour{0.45f, 1.0f, 0.45f, 1.0f - k * k}
                                       : Colour{1.0f, 0.45f, 0.35f, 1.0f - k * k};
            const float size = std::max(20.0f, text->fontSize * 0.9f);
            const ScreenRect box{node.area.x, node.area.y + node.area.height * 0.6f + 44.0f * k,
                                 node.area.width, size * 1.3f};
            overlay.label(box, changeText(c.before, c.after), size, colour,
                          1.0f + 0.25f * (1.0f - k));
        }
    }
}

} // namespace bullride::render
