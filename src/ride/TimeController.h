#pragma once

#include "engine/Component.h"
#include "engine/SingleInstance.h"

namespace bullride {

class GameObject;
class UIImage;
class UIText;

// The ride timer: shows the elapsed time and the time left, counts play time, and completes
// the level when the ride has lasted the bull's ride length. When the ride ends, won or
// thrown, its whole seconds of live riding are paid into "TotlePoints", the balance the shops
// spend besides "Coins".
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

    // Seconds of live riding so far in this scene.
    float secondsRidden() const { return ridden_; }

private:
    // Pays the whole seconds ridden into "TotlePoints", once per ride.
    void payRideTime();
    void updatePlayTime();
    // A won ride: the completion, then the completion sound and the rider's idle clip.
    void completeRide();

    float ridden_ = 0.0f;
    bool rideWasLive_ = false;
    bool ridePaid_ = false;
};

} // namespace bullride
