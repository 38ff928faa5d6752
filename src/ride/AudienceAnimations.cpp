/*
 * Gives a crowd member a random sway angle and bob height once, then starts one endless tween
 * after a random delay. The values are drawn before Animate is scheduled, as it reads them.
 */
#include "ride/AudienceAnimations.h"

#include "engine/Engine.h"
#include "engine/Random.h"

namespace bullride {

AudienceAnimations::AudienceAnimations() {
    expose("Animate", &AudienceAnimations::Animate);
}

void AudienceAnimations::start() {
    Random& random = engine().random();
    rotateToAngle = random.rangeReal(ranMinRot, ranMaxRot);
    yMoveTo = random.rangeReal(ranMiny, ranMax);
    // Each member starts at its own moment so neighbours do not move in step.
    engine().scheduler().invoke(*this, "Animate", random.rangeReal(0.0f, 0.5f));
}

void AudienceAnimations::Animate() {
    // One member either sways or bobs, never both; rotate chooses, and the other drawn value stays
    // unused.
    if (rotate)
        engine().tweens().start(object(), TweenProperty::LocalRoll, rotateToAngle, time,
                                Ease::Linear, true);
    else
        engine().tweens().start(object(), TweenProperty::LocalHeight, yMoveTo, time, Ease::Linear,
                                true);
}

} // namespace bullride
