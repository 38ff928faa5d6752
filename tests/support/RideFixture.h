#pragma once

#include "support/EngineFixture.h"
#include "support/RecordingAudio.h"

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/RigidBody.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/Player.h"
#include "ride/SoundManager.h"
#include "ride/TimeController.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace bullride::testing {

// A small ride scene: screens, the bull with its seat, two riders and their rag dolls, the ride
// controller, the sounds and the play clock. Tests adjust `options` before load().
class RideFixture : public EngineFixture {
protected:
    struct Options {
        int buildIndex = 3;
        bool tutorial = false;
        int bullType = 0;
        float stamina = 15.0f;
        float buckDamage = 30.0f;
        bool withClock = true;
    };

    // The frame time of the bull tests: a power of two, so timers add up exactly.
    static constexpr double kDt = 1.0 / 64.0;

    RideFixture() {
        rebuildEngine(&sink);
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
    }
    // Audio sources say goodbye to the sink as the scene goes.
    ~RideFixture() override { engine.reset(); }

    void load() {
        const Options o = options;
        engine->registerScene(o.buildIndex, [this, o](Engine& e) { build(e, o); });
        engine->loadSceneImmediately(o.buildIndex);
    }

    GameObject* shownRider() const {
        for (GameObject* r : riders)
            if (r->activeSelf())
                return r;
        return nullptr;
    }

    // Steps to the first frame of the next jerk and returns the scaled time at which its landing
    // is due, counted from that frame's time. The hold is the first draw the jerk makes, so a copy
    // of the random source taken just before that frame tells it.
    double stepToJerk(double dt = kDt, int maxFrames = 100000) {
        for (int i = 0; i < maxFrames && !bull->jurk; ++i) {
            Random before = random;
            engine->step(dt);
            if (bull->jurk) {
                const float hold = 0.4f + before.rangeReal(1.0f, 1.5f);
                return engine->scaledTime() + static_cast<double>(hold);
            }
        }
        ADD_FAILURE() << "no jerk began";
        return 0.0;
    }
    // Steps up to the last frame before the landing due at `due`.
    void stepToJustBeforeLanding(double due, double dt = kDt) {
        while (engine->scaledTime() + dt < due - 1e-6)
            engine->step(dt);
        ASSERT_TRUE(bull->jurk) << "landed early";
    }
    // Steps the landing frame itself.
    void stepLanding(double due, double dt = kDt) {
        stepToJustBeforeLanding(due, dt);
        engine->step(dt);
        ASSERT_FALSE(bull->jurk) << "no landing at " << due;
    }

    Options options;
    RecordingAudio sink;

    UIManager* ui = nullptr;
    UIImage* healthBar = nullptr;
    Bull* bull = nullptr;
    Animation* bullAnimation = nullptr;
    GameObject* cylinderParent = nullptr;
    GameObject* seat = nullptr;
    std::array<GameObject*, 2> riders{};
    std::array<GameObject*, 2> dollGroups{};
    std::array<GameObject*, 2> dolls{};
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    TimeController* clockComponent = nullptr;
    UIText* timerText = nullptr;
    UIImage* rideLeft = nullptr;

private:
    static std::vector<AudioClipRef> one(const char* name) { return {makeClip(name)}; }

    void build(Engine& e, const Options& o) {
        // Creation order is start order: the controller starts before the play clock.
        GameObject& uiObject = e.create("UIManager");
        ui = uiObject.add<UIManager>();
        healthBar = e.create("HealthBar").add<UIImage>();
        ui->healthBar = healthBar;
        ui->holderbtn = &e.create("HolderButton");
        ui->holderbtn->add<UIButton>();
        ui->staminaBtn = &e.create("StaminaButton");
        ui->staminaBtn->add<UIButton>();

        GameObject& bullObject = e.create("Bull");
        GameObject& model = e.create("BullModel", {}, &bullObject);
        bullAnimation = model.add<Animation>();
        cylinderParent = &e.create("CylinderParent", {}, &bullObject);
        cylinderParent->transform().localPosition = {0.0f, 1.5f, 0.0f};
        seat = &e.create("Cylinder", {}, cylinderParent);
        seat->transform().localPosition = {0.0f, 0.48f, 0.0f};
        bull = bullObject.add<Bull>();
        bull->playerType = o.bullType;
        bull->stamina = o.stamina;
        bull->BuckDamage = o.buckDamage;
        bull->cylinderParent = cylinderParent;
        bull->childCylinder = seat;

        const char* names[] = {"Girl", "Boy"};
        for (int r = 0; r < 2; ++r) {
            GameObject& rider = e.create(names[r], "Player", seat);
            rider.add<Player>()->playerType = r;
            auto* anim = rider.add<Animation>();
            for (const char* clip :
                 {"Idlegirl", "holdgirl", "StirUpgirl", "Idleman", "hold", "StirUp"})
                anim->addClip(clip);
            riders[static_cast<std::size_t>(r)] = &rider;

            GameObject& group = e.create(std::string("RagDollGroup") + names[r], {}, seat);
            group.setActive(false);
            GameObject& holder = e.create("RagDollHolder", {}, &group);
            GameObject& doll = e.create(std::string("RagDoll") + names[r], {}, &holder);
            doll.transform().localPosition = {0.0f, 5.0f, 0.0f}; // well above the ground
            doll.add<RigidBody>();
            dollGroups[static_cast<std::size_t>(r)] = &group;
            dolls[static_cast<std::size_t>(r)] = &doll;
            bull->ragDoll.push_back(&doll);
        }

        gm = e.create("GameManager").add<GameManager>();
        gm->isTotorial = o.tutorial;
        gm->players = {riders[0], riders[1]};

        GameObject& soundObject = e.create("SoundManager");
        sound = soundObject.add<SoundManager>();
        sound->audioSource = soundObject.add<AudioSource>();
        sound->manFall = one("man_fall");
        sound->girlFall = one("girl_fall");
        sound->levelComplete = one("level_complete");
        sound->girlOh = one("girl_oh");
        sound->boyOh = one("boy_oh");
        sound->bullSound = one("bull_sound");

        if (o.withClock) {
            clockComponent = e.create("TimeController").add<TimeController>();
            timerText = e.create("TimerText").add<UIText>();
            rideLeft = e.create("RideLeftBar").add<UIImage>();
            clockComponent->timerTxtsec = timerText;
            clockComponent->bullStamina = rideLeft;
        }
    }
};

} // namespace bullride::testing
