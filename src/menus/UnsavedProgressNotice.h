#pragma once

#include "platform/Component.h"

#include <string_view>

namespace bullride {

class GameObject;

// Tells the player, once a run, that nothing they do now can be saved (the save folder cannot
// be written, or no save file could be opened or made). The banner stays a few seconds; a scene
// left before the banner could be read shows it again in the next one.
class UnsavedProgressNotice : public Component {
    BULLRIDE_COMPONENT(UnsavedProgressNotice)
public:
    static constexpr std::string_view kToldName = "UnsavedProgressNotice";

    GameObject* banner = nullptr;
    // Seconds on screen, in real time (a paused ride does not hold it up).
    float showFor = 6.0f;
    // Seconds on screen after which it counts as told.
    float readAfter = 2.0f;

    UnsavedProgressNotice();

    void start() override;
    void update(float dt) override;
    // A tap on the banner: read, and gone.
    void Dismiss();

private:
    void hide();
    float onScreen_ = 0.0f;
};

} // namespace bullride
