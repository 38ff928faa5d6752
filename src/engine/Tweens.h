#pragma once

#include "engine/Easing.h"

#include <cstdint>
#include <vector>

namespace bullride {

class GameObject;

enum class TweenProperty {
    WorldHeight, // world y
    WorldPitch,  // world angle about x; the other two world angles are held from the start
    LocalHeight, // local y
    LocalRoll,   // local angle about z
};

// Moves one property of an object to a target over scaled time.
class Tweens {
public:
    using Id = std::uint64_t;

    Id start(GameObject& object, TweenProperty property, float to, float seconds, Ease ease,
             bool pingPong = false);
    // The game time (scaled seconds) that tweens started from now on count from.
    void setNow(double now) { now_ = now; }
    // Moves every tween to game time `now`. A tween shows its start value in the frame it
    // began and its end value `seconds` later.
    void update(double now);
    void cancelObject(const GameObject& object);
    std::size_t activeCount() const { return tweens_.size(); }
    bool isTweening(const GameObject& object) const;
    void clear() { tweens_.clear(); }

private:
    struct Tween {
        Id id;
        GameObject* object;
        TweenProperty property;
        float from;
        float to;
        float seconds;
        Ease ease;
        bool pingPong;
        double started = 0.0;
        float heldY = 0.0f; // world yaw and roll at the start of a pitch tween
        float heldZ = 0.0f;
    };
    static float read(const GameObject& o, TweenProperty p);
    static void apply(Tween& t, float value);

    std::vector<Tween> tweens_;
    Id nextId_ = 1;
    double now_ = 0.0;
};

} // namespace bullride
