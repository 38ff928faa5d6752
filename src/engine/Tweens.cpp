/*
 * Animates single transform values. start reads the present value and queues a tween; update works
 * out each tween's progress from the time it started, not from the last frame, and writes the
 * eased value through apply. Tweens hold bare object pointers, so cancelObject must be called
 * before an object goes away.
 */
#include "engine/Tweens.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace bullride {

namespace {
// A world pitch is read back from the world rotation, which may give 340 for -20: its target is
// taken the short way round, so a snap never turns a whole circle.
float closestAngle(float from, float to) {
    // From 350 to 10 the difference of -340 becomes 20, so the result is 370; it may lie outside 0
    // to 360.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d < -180.0f)
        d += 360.0f;
    return from + d;
}
} // namespace

float Tweens::read(const GameObject& o, TweenProperty p) {
    const Transform& t = o.transform();
    switch (p) {
    case TweenProperty::WorldHeight:
        return t.worldPosition().y;
    case TweenProperty::WorldPitch:
        // A root's own angle is read as stored, which avoids the change of form a trip through a
        // quaternion can bring.
        return o.parent() ? t.worldEuler().x : t.localEuler.x;
    case TweenProperty::LocalHeight:
        return t.localPosition.y;
    case TweenProperty::LocalRoll:
        return t.localEuler.z;
    }
    return 0.0f;
}

void Tweens::apply(Tween& tw, float value) {
    Transform& t = tw.object->transform();
    switch (tw.property) {
    case TweenProperty::WorldHeight: {
        // Reads the position afresh each time, so x and z moved by other code are kept.
        glm::vec3 p = t.worldPosition();
        p.y = value;
        t.setWorldPosition(p);
        break;
    }
    case TweenProperty::WorldPitch:
        t.setWorldEuler({value, tw.heldY, tw.heldZ});
        break;
    case TweenProperty::LocalHeight:
        t.localPosition.y = value;
        break;
    case TweenProperty::LocalRoll:
        t.localEuler.z = value;
        break;
    }
}

Tweens::Id Tweens::start(GameObject& object, TweenProperty property, float to, float seconds,
                         Ease ease, bool pingPong) {
    Tween tw{nextId_++, &object, property, read(object, property), to, seconds, ease, pingPong};
    tw.started = now_;
    if (property == TweenProperty::WorldPitch) {
        tw.to = closestAngle(tw.from, to);
        glm::vec3 e =
            object.parent() ? object.transform().worldEuler() : object.transform().localEuler;
        tw.heldY = e.y;
        tw.heldZ = e.z;
    }
    // Applied at once and never queued, so the returned id names no active tween. This also keeps
    // zero lengths out of the division in update.
    if (seconds <= 0.0f && !pingPong) {
        apply(tw, tw.to);
        return tw.id;
    }
    tweens_.push_back(tw);
    return tw.id;
}

void Tweens::update(double now) {
    now_ = now;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tw = tweens_[i];
        const float elapsed = static_cast<float>(std::max(0.0, now - tw.started));
        if (tw.pingPong) {
            // With seconds = 2 and elapsed = 3, legs is 1.5: leg 1 is odd, so the tween is halfway
            // back. A length of zero stays at the beginning of the first leg.
            float legs = tw.seconds > 0.0f ? elapsed / tw.seconds : 0.0f;
            float leg = std::floor(legs);
            float t = legs - leg;
            bool backwards = static_cast<long long>(leg) % 2 == 1;
            float k = applyEase(tw.ease, backwards ? 1.0f - t : t);
            apply(tw, tw.from + (tw.to - tw.from) * k);
            continue;
        }
        float t = std::min(1.0f, elapsed / tw.seconds);
        apply(tw, tw.from + (tw.to - tw.from) * applyEase(tw.ease, t));
        if (t >= 1.0f)
            tw.seconds = -1.0f; // finished
    }
    // Finished tweens are only marked in the loop and removed here, so the indices and references
    // above stay valid. Ping-pong tweens run until cancelled or cleared.
    std::erase_if(tweens_, [](const Tween& t) { return !t.pingPong && t.seconds < 0.0f; });
}

void Tweens::cancelObject(const GameObject& object) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.object == &object; });
}

bool Tweens::isTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.object == &object; });
}

} // namespace bullride
