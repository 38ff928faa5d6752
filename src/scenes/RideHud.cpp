#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ride/RidePayLines.h"
#include "scenes/AdvertOffers.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"
#include "scenes/StatLine.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"

#include <cstdio>
#include <functional>

namespace bullride {

namespace {
const Colour kPanel{0.08f, 0.06f, 0.05f, 0.78f};
const Colour kCard{0.10f, 0.09f, 0.12f, 0.94f};
const Colour kShade{0.0f, 0.0f, 0.0f, 0.50f};
const Colour kGreen{0.20f, 0.70f, 0.35f, 1};
const Colour kOrange{0.95f, 0.55f, 0.15f, 1};
const Colour kBlue{0.20f, 0.45f, 0.85f, 1};
const Colour kRed{0.80f, 0.22f, 0.18f, 1};
const Colour kGold{1.0f, 0.85f, 0.30f, 1};
const Colour kMuted{0.78f, 0.78f, 0.82f, 1};
const Colour kCopper{0.90f, 0.55f, 0.30f, 1};
const Colour kStarPink{1.0f, 0.60f, 0.75f, 1};
const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kCentre{0.5f, 0.5f};

// One size per role, on every screen.
constexpr float kTitleSize = 44.0f;
constexpr float kRowSize = 26.0f;
constexpr float kButtonSize = 28.0f;
constexpr float kSmallSize = 22.0f;

// The shared look of the ride's controls: thumb-sized, equal, each with its icon.
constexpr float kThumb = 176.0f;
const glm::vec2 kWide{300.0f, 76.0f};

void onClick(GameObject& button, std::function<void()> action) {
    button.get<UIButton>()->onClick.push_back(std::move(action));
}

GameObject& icon(Engine& e, GameObject& parent, const std::string& name, const char* picture,
                 glm::vec2 anchor, glm::vec2 pos, float side, Colour colour = {1, 1, 1, 1}) {
    return kit::icon(e, parent, name, picture, anchor, pos, side, colour);
}

GameObject& iconButton(Engine& e, GameObject& parent, const std::string& name,
                       const std::string& label, const char* picture, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, Colour colour) {
    return kit::iconButton(e, parent, name, label, picture, anchor, pos, size, colour, kButtonSize);
}

// A card: the screen's content on a rounded panel with margins, its title in a band on top.
GameObject& card(Engine& e, GameObject& screen, const std::string& name, float height,
                 const std::string& titleName, const std::string& title, Colour band,
                 Colour titleColour = {1, 1, 1, 1}, float y = 30.0f, float titleSize = kTitleSize) {
    GameObject& c = kit::panel(e, screen, name, kCentre, {0, y}, {460, height}, kCard,
                               makePicture("RoundPanel"));
    kit::panel(e, c, name + "Band", kTop, {0, -44}, {460, 88}, band, makePicture("RoundPanel"));
    kit::text(e, c, titleName, title, kTop, {0, -44}, {420, 64}, titleSize, titleColour);
    return c;
}

// A place on a card of that height (centred on the screen at the card's height), given from
// the card's top: controls sit on the screen itself, over their card.
glm::vec2 onCard(float cardHeight, glm::vec2 fromTop, float cardY = 30.0f) {
    return {fromTop.x, cardY + cardHeight / 2.0f + fromTop.y};
}

// A row of a card: its label on the left, the value on the right.
UIText& row(Engine& e, GameObject& card, const std::string& name, const std::string& label, float y,
            const std::string& valueName = {}) {
    UIText& l =
        kit::text(e, card, name + "Label", label, kTop, {-60, y}, {260, 36}, kRowSize, kMuted);
    l.align = TextAlign::Left;
    UIText& v = kit::text(e, card, valueName.empty() ? name + "Value" : valueName, "", kTop,
                          {140, y}, {120, 36}, kRowSize);
    v.align = TextAlign::Right;
    return v;
}

// The three statistics the rules write ("Time Spend 3" and the like), kept as they write them
// but hidden, each shown as a labelled row with its unit.
void statistics(Engine& e, GameObject& card, const std::string& prefix, UIManager& ui, float y) {
    struct Stat {
        const char* name;
        const char* label;
        const char* unit;
        std::vector<UIText*> UIManager::*list;
    };
    const Stat stats[] = {
        {"TimeSpendText", "Time on the bull", " s", &UIManager::timeSpendToCompleteTxt},
        {"TimesPlayedText", "Falls", "", &UIManager::timesPlayedTxt},
        {"PointsText", "Points", "", &UIManager::pointsTxt}};
    for (const Stat& s : stats) {
        UIText& rules = kit::text(e, card, prefix + s.name, "", kTop, {0, y}, {420, 36}, kRowSize);
        rules.object().setActive(false);
        (ui.*s.list).push_back(&rules);
        auto* line = e.create(prefix + s.name + "Line", {}, &card).add<StatLine>();
        line->source = &rules;
        line->value = &row(e, card, prefix + s.name + "Row", s.label, y);
        line->unit = s.unit;
        y -= 42.0f;
    }
}

// What the ride paid, each balance with its icon, and on a first completion what each buys.
void payRow(Engine& e, GameObject& card, float y) {
    struct Pay {
        const char* name;
        const char* picture;
        Colour colour;
        UIText* RidePayLines::*text;
    };
    const Pay pays[] = {{"PaidCash", "IconCoin", kGold, &RidePayLines::cash},
                        {"PaidCoins", "IconCoin", kCopper, &RidePayLines::coins},
                        {"PaidPoints", "IconStar", kStarPink, &RidePayLines::points}};
    // On a root object: it must hear the payments made before the card is shown.
    auto* lines = e.create("RidePayLines").add<RidePayLines>();
    float x = -180.0f;
    for (const Pay& p : pays) {
        icon(e, card, std::string(p.name) + "Icon", p.picture, kTop, {x, y}, 32, p.colour);
        UIText& t = kit::text(e, card, std::string(p.name) + "Text", "", kTop, {x + 55, y},
                              {80, 36}, kRowSize, p.colour);
        t.align = TextAlign::Left;
        lines->*p.text = &t;
        x += 145.0f;
    }
    UIText& first = kit::text(e, card, "FirstCompletionText", RidePayLines::kWhatEachBuys, kTop,
                              {0, y - 36}, {440, 28}, 16, kMuted);
    lines->firstCompletionLine = &first.object();
}

GameObject& gameOnScreen(Engine& e, GameObject& canvas, UIManager& ui, RideHud& hud) {
    GameObject& s = kit::screen(e, canvas, "GameOnScreen", true);
    // The grip: its bar, its name and its icon.
    GameObject& frame = kit::panel(e, s, "HealthBarFrame", kTop, {10, -126}, {400, 40}, kPanel);
    GameObject& bar = kit::panel(e, frame, "HealthBar", kCentre, {0, 0}, {386, 28}, kGreen);
    bar.get<UIImage>()->filled = true;
    ui.healthBar = bar.get<UIImage>();
    icon(e, s, "GripIcon", "IconGrip", kTop, {-214, -126}, 40);
    kit::text(e, s, "GripLabel", "GRIP", kTop, {10, -92}, {200, 28}, kSmallSize);

    // The ride: time left as a track that runs out towards the finish flag; the front end
    // draws the bull on the track's end.
    GameObject& rideFrame = kit::panel(e, s, "RideLeftFrame", kTop, {16, -176}, {330, 20}, kPanel);
    GameObject& rideLeft =
        kit::panel(e, rideFrame, "RideLeftBar", kCentre, {0, 0}, {320, 12}, kOrange);
    rideLeft.get<UIImage>()->filled = true;
    hud.rideLeftBar = &rideLeft;
    icon(e, s, "FinishFlag", "IconFlag", kTop, {-172, -172}, 38);

    // The clock: time ridden against the ride's length.
    UIText& timer = kit::text(e, s, "TimerText", "00.00", {0.0f, 1.0f}, {78, -44}, {124, 48}, 36);
    timer.align = TextAlign::Right;
    hud.timerText = &timer.object();
    UIText& length = kit::text(e, s, "RideLengthText", "", {0.0f, 1.0f}, {192, -50}, {90, 36},
                               kSmallSize, kMuted);
    length.align = TextAlign::Left;
    hud.rideLengthText = &length;

    // The player's cash, with its coin.
    icon(e, s, "CashIcon", "IconCoin", {1.0f, 1.0f}, {-236, -44}, 34);
    UIText& cash =
        kit::text(e, s, "CashText", "0", {1.0f, 1.0f}, {-150, -44}, {124, 34}, 24, kGold);
    cash.align = TextAlign::Left;
    ui.cashtext.push_back(&cash);

    GameObject& pause = iconButton(e, s, "PauseButton", "", "IconPause", {1.0f, 1.0f}, {-44, -44},
                                   {68, 68}, kPanel);
    pause.findChild("PauseButtonIcon")->get<UIRect>()->anchoredPosition = {34, 0};
    onClick(pause, [&ui] { ui.Pause_Btn_Clicked(); });

    GameObject& stamina = iconButton(e, s, "StaminaButton", "STAMINA", "IconBolt", {0.0f, 0.0f},
                                     {125, 140}, {kThumb, kThumb}, kOrange);
    stamina.get<UIButton>()->onPress.push_back([&ui] { ui.Increase_Bar(); });
    stamina.get<UIButton>()->onRelease.push_back([&ui] { ui.StaminaBtn_Up(); });
    ui.staminaBtn = &stamina;

    GameObject& holder = iconButton(e, s, "HolderButton", "HOLD", "IconGrip", {1.0f, 0.0f},
                                    {-125, 140}, {kThumb, kThumb}, kBlue);
    holder.get<UIButton>()->onPress.push_back([&ui] { ui.Holder_Btn_Down(); });
    holder.get<UIButton>()->onRelease.push_back([&ui] { ui.Holder_Btn_Up(); });
    ui.holderbtn = &holder;
    return s;
}

GameObject& pausedScreen(Engine& e, GameObject& canvas, UIManager& ui) {
    GameObject& s = kit::screen(e, canvas, "PausedScreen", false, kShade);
    // Tall enough for four buttons one under the other: Quit never sits on Home.
    constexpr float kHeight = 700.0f;
    GameObject& c = card(e, s, "PausedCard", kHeight, "PausedTitle", "Paused", kBlue);
    statistics(e, c, "Paused", ui, -126);
    UIText& energy = kit::text(e, c, "EnergyText", "", kTop, {0, -256}, {420, 36}, kRowSize, kGold);
    ui.energyText.push_back(&energy);
    onClick(iconButton(e, s, "ResumeButton", "Resume", "IconPlay", kCentre,
                       onCard(kHeight, {0, -330}), kWide, kGreen),
            [&ui] { ui.Resume_Btn(); });
    onClick(iconButton(e, s, "RetryButton", "Retry", "IconRetry", kCentre,
                       onCard(kHeight, {0, -420}), kWide, kOrange),
            [&ui] { ui.Retry_Btn(1); });
    onClick(iconButton(e, s, "HomeButton", "Home", "IconHome", kCentre, onCard(kHeight, {0, -510}),
                       kWide, kBlue),
            [&ui] { ui.Home_Btn(); });
    onClick(iconButton(e, s, "QuitButton", "Quit", "IconCross", kCentre, onCard(kHeight, {0, -606}),
                       {200, 64}, kRed),
            [&ui] { ui.show_ExitScreen(); });
    return s;
}

GameObject& secondPauseScreen(Engine& e, GameObject& canvas, UIManager& ui) {
    GameObject& s = kit::screen(e, canvas, "Paused", false, kShade);
    card(e, s, "PausedCard2", 320, "PausedTitle2", "Paused", kBlue);
    onClick(iconButton(e, s, "ResumeButton", "Resume", "IconPlay", kCentre, onCard(320, {0, -150}),
                       kWide, kGreen),
            [&ui] { ui.Resume_Btn(); });
    onClick(iconButton(e, s, "HomeButton", "Home", "IconHome", kCentre, onCard(320, {0, -245}),
                       kWide, kBlue),
            [&ui] { ui.Home_Btn(); });
    return s;
}

GameObject& completedScreen(Engine& e, GameObject& canvas, UIManager& ui, RideHud& hud,
                            bool offersNext) {
    GameObject& s = kit::screen(e, canvas, "LevelCompleted", false, {0, 0, 0, 0.30f});
    // Taller and higher than the failure's card: a row of the two cash offers above Next.
    constexpr float kHeight = 600.0f, kY = 70.0f;
    GameObject& c =
        card(e, s, "CompletedCard", kHeight, "CompletedTitle", "Ride complete!", kGreen, kGold, kY);
    for (int i = -1; i <= 1; ++i)
        icon(e, c, "CompletedStar", "IconStar", kTop, {i * 70.0f, -136 + (i == 0 ? 8.0f : 0.0f)},
             i == 0 ? 60.0f : 46.0f, kGold);
    hud.rideOnFinish =
        &kit::text(e, c, "CompletedRideText", "", kTop, {0, -196}, {420, 36}, kRowSize);
    // The reward in the wording the rules give it, kept but hidden: the pay row shows it.
    UIText& earned =
        kit::text(e, c, "CashEarnedText", "", kTop, {20, -246}, {300, 36}, kRowSize, kGold);
    earned.object().setActive(false);
    ui.cashEarnedTxt.push_back(&earned);
    payRow(e, c, -246);
    // The value says "cash 150" itself, so the label does not name it again.
    UIText& total = row(e, c, "CompletedCash", "You now have", -318, "CompletedCashText");
    ui.cashtext.push_back(&total);
    buildCashOfferButtons(e, s, ui, onCard(kHeight, {0, -372}, kY).y);
    // The next ride costs an energy bar; after the last bull there is none to ride.
    if (offersNext) {
        GameObject& next = iconButton(e, s, "NextButton", "Next", "IconPlay", kCentre,
                                      onCard(kHeight, {0, -460}, kY), kWide, kGreen);
        onClick(next, [&ui] { ui.Next_Btn(); });
        kit::energyCost(e, next);
        hud.nextButton = &next;
    } else
        kit::text(e, c, "LastBullText", "That was the last bull!", kTop, {0, -460}, {420, 50},
                  kRowSize + 4, kGold);
    onClick(iconButton(e, s, "HomeButton", "Home", "IconHome", kCentre,
                       onCard(kHeight, {0, -548}, kY), kWide, kBlue),
            [&ui] { ui.Home_Btn(); });
    return s;
}

GameObject& gameOverScreen(Engine& e, GameObject& canvas, UIManager& ui, RideHud& hud) {
    GameObject& s = kit::screen(e, canvas, "GameOverMenu", false, kShade);
    // Taller and higher than it was: the retry paid by a video sits above the paid one.
    constexpr float kHeight = 640.0f, kY = 70.0f;
    GameObject& c = card(e, s, "GameOverCard", kHeight, "GameOverTitle", "You were thrown!",
                         {0.22f, 0.06f, 0.06f, 1}, {1.0f, 0.42f, 0.32f, 1}, kY, kTitleSize - 4);
    hud.rideOnFall = &kit::text(e, c, "GameOverRideText", "", kTop, {0, -128}, {420, 36}, kRowSize);
    statistics(e, c, "GameOver", ui, -182);
    // The cash the player holds; a fall writes it through the total texts. (The lifetime
    // "Score" is fed by the shops' cash updates, never by a ride, so it has no place here.)
    icon(e, c, "TotalCashIcon", "IconCoin", kTop, {-206, -316}, 28);
    UIText& cash = row(e, c, "TotalCash", "Cash", -316, "TotalCashText");
    ui.totalCash.push_back(&cash);
    buildVideoRetryButton(e, s, ui, onCard(kHeight, {0, -396}, kY).y);
    hud.videoRetryButton = ui.videoEnergyBtn;
    // Another ride after a fall costs an energy bar.
    GameObject& retry = iconButton(e, s, "RetryButton", "Retry", "IconRetry", kCentre,
                                   onCard(kHeight, {0, -494}, kY), kWide, kOrange);
    onClick(retry, [&ui] { ui.Retry_Btn_Clicked(); });
    kit::energyCost(e, retry);
    hud.retryButton = &retry;
    onClick(iconButton(e, s, "HomeButton", "Home", "IconHome", kCentre,
                       onCard(kHeight, {0, -582}, kY), kWide, kBlue),
            [&ui] { ui.Home_Btn(); });
    return s;
}

GameObject& exitScreen(Engine& e, GameObject& canvas, UIManager& ui) {
    GameObject& s = kit::screen(e, canvas, "ExitConfirmationMenu", false, kShade);
    card(e, s, "ExitCard", 260, "ExitTitle", "Quit the game?", kRed);
    onClick(iconButton(e, s, "ExitYesButton", "Yes", "IconCross", kCentre,
                       onCard(260, {-105, -170}), {190, 76}, kRed),
            [&ui] { ui.Exit_Game(); });
    onClick(iconButton(e, s, "ExitNoButton", "No", "IconPlay", kCentre, onCard(260, {105, -170}),
                       {190, 76}, kGreen),
            [&ui] { ui.show_MenuScreen(); });
    return s;
}

GameObject& loadingScreen(Engine& e, GameObject& canvas) {
    GameObject& s = kit::screen(e, canvas, "LoadingScreen", false, {0.05f, 0.05f, 0.08f, 1});
    kit::text(e, s, "LoadingText", "Loading...", kCentre, {0, 0}, {400, 60}, 40);
    return s;
}
} // namespace

RideHud buildRideHud(Engine& e, UIManager& ui, bool offersNext) {
    RideHud hud;
    GameObject& canvas = kit::canvas(e);
    hud.canvas = &canvas;
    hud.gameOnScreen = &gameOnScreen(e, canvas, ui, hud);
    GameObject& paused = pausedScreen(e, canvas, ui);
    GameObject& secondPause = secondPauseScreen(e, canvas, ui);
    hud.completedScreen = &completedScreen(e, canvas, ui, hud, offersNext);
    hud.gameOverScreen = &gameOverScreen(e, canvas, ui, hud);
    GameObject& exit = exitScreen(e, canvas, ui);
    ui.allScreens =
        kit::screensWithOffers(e, canvas,
                               {hud.gameOnScreen, &paused, &secondPause, hud.completedScreen,
                                hud.gameOverScreen, &exit, &loadingScreen(e, canvas)});
    // The quit question is asked from the pause screen: "No" goes back there, still paused.
    ui.menuScreen = &paused;
    ui.exitScreen = &exit;
    auto* line = e.create("RideLengthWatcher").add<RideLengthLine>();
    line->onFall = hud.rideOnFall;
    line->onFinish = hud.rideOnFinish;
    return hud;
}

void showRideLength(RideHud& hud, float seconds) {
    if (!hud.rideLengthText)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "/ %.0f s", seconds);
    hud.rideLengthText->text = text;
}

} // namespace bullride
