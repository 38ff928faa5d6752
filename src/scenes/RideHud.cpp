#include "menus/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/AdvertOffers.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"

#include <functional>

namespace bullride {

namespace {
const Colour kPanel{0.08f, 0.06f, 0.05f, 0.78f};
const Colour kShade{0.0f, 0.0f, 0.0f, 0.55f};
const Colour kGreen{0.20f, 0.70f, 0.35f, 1};
const Colour kOrange{0.95f, 0.55f, 0.15f, 1};
const Colour kBlue{0.20f, 0.45f, 0.85f, 1};
const Colour kRed{0.80f, 0.22f, 0.18f, 1};
const Colour kGold{1.0f, 0.85f, 0.30f, 1};
const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kCentre{0.5f, 0.5f};

void onClick(GameObject& button, std::function<void()> action) {
    button.get<UIButton>()->onClick.push_back(std::move(action));
}

UIText& title(Engine& e, GameObject& screen, const std::string& name, const std::string& value,
              Colour colour = kGold) {
    return kit::text(e, screen, name, value, kTop, {0, -200}, {500, 70}, 48, colour);
}

// The three statistics lines of the pause and failure screens.
void statistics(Engine& e, GameObject& parent, const std::string& prefix, UIManager& ui, float y) {
    ui.timeSpendToCompleteTxt.push_back(
        &kit::text(e, parent, prefix + "TimeSpendText", "", kCentre, {0, y}, {440, 40}, 28));
    ui.timesPlayedTxt.push_back(
        &kit::text(e, parent, prefix + "TimesPlayedText", "", kCentre, {0, y - 45}, {440, 40}, 28));
    ui.pointsTxt.push_back(
        &kit::text(e, parent, prefix + "PointsText", "", kCentre, {0, y - 90}, {440, 40}, 28));
}

GameObject& gameOnScreen(Engine& e, GameObject& canvas, UIManager& ui, RideHud& hud) {
    GameObject& s = kit::screen(e, canvas, "GameOnScreen", true);
    GameObject& frame = kit::panel(e, s, "HealthBarFrame", kTop, {0, -118}, {384, 38}, kPanel);
    GameObject& bar = kit::panel(e, frame, "HealthBar", kCentre, {0, 0}, {370, 26}, kGreen);
    bar.get<UIImage>()->filled = true;
    ui.healthBar = bar.get<UIImage>();
    kit::text(e, s, "GripLabel", "GRIP", kTop, {0, -86}, {200, 28}, 22);

    GameObject& rideFrame = kit::panel(e, s, "RideLeftFrame", kTop, {0, -156}, {304, 18}, kPanel);
    GameObject& rideLeft =
        kit::panel(e, rideFrame, "RideLeftBar", kCentre, {0, 0}, {296, 10}, kOrange);
    rideLeft.get<UIImage>()->filled = true;
    hud.rideLeftBar = &rideLeft;

    UIText& timer = kit::text(e, s, "TimerText", "00.00", {0.0f, 1.0f}, {75, -40}, {130, 44}, 34);
    hud.timerText = &timer.object();
    ui.cashtext.push_back(
        &kit::text(e, s, "CashText", "0", {1.0f, 1.0f}, {-60, -156}, {100, 30}, 24, kGold));

    GameObject& pause =
        kit::button(e, s, "PauseButton", "II", {1.0f, 1.0f}, {-48, -48}, {70, 70}, kPanel, 30);
    onClick(pause, [&ui] { ui.Pause_Btn_Clicked(); });

    GameObject& stamina = kit::button(e, s, "StaminaButton", "STAMINA", {0.0f, 0.0f}, {115, 140},
                                      {180, 180}, kOrange, 28);
    stamina.get<UIButton>()->onPress.push_back([&ui] { ui.Increase_Bar(); });
    stamina.get<UIButton>()->onRelease.push_back([&ui] { ui.StaminaBtn_Up(); });
    ui.staminaBtn = &stamina;

    GameObject& holder =
        kit::button(e, s, "HolderButton", "HOLD", {1.0f, 0.0f}, {-115, 140}, {200, 200}, kBlue, 34);
    holder.get<UIButton>()->onPress.push_back([&ui] { ui.Holder_Btn_Down(); });
    holder.get<UIButton>()->onRelease.push_back([&ui] { ui.Holder_Btn_Up(); });
    ui.holderbtn = &holder;
    return s;
}

GameObject& pausedScreen(Engine& e, GameObject& canvas, UIManager& ui) {
    GameObject& s = kit::screen(e, canvas, "PausedScreen", false, kShade);
    title(e, s, "PausedTitle", "Paused");
    statistics(e, s, "Paused", ui, 120);
    ui.energyText.push_back(&kit::text(e, s, "EnergyText", "", kCentre, {0, -20}, {440, 40}, 26));
    onClick(kit::button(e, s, "ResumeButton", "Resume", kCentre, {0, -110}, {300, 80}, kGreen),
            [&ui] { ui.Resume_Btn(); });
    onClick(kit::button(e, s, "RetryButton", "Retry", kCentre, {0, -210}, {300, 80}, kOrange),
            [&ui] { ui.Retry_Btn(1); });
    onClick(kit::button(e, s, "HomeButton", "Home", kCentre, {0, -310}, {300, 80}, kBlue),
            [&ui] { ui.Home_Btn(); });
    onClick(kit::button(e, s, "QuitButton", "Quit", kCentre, {0, -400}, {200, 60}, kRed, 24),
            [&ui] { ui.show_ExitScreen(); });
    return s;
}

GameObject& secondPauseScreen(Engine& e, GameObject& canvas, UIManager& ui) {
    GameObject& s = kit::screen(e, canvas, "Paused", false, kShade);
    title(e, s, "PausedTitle2", "Paused");
    onClick(kit::button(e, s, "ResumeButton", "Resume", kCentre, {0, 0}, {300, 80}, kGreen),
            [&ui] { ui.Resume_Btn(); });
    onClick(kit::button(e, s, "HomeButton", "Home", kCentre, {0, -100}, {300, 80}, kBlue),
            [&ui] { ui.Home_Btn(); });
    return s;
}

GameObject& completedScreen(Engine& e, GameObject& canvas, UIManager& ui, bool offersNext) {
    GameObject& s = kit::screen(e, canvas, "LevelCompleted", false, kShade);
    title(e, s, "CompletedTitle", "Level Completed!");
    ui.cashEarnedTxt.push_back(
        &kit::text(e, s, "CashEarnedText", "", kCentre, {0, 140}, {440, 44}, 32, kGold));
    ui.cashtext.push_back(
        &kit::text(e, s, "CompletedCashText", "", kCentre, {0, 90}, {440, 40}, 28));
    // The next ride costs an energy bar; after the last bull there is none to ride.
    buildCashOfferButtons(e, s, ui, -5);
    if (offersNext)
        onClick(kit::button(e, s, "NextButton", "Next", kCentre, {0, -110}, {300, 80}, kGreen),
                [&ui] { ui.Next_Btn(); });
    else
        kit::text(e, s, "LastBullText", "That was the last bull!", kCentre, {0, -110}, {440, 50},
                  32, kGold);
    onClick(kit::button(e, s, "HomeButton", "Home", kCentre, {0, -210}, {300, 80}, kBlue),
            [&ui] { ui.Home_Btn(); });
    return s;
}

GameObject& gameOverScreen(Engine& e, GameObject& canvas, UIManager& ui) {
    GameObject& s = kit::screen(e, canvas, "GameOverMenu", false, kShade);
    title(e, s, "GameOverTitle", "You were thrown!", {1.0f, 0.45f, 0.35f, 1});
    statistics(e, s, "GameOver", ui, 200);
    // The cash the player holds; a fall writes it through the total texts. (The lifetime
    // "Score" is fed by the shops' cash updates, never by a ride, so it has no place here.)
    kit::text(e, s, "TotalCashLabel", "Cash", kCentre, {-50, 60}, {140, 36}, 24);
    ui.totalCash.push_back(&kit::text(e, s, "TotalCashText", "", kCentre, {50, 60}, {140, 36}, 24));
    buildVideoRetryButton(e, s, ui, -25);
    // Another ride after a fall costs an energy bar.
    onClick(kit::button(e, s, "RetryButton", "Retry", kCentre, {0, -110}, {300, 80}, kOrange),
            [&ui] { ui.Retry_Btn_Clicked(); });
    onClick(kit::button(e, s, "HomeButton", "Home", kCentre, {0, -210}, {300, 80}, kBlue),
            [&ui] { ui.Home_Btn(); });
    return s;
}

GameObject& exitScreen(Engine& e, GameObject& canvas, UIManager& ui) {
    GameObject& s = kit::screen(e, canvas, "ExitConfirmationMenu", false, kShade);
    title(e, s, "ExitTitle", "Quit the game?", {1, 1, 1, 1});
    onClick(kit::button(e, s, "ExitYesButton", "Yes", kCentre, {-90, 0}, {160, 80}, kRed),
            [&ui] { ui.Exit_Game(); });
    onClick(kit::button(e, s, "ExitNoButton", "No", kCentre, {90, 0}, {160, 80}, kGreen),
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
    hud.completedScreen = &completedScreen(e, canvas, ui, offersNext);
    hud.gameOverScreen = &gameOverScreen(e, canvas, ui);
    GameObject& exit = exitScreen(e, canvas, ui);
    ui.allScreens =
        kit::screensWithOffers(e, canvas,
                               {hud.gameOnScreen, &paused, &secondPause, hud.completedScreen,
                                hud.gameOverScreen, &exit, &loadingScreen(e, canvas)});
    // The quit question is asked from the pause screen: "No" goes back there, still paused.
    ui.menuScreen = &paused;
    ui.exitScreen = &exit;
    return hud;
}

} // namespace bullride
