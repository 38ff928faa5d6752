/*
 * Steps the object's local yaw from the engine's unscaled time, whatever dt it is passed.
 */
#include "widgets/Turntable.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <cmath>

namespace bullride {

void Turntable::update(float /*dt*/) {
    float& yaw = object().transform().localEuler.y;
    // fmod keeps the sign: 350 + 20 gives 10, and -350 - 20 gives -10.
    yaw = std::fmod(yaw + degreesPerSecond * engine().unscaledDeltaTime(), 360.0f);
}

} // namespace bullride
