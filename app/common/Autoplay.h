#pragma once

#include "engine/Random.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace bullride {

class Engine;
class GameObject;
class UIButton;
class UIImage;

// How quick the bot is.
struct AutoplaySettings {
    int reactionMs = 0;
    double tapsPerSecond = 0.0;
};
// A reaction time of 0 to 5000 ms and above 0 up to 30 stamina taps a second, as typed;
// nullopt for anything else.
std::optional<AutoplaySettings> autoplaySettings(std::string_view reactionMs,
                                                 std::string_view tapsPerSecond);

// A bot that rides through the two buttons only, seeing what a player sees: the bull
// stopping its spin and sinking, the low pose, the snap back up, and the health bar. Every
// sight reaches it a reaction time late; it taps stamina at its own rate.
class AutoplayBot {
public:
    AutoplayBot(Engine& engine, int reactionMs, double tapsPerSecond, std::uint64_t seed);
    ~AutoplayBot();

    // Looks at the scene and acts; call once before every frame.
    void beforeFrame(double dt);
    // Lets go of both buttons.
    void releaseAll();

    int reactionMs() const { return reactionMs_; }
    double tapsPerSecond() const { return tapsPerSecond_; }

private:
    enum class Sight { Sinking, Low, SnapBack };
    struct Seen {
        Sight sight;
        double happenedAt;
        double knownAt;
    };
    enum class Phase { Refilling, WaitingForLow, Anticipating, Holding, Letting };

    bool findControls();
    void watchTheBull(double now);
    void act(double now);
    void refill(double now);
    void pressHolder();
    void releaseHolder();
    double reactionDelay();

    Engine& engine_;
    int reactionMs_;
    double tapsPerSecond_;
    Random random_;
    long sceneSeen_ = -1;
    GameObject* bull_ = nullptr;
    UIButton* holder_ = nullptr;
    UIButton* stamina_ = nullptr;
    UIImage* bar_ = nullptr;
    double time_ = 0.0;
    float restY_ = 0.0f;
    float lastY_ = 0.0f;
    bool sinking_ = false;
    bool low_ = false;
    std::deque<Seen> seen_;
    Phase phase_ = Phase::Refilling;
    double pressAt_ = 0.0;
    double releaseAt_ = 0.0;
    double nextTapAt_ = 0.0;
    bool staminaDown_ = false;
    bool holderDown_ = false;
};

} // namespace bullride
