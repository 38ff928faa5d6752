/*
 * Assembles the two kinds of ride scene, a numbered level and the tutorial, from one shared
 * builder. That builder puts up the arena, the bull with its riders, the managers and the HUD, and
 * hands back pointers to the parts that still need tuning. A level then copies its table row onto
 * the bull and adds the clock, energy and cash offers. The tutorial adds hints and hides the HUD
 * pieces it has no use for. These later steps write into HUD widgets, so the HUD must be built
 * first.
 */
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/takeScreenShot.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/SoundManager.h"
#include "ride/TimeController.h"
#include "scenes/AdvertOffers.h"
#include "scenes/ArenaLook.h"
#include "scenes/ChosenLooks.h"
#include "scenes/GameSounds.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTable.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"
#include "state/SceneLayout.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

namespace bullride {

namespace {
std::vector<AudioClipRef> clips(std::initializer_list<const char*> names) {
    std::vector<AudioClipRef> out;
    for (const char* n : names)
        out.push_back(gameSound(n));
    return out;
}

void buildSoundManager(Engine& e) {
    GameObject& o = e.create("SoundManager");
    auto* sm = o.add<SoundManager>();
    sm->audioSource = o.add<AudioSource>();
    sm->manFall = clips({"man_fall_1", "man_fall_2"});
    sm->girlFall = clips({"girl_fall_1", "girl_fall_2"});
    sm->levelComplete = clips({"level_complete_1"});
    sm->girlOh = clips({"girl_oh_1", "girl_oh_2"});
    sm->boyOh = clips({"boy_oh_1", "boy_oh_2"});
    sm->bullSound = clips({"bull_snort_1", "bull_snort_2", "bull_snort_3"});
}

// Must run before buildRideHud, which adds its texts to this component's lists and lets its button
// handlers keep a reference to it.
UIManager& buildUiManager(Engine& e) {
    auto* ui = e.create("UIManager").add<UIManager>();
    ui->completed = clips({"cash_target_1"});
    ui->over = gameSound("over_1");
    ui->over1 = gameSound("over_2");
    ui->zombiesKilled = clips({"crowd_cheer_1"});
    return *ui;
}

// Plain pointers into objects the engine created. The HUD is a copy, but its pointers reach the
// same widgets.
struct RideScene {
    UIManager* ui;
    RideHud hud;
    Bull* bull;
};

RideScene buildRideScene(Engine& e, int arena, int bullType, int level, bool tutorial,
                         bool offersNext) {
    const ArenaLook& look = arenaLook(arena);
    buildArena(e, look, arena);
    const ChosenLooks looks = chosenLooks(e);
    // The looks are read once, so the component and the bull and riders built next agree on them.
    e.create("RideLooks").add<RideLooks>()->looks = looks;
    BullRig rig = buildBullAndRiders(e, bullType, level, looks);
    auto* gm = e.create("GameManager").add<GameManager>();
    gm->isTotorial = tutorial;
    gm->players = {rig.riders[0], rig.riders[1]};
    buildSoundManager(e);
    buildSoundObjects(e, look);
    UIManager& ui = buildUiManager(e);
    RideHud hud = buildRideHud(e, ui, offersNext);
    e.create("ScreenShooter").add<takeScreenShot>();
    buildAdvertComponent(e);
    return {&ui, hud, rig.bull};
}

// bullStamina gets the RideLeftBar image, the track of time left. The grip bar is another image,
// which the HUD gives to ui.healthBar.
void buildPlayClock(Engine& e, const RideHud& hud) {
    auto* clock = e.create("TimeController").add<TimeController>();
    clock->timerTxtsec = hud.timerText->get<UIText>();
    clock->bullStamina = hud.rideLeftBar->get<UIImage>();
}

// The hints sit between the grip bar and the rider's hat, clear of both; the last one, with its
// button, lies over the bull's legs, above the two ride buttons.
const glm::vec2 kHintAboveRider{0, 282};
// Room for two lines. Centred at 282, such a hint starts 148 below the screen's top (480 - 282 -
// 50), just under the grip bar's frame, which ends at 146.
constexpr float kShortHint = 100.0f;

GameObject& hint(Engine& e, GameObject& parent, const std::string& name, const std::string& text,
                 glm::vec2 pos, float height, bool shown) {
    GameObject& p = kit::panel(e, parent, name, {0.5f, 0.5f}, pos, {470, height},
                               {0.05f, 0.05f, 0.10f, 0.88f}, makePicture("RoundPanel"));
    kit::text(e, p, name + "Text", text, {0.5f, 0.5f}, {0, 0}, {450, height - 10}, 26);
    p.setActive(shown);
    return p;
}
} // namespace

// buildIndex does double duty: it sizes the bull and, compared with kLastLevelScene, decides
// whether the completion card has a Next button.
void buildLevelScene(Engine& e, const LevelRow& row) {
    RideScene scene = buildRideScene(e, row.arena, row.bullType, row.buildIndex, false,
                                     row.buildIndex < kLastLevelScene);
    Bull& bull = *scene.bull;
    bull.stamina = row.stamina;
    bull.reward = row.reward;
    bull.BuckDamage = row.buckDamage;
    bull.minTH = row.minTH;
    bull.maxTH = row.maxTH;
    bull.rotationDirection = row.rotationDirection;
    buildPlayClock(e, scene.hud);
    buildLevelEnergy(e, scene.hud);
    // The bull's stamina is also the ride's length in seconds: 15 is shown as "/ 15 s", and a
    // fraction is rounded.
    showRideLength(scene.hud, row.stamina);
    // Over the outcome screens and their energy display.
    buildCashOffers(e, *scene.ui);
}

// Uses arena 0, bull type 0 and the size of level 1. No table row is applied, so the bull keeps
// the settings its builder left.
void buildTutorialScene(Engine& e) {
    RideScene scene = buildRideScene(e, 0, 0, 1, true, false);
    UIManager& ui = *scene.ui;
    GameObject& on = *scene.hud.gameOnScreen;
    ui.tutorials[0] =
        &hint(e, on, "TutorialHint1", "Keep HOLD down every time\nthe bull lands, or you fall.",
              kHintAboveRider, kShortHint, true);
    ui.tutorials[1] =
        &hint(e, on, "TutorialHint2", "Your grip ran out! Let go\nof HOLD and tap STAMINA.",
              kHintAboveRider, kShortHint, false);
    GameObject& done =
        hint(e, on, "TutorialHint3",
             "STAMINA refills only while\nHOLD is up. Refill, then HOLD\nfor every landing.",
             {0, -95}, 150, false);
    // Hangs below the hint: its top is 8 under the panel's lower edge, and its bottom 10 above the
    // thumb buttons.
    GameObject& ok = kit::button(e, done, "TutorialDoneButton", "Let's ride", {0.5f, 0.0f},
                                 {0, -40}, {220, 64}, {0.20f, 0.70f, 0.35f, 1}, 26);
    // The capture refers to the UIManager itself, not to the local scene struct, so it stays valid
    // after this function returns.
    ok.get<UIButton>()->onClick.push_back([&ui] { ui.Home_Btn(); });
    ui.tutorials[2] = &done;
    // The ride never goes live here: no play clock, no pause, no cash to earn.
    e.findByName("PauseButton", false)->setActive(false);
    // These names must match the ones buildRideHud gives, since each result is used at once.
    // Hiding RideLeftFrame hides the bar inside it, but the flag and coin are children of the
    // screen and need their own calls.
    e.findByName("CashText", false)->setActive(false);
    e.findByName("TimerText", false)->setActive(false);
    e.findByName("RideLeftFrame", false)->setActive(false);
    e.findByName("FinishFlag", false)->setActive(false);
    e.findByName("CashIcon", false)->setActive(false);
    e.findByName("RideLengthText", false)->setActive(false);
}

} // namespace bullride
