/*
 * Runs the clock of a ride and settles its end. Each update counts live riding, redraws the bar
 * and the elapsed time, and completes the level once the timer reaches the ride length while the
 * ride is still live. GameManager::gameStart is the shared switch: a throw or a completion lowers
 * it, and the next update sees that. Both endings go through payRideTime(), which pays once.
 */
#include "ride/TimeController.h"

#include "base/Log.h"
#include "dates/DateText.h"
#include "dates/PackedDateTime.h"
#include "dates/WallClock.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/Player.h"
#include "ride/SoundManager.h"
#include "ride/UIManagerOutcome.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/Wallet.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <cmath>
#include <string>

namespace bullride {

TimeController::TimeController() {
    expose("Update_Lives", &TimeController::Update_Lives);
    expose("ResetCurrenTime", &TimeController::ResetCurrenTime);
}

void TimeController::awake() {
    becomeInstance();
}

void TimeController::start() {
    player = engine().findWithTag("Player");
    // Read once here, so a later change of the bull's stamina does not alter the length of this
    // ride.
    if (const Bull* bull = engine().findComponent<Bull>())
        timeToComplete = bull->stamina;
    else
        engine().log().warning("No bull in the scene; the ride lasts " +
                               std::to_string(timeToComplete) + " s");
}

void TimeController::update(float dt) {
    if (GameManager::gameStart) {
        // Tells a ride that has ended from one that never began, as in the tutorial, where the
        // flag is lowered at the start and nothing is owed.
        rideWasLive_ = true;
        // Counted before the completion check below, so the frame that completes the ride is paid
        // as well.
        ridden_ += dt;
        PPtimer += dt;
        if (PPtimer > time_AfterUpdatePP) {
            PPtimer = 0.0f;
            updatePlayTime();
        }
    } else if (rideWasLive_) {
        // Thrown: the landing check ended the ride.
        payRideTime();
    }
    // A ride with no length has nothing left to show.
    if (bullStamina)
        bullStamina->setFillAmount(timeToComplete > 0.0f ? 1.0f - timer / timeToComplete : 0.0f);
    // Unlike ridden_, this runs on after a throw, so the two part once the ride is over. The bar
    // above was drawn before this step: with a length of 15 and a timer of 3 it shows 1 - 3 / 15 =
    // 0.8.
    timer += dt;
    if (timer < timeToComplete) {
        if (timerTxtsec)
            timerTxtsec->text = formatNumberPattern(timer, "00.00", engine().culture());
        return;
    }
    // After a throw the timer can still pass the ride length, and after a completion it stays past
    // it. This keeps the first from winning and the second from completing again every frame.
    if (!GameManager::gameStart)
        return;
    completeRide();
}

void TimeController::quit() {
    ResetCurrenTime();
}

// The argument is ignored: lives are set to 10, and the time stamp is renewed with them.
void TimeController::Update_Lives(int /*incLives*/) {
    engine().store().setInt(keys::Lives, 10);
    ResetCurrenTime();
}

void TimeController::ResetCurrenTime() {
    const WallClock& clock = engine().clock();
    engine().store().setText(keys::sysString, packLocalTimeText(clock.now(), clock.zone()));
}

void TimeController::updatePlayTime() {
    const int n = engine().activeSceneIndex();
    KeyValueStore& store = engine().store();
    // A completed level gathers no more play time, just as GameManager::Game_Over leaves its
    // points alone.
    if (store.getInt(keys::isCompleted(n), keys::compositeMissing) != 0)
        return;
    store.addInt(keys::timePlayed(n), 1, keys::compositeMissing);
}

void TimeController::payRideTime() {
    if (ridePaid_)
        return;
    // After a won ride, update() calls this again on every later frame through its thrown branch,
    // and the flag turns those calls away.
    ridePaid_ = true;
    const int seconds = static_cast<int>(std::floor(ridden_));
    // Part seconds are dropped: 12.7 s pays 12, and a ride under one second pays nothing.
    if (seconds > 0)
        wallet::add(engine(), keys::TotlePoints, seconds);
}

void TimeController::completeRide() {
    // Comes first because it lowers gameStart. The returns further down only skip the idle clip,
    // so a missing rider costs neither the completion nor the pay.
    completeLevel(engine());
    payRideTime();
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play_Completed();
    if (!player)
        return;
    const Player* rider = player->getInChildren<Player>();
    Animation* anim = player->getInChildren<Animation>();
    if (!rider || !anim)
        return;
    if (rider->playerType == static_cast<int>(PLAYR_GENDER::boy))
        anim->play("Idleman");
    else if (rider->playerType == static_cast<int>(PLAYR_GENDER::girl))
        anim->play("Idlegirl");
}

} // namespace bullride
