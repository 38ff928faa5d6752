#pragma once

#include "render/UiLayout.h"
#include "render/UiRenderer.h"

#include "base/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace bullride {
class Engine;
} // namespace bullride

namespace bullride::render {

// Every payment seen where it lands: when a balance or the energy stock moves, the displays
// that show it count from the old value to the new one, and a "+100" rises from each for
// kRiseSeconds. Fed by the owners' change events whatever paid (a win, a video, a purchase,
// the rider unlock, a refill); the displays' own texts already hold the new value, and this
// only draws over them.
class CountUps {
public:
    static constexpr double kCountSeconds = 0.5;
    static constexpr double kRiseSeconds = 0.8;

    // Listens to the engine's change events from now on (again for another engine).
    void follow(const Engine& engine);
    // After each engine step: what was heard is timed from now.
    void observe(const Engine& engine);
    // Draws the counts over their displays in this frame's layout.
    void addTo(const Engine& engine, const std::vector<UiNode>& nodes, UiOverlay& overlay) const;

    // The value a count shows `age` seconds after it began.
    static int countedValue(int before, int after, double age);
    // "+100" or "-30".
    static std::string changeText(int before, int after);
    // `text` with its number equal to `shown` written as `value` instead; empty when it holds
    // no such number (the display says something else now).
    static std::string withNumber(const std::string& text, int shown, int value);

    // A count began in the last observe: the front end plays the payment's short sound.
    bool soundDue() const { return began_; }
    static constexpr const char* kSound = "reward_coin_1";

    // What is still being drawn (tests).
    std::size_t live() const { return counts_.size(); }

private:
    struct Count {
        std::string balance; // a wallet key's name, or kEnergy
        int before = 0;
        int after = 0;
        double born = -1.0; // set by the observe after it was heard
    };
    struct Heard {
        std::vector<Count> counts;
    };

    const Engine* followed_ = nullptr;
    long sceneLoad_ = -1;
    std::shared_ptr<Heard> heard_ = std::make_shared<Heard>();
    std::vector<Subscription> listening_;
    std::vector<Count> counts_;
    bool began_ = false;
};

} // namespace bullride::render
