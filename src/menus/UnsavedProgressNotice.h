#pragma once

#include "engine/Component.h"

#include <string_view>

namespace bullride {

class GameObject;
class UIText;

// Tells the player when what they do is not being saved, as the store reports it.
//
// Nothing of this run can be saved (the save folder cannot be written, the save could not be
// read or made, another copy of the game holds it): told once a run. The banner stays a few
// seconds; a scene left before the banner could be read shows it again in the next one.
//
// The frames' commits keep failing (a full disk): shown once they have failed for a few
// seconds, in real time, and kept up until a write goes through again. A tap hides it for a
// while; if the writes still fail it comes back, in this scene or the next.
class UnsavedProgressNotice : public Component {
    BULLRIDE_COMPONENT(UnsavedProgressNotice)
public:
    static constexpr std::string_view kToldName = "UnsavedProgressNotice";

    GameObject* banner = nullptr;
    UIText* title = nullptr;
    UIText* detail = nullptr;
    // Seconds on screen, in real time (a paused ride does not hold it up).
    float showFor = 6.0f;
    // Seconds on screen after which it counts as told.
    float readAfter = 2.0f;
    // Seconds of failing commits before the player is told.
    float failingAfter = 3.0f;
    // Seconds a tap keeps the banner of failing commits away.
    float backAfter = 30.0f;

    UnsavedProgressNotice();

    void start() override;
    void update(float dt) override;
    // A tap on the banner: read, and gone.
    void Dismiss();

private:
    enum class Showing { Nothing, NothingSavedThisRun, SavingFails };

    void show(Showing what);
    void hide();
    void watchTheCommits();
    Showing showing_ = Showing::Nothing;
    float onScreen_ = 0.0f;
    double hiddenUntil_ = 0.0;
};

} // namespace bullride
