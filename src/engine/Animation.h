#pragma once

#include "engine/Component.h"

#include <map>
#include <string>

namespace bullride {

// Named clips with speeds; playing one stops the others. The front end poses models from the
// playing clip and its time.
class Animation : public Component {
    BULLRIDE_COMPONENT(Animation)
public:
    void addClip(const std::string& name, float speed = 1.0f);
    bool hasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Sets a clip's speed; a clip the component does not have yet is added.
    void setSpeed(const std::string& name, float speed);
    float speed(const std::string& name) const;

    std::string defaultClip;
    // Plays the clip from its start, stopping all others. An unknown clip stops everything.
    void play(const std::string& name);
    void stop();
    const std::string& playing() const { return playing_; }
    bool isPlaying(const std::string& name) const { return playing_ == name; }
    float clipTime() const { return clipTime_; }

    void start() override;
    void update(float dt) override;

private:
    std::map<std::string, float> clips_;
    std::string playing_;
    // The playing clip's speed, kept beside its name: every frame reads it.
    float playingSpeed_ = 0.0f;
    float clipTime_ = 0.0f;
};

} // namespace bullride
