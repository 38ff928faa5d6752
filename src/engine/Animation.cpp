/*
 * Holds one playing clip name and advances its time by the frame time multiplied by the clip's
 * speed. That speed is a copy of the map's value, so setSpeed, play and stop each keep it in step.
 */
#include "engine/Animation.h"

namespace bullride {

void Animation::addClip(const std::string& name, float speed) {
    setSpeed(name, speed);
}

void Animation::setSpeed(const std::string& name, float speed) {
    clips_[name] = speed;
    if (name == playing_)
        playingSpeed_ = speed;
}

float Animation::speed(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second;
}

void Animation::play(const std::string& name) {
    clipTime_ = 0.0f;
    playing_ = hasClip(name) ? name : std::string();
    playingSpeed_ = speed(playing_);
}

void Animation::stop() {
    playing_.clear();
    playingSpeed_ = 0.0f;
    clipTime_ = 0.0f;
}

void Animation::start() {
    // A clip played before start wins over the default.
    if (playing_.empty() && !defaultClip.empty())
        play(defaultClip);
}

void Animation::update(float dt) {
    // At speed 2 a frame of 0.1 adds 0.2; the time is not wrapped here.
    if (!playing_.empty())
        clipTime_ += dt * playingSpeed_;
}

} // namespace bullride
