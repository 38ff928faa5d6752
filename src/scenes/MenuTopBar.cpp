/*
 * Builds the strip above the menu screens, with the cash at the left and the energy at the right,
 * and hands its parts to the TimeSpanEnergyBars component. That component sits on a separate
 * holder, which also shows or hides the strip along with the watched screens. One energy text is
 * placed on the loading screen instead, so that screen must exist first.
 */
#include "energy/TimeSpanEnergyBars.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneKit.h"
#include "uimanager/UIManager.h"
#include "widgets/ShownWith.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"

#include <string>

namespace bullride::menu {

namespace {
// Sets how many slots and bars are made and how wide the glow is. The pill's own width is fixed,
// so a larger count needs a wider pill.
constexpr int kBars = 9;
// Centre to centre; the bars are 13 wide, which leaves 6 between them.
constexpr float kPipStep = 19.0f;
const Colour kPip{1.0f, 0.80f, 0.20f, 1};
const Colour kSlot{0.30f, 0.24f, 0.18f, 1};
const Colour kPill{0.08f, 0.05f, 0.04f, 0.8f};
const Colour kGlow{0.35f, 0.85f, 0.45f, 0.30f};

void cashPill(Build& b, GameObject& bar) {
    // Centred 121 from the left and 210 wide, so its left edge is 16 from the side of the screen.
    GameObject& pill = kit::panel(b.e, bar, "CashPill", {0, 1}, {121, -48}, {210, 58}, kPill,
                                  makePicture("RoundPanel"));
    kit::icon(b.e, pill, "CashCoin", "IconCoin", {0, 0.5f}, {30, 0}, 40);
    // Appended, so cash texts registered by other screens stay in the list.
    b.ui.cashtext.push_back(
        &kit::text(b.e, pill, "MenuCashText", "0", {0, 0.5f}, {104, 0}, {100, 44}, 32, kCream));
    // More cash: the get-cash offer.
    UIManager& ui = b.ui;
    onClick(
        kit::button(b.e, pill, "MoreCashButton", "+", {1, 0.5f}, {-30, 0}, {46, 46}, kGreen, 34),
        [&ui] { ui.GetCash_Btn(); });
}
} // namespace

TimeSpanEnergyBars& topBar(Build& b, const std::vector<GameObject*>& screens,
                           GameObject& loadingScreen) {
    GameObject& bar = b.e.create("TopBar", {}, &b.canvas);
    auto* rect = bar.add<UIRect>();
    // As large as the layout, so the pills' corner anchors fall on the screen's corners.
    rect->size = {kit::kLayoutWidth, kit::kLayoutHeight};
    cashPill(b, bar);

    GameObject& holder = b.e.create("EnergyBars");
    auto* energy = holder.add<TimeSpanEnergyBars>();
    energy->isMenuScreen = true;
    // The bar follows the screens it belongs on.
    auto* follow = holder.add<ShownWith>();
    // The watcher is on the holder and not on the bar, so hiding the bar does not switch off the
    // object that has to show it again.
    follow->target = &bar;
    follow->watched = screens;

    // Spans 248 to 532 on the 540 wide layout, clear of the cash pill, which ends at 226.
    GameObject& pill = kit::panel(b.e, bar, "EnergyPill", {1, 1}, {-150, -48}, {284, 58}, kPill,
                                  makePicture("RoundPanel"));
    kit::icon(b.e, pill, "EnergyBolt", "IconBolt", {0, 0.5f}, {26, 0}, 38, kPip);
    // 9 * 19 + 8 = 179 wide, from 42.5 to 221.5 in the pill, enough to surround bars that run from
    // 53 to 218.
    GameObject& glow =
        kit::panel(b.e, pill, "EnergyGlow", {0, 0.5f}, {132, 0}, {kBars * kPipStep + 8, 40}, kGlow);
    for (int i = 0; i < kBars; ++i) {
        // The centre of slot i: 59.5 for the first, 211.5 for the last.
        const float x = 50.0f + kPipStep * static_cast<float>(i) + kPipStep / 2.0f;
        // An empty slot stays behind each bar, so the player sees how many are missing.
        kit::panel(b.e, pill, "EnergySlot" + std::to_string(i), {0, 0.5f}, {x, 0}, {13, 30}, kSlot);
        energy->EnergyBars.push_back(&kit::panel(b.e, pill, "EnergyBar" + std::to_string(i),
                                                 {0, 0.5f}, {x, 0}, {13, 30}, kPip));
    }
    energy->energiesTxt.push_back(
        &kit::text(b.e, pill, "EnergyCountText", "", {1, 0.5f}, {-34, 0}, {64, 44}, 28, kCream));
    GameObject& fillTrack = kit::panel(b.e, pill, "EnergyFillFrame", {0.5f, 0}, {0, 5}, {250, 6},
                                       {0.2f, 0.15f, 0.1f, 1});
    GameObject& fill = kit::panel(b.e, fillTrack, "EnergyFill", kCentre, {0, 0}, {250, 6}, kOrange);
    // The fill has the track's full size; its fill amount, not its width, sets how much is drawn.
    fill.get<UIImage>()->filled = true;
    energy->energyBar = fill.get<UIImage>();

    UIText& countdown =
        kit::text(b.e, bar, "EnergyCountdown", "", {1, 1}, {-62, -96}, {110, 28}, 24, kPip);
    // A child of the countdown, so the two are hidden and shown together.
    kit::text(b.e, countdown.object(), "EnergyCountdownLabel", "Next bar", kCentre, {-110, 0},
              {110, 28}, 22, kCream);

    // Shown on the loading screen as the ride is paid for.
    UIText& starting = kit::text(b.e, loadingScreen, "RideStarting", "-1 ENERGY  -  HERE WE GO!",
                                 kCentre, {0, -300}, {480, 44}, 30, kPip);
    starting.object().setActive(false);
    // The ride text belongs to the loading screen, so hiding the bar leaves it alone; the glow and
    // the countdown go with the bar.
    energy->EnergyGOs = {&starting.object(), &glow, &countdown.object()};
    energy->popUp = &notice(b, "NoEnergyNotice", "No energy left!");
    return *energy;
}

} // namespace bullride::menu
