/*
 * Builds the energy display that goes with a ride's outcome screens. One TimeSpanEnergyBars on a
 * holder object drives it: each panel, text and bar is created on the HUD canvas and its address
 * handed to that component, while a ShownWith on the same holder ties the display to the completed
 * and game-over screens. The no-energy notice comes last, because its text is shared with the
 * OutOfEnergyGuide built after it.
 */
#include "energy/OutOfEnergyGuide.h"
#include "energy/TimeSpanEnergyBars.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"
#include "widgets/ShownWith.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <string>

namespace bullride {

namespace {
const Colour kPip{1.0f, 0.80f, 0.20f, 1};
const Colour kTrack{0.08f, 0.06f, 0.05f, 0.85f};
const Colour kGlow{0.35f, 0.85f, 0.45f, 0.35f};
const Colour kSlot{0.30f, 0.26f, 0.20f, 1};
const Colour kFill{0.95f, 0.65f, 0.15f, 1};
const Colour kNotice{0.55f, 0.10f, 0.08f, 0.95f};
const glm::vec2 kCentre{0.5f, 0.5f};

constexpr int kBars = 9;
constexpr float kPipStep = 38.0f;
// Below the outcome screens' buttons.
constexpr float kDisplayY = -330.0f;
// Under the energy display, over the card's shade: how to go on with no bar left.
void buildOutOfEnergyGuide(Engine& e, const RideHud& hud, UIText& noticeText) {
    // Centred at -438 and 66 high, the line has its top at -405, five units under the display's
    // bottom edge at -330 - 70 = -400. Move the two together.
    GameObject& line = kit::panel(e, *hud.canvas, "OutOfEnergyLine", kCentre, {0, -438}, {480, 66},
                                  kNotice, makePicture("RoundPanel"));
    UIText& text =
        kit::text(e, line, "OutOfEnergyText", "", kCentre, {0, 0}, {460, 60}, 20, {1, 1, 1, 1});
    line.setActive(false);
    auto* guide = e.create("OutOfEnergyGuide").add<OutOfEnergyGuide>();
    guide->cards = {hud.completedScreen, hud.gameOverScreen};
    // Either button may be null, so the guide gets just those that exist: with no next button the
    // list holds the retry button alone.
    for (GameObject* b : {hud.nextButton, hud.retryButton})
        if (b)
            guide->chargedButtons.push_back(b);
    guide->videoRetry = hud.videoRetryButton;
    guide->line = &line;
    guide->lineText = &text;
    guide->noticeText = &noticeText;
}
} // namespace

void buildLevelEnergy(Engine& e, const RideHud& hud) {
    GameObject& holder = e.create("EnergyBars");
    auto* energy = holder.add<TimeSpanEnergyBars>();
    energy->isMenuScreen = false;

    GameObject& display =
        kit::panel(e, *hud.canvas, "EnergyDisplay", kCentre, {0, kDisplayY}, {420, 140}, kTrack);
    auto* follow = holder.add<ShownWith>();
    follow->target = &display;
    follow->watched = {hud.completedScreen, hud.gameOverScreen};

    energy->energiesTxt.push_back(&kit::text(e, display, "EnergiesLeftText", "", kCentre, {0, 46},
                                             {400, 34}, 26, {1, 1, 1, 1}));
    GameObject& glow =
        kit::panel(e, display, "EnergyGlow", kCentre, {0, 4}, {kBars * kPipStep + 12, 34}, kGlow);
    for (int i = 0; i < kBars; ++i) {
        // Centres the row: with nine bars the middle index is 4, so bar 0 stands at -152, bar 4 at
        // 0 and bar 8 at 152. The bars are pushed from left to right, so their index in EnergyBars
        // is their place in the row.
        const float x = (static_cast<float>(i) - (kBars - 1) / 2.0f) * kPipStep;
        // An empty slot stays behind each bar, so the player sees how many are missing.
        kit::panel(e, display, "EnergySlot" + std::to_string(i), kCentre, {x, 4}, {30, 24}, kSlot);
        energy->EnergyBars.push_back(&kit::panel(e, display, "EnergyBar" + std::to_string(i),
                                                 kCentre, {x, 4}, {30, 24}, kPip));
    }
    GameObject& fillTrack = kit::panel(e, display, "EnergyFillFrame", kCentre, {0, -22},
                                       {kBars * kPipStep, 10}, kTrack);
    // Two units smaller than its frame on each side, 338 by 6 inside 342 by 10, so the track shows
    // as a border.
    GameObject& fill =
        kit::panel(e, fillTrack, "EnergyFill", kCentre, {0, 0}, {kBars * kPipStep - 4, 6}, kFill);
    fill.get<UIImage>()->filled = true;
    energy->energyBar = fill.get<UIImage>();

    UIText& countdown =
        kit::text(e, display, "EnergyCountdown", "", kCentre, {60, -48}, {140, 30}, 24, kPip);
    // A child of the countdown, so its offset counts from the countdown's centre: 60 - 140 puts it
    // at -80 on the display.
    kit::text(e, countdown.object(), "EnergyCountdownLabel", "Next bar in", kCentre, {-140, 0},
              {160, 30}, 22, {1, 1, 1, 1});

    // Shown as a charged ride starts loading.
    UIText& starting = kit::text(e, *hud.canvas, "RideStarting", "Here we go!", kCentre, {0, 20},
                                 {400, 44}, 34, kPip);
    starting.object().setActive(false);
    energy->EnergyGOs = {&starting.object(), &glow, &countdown.object()};

    GameObject& notice =
        kit::panel(e, *hud.canvas, "NoEnergyNotice", kCentre, {0, 20}, {440, 110}, kNotice);
    UIText& noticeText =
        kit::text(e, notice, "NoEnergyText", "No energy left!\nWait for the next bar.", kCentre,
                  {0, 0}, {420, 100}, 28, {1, 1, 1, 1});
    notice.setActive(false);
    energy->popUp = &notice;
    buildOutOfEnergyGuide(e, hud, noticeText);
}

} // namespace bullride
