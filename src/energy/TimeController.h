#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"

namespace bullride {

class GameObject;
class UIImage;
class UIText;

// The ride timer: shows the elapsed time and the time left, counts play time, and completes
// the level when the ride has lasted the bull's ride length.
class TimeController : public Component, public SingleInstance<TimeController> {
    BULLRIDE_COMPONENT(TimeController)
public:
    TimeController();

    float time_AfterUpdatePP = 1.0f;
    float PPtimer = 0.0f;
    UIText* timerTxtsec = nullptr;
    GameObject* player = nullptr;
    UIImage* bullStamina = nullptr;
    float timeToComplete = 2.0f;
    float timer = 0.0f;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void quit() override;

    void Update_Lives(int incLives);
    void ResetCurrenTime();

private:
    void updatePlayTime();
    // A won ride: the completion, then the completion sound and the rider's idle clip.
    void completeRide();
};

} // namespace bullride
