#include "menus/LoadingImage.h"
#include "menus/UIManager.h"
#include "menus/UI_SlideIn.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ModelView.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneKit.h"

namespace bullride::menu {

namespace {
// A card in the middle of a shaded screen that slides up each time the screen is shown.
GameObject& card(Build& b, GameObject& screen, const std::string& name, glm::vec2 size) {
    GameObject& c = kit::panel(b.e, screen, name, kCentre, {0, 0}, size, kCard);
    auto* slide = c.add<UI_SlideIn>();
    slide->slideType = SlideType::FromBottom;
    slide->smooth = 0.3f;
    return c;
}

// A square button showing a picture (sound, vibration) over its face.
GameObject& pictureButton(Build& b, GameObject& parent, const std::string& name, PictureRef picture,
                          glm::vec2 pos) {
    GameObject& button =
        kit::button(b.e, parent, name, "", kBottom, pos, {88, 88}, {1.0f, 1.0f, 1.0f, 1.0f});
    button.get<UIImage>()->picture = std::move(picture);
    return button;
}
} // namespace

GameObject& mainMenuScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "MenuScreen", true);
    kit::text(b.e, s, "GameTitle", "BULL RIDE", kTop, {0, -180}, {500, 96}, 80, kGold);
    kit::text(b.e, s, "GameSubtitle", "Hold on. Don't let go.", kTop, {0, -246}, {460, 40}, 28,
              kCream);

    // The first bull of the ranch with the cowgirl up, turning slowly.
    GameObject& stage = b.e.create("MenuStage", {}, &s);
    auto* rect = stage.add<UIRect>();
    rect->anchoredPosition = {0, 70};
    rect->size = {480, 360};
    stage.add<ModelView>();
    heroModel(b.e, stage);

    GameObject& buttons = b.e.create("MenuButtons", {}, &s);
    buttons.add<UIRect>()->size = {kit::kLayoutWidth, kit::kLayoutHeight};
    auto* slide = buttons.add<UI_SlideIn>();
    slide->slideType = SlideType::FromBottom;
    slide->smooth = 0.25f;
    onClick(
        kit::button(b.e, buttons, "PlayButton", "PLAY", kBottom, {0, 300}, {360, 116}, kGreen, 56),
        [&ui] { ui.Show_PlayerSelection(); });
    onClick(kit::button(b.e, buttons, "ShopButton", "SHOP", kBottom, {-95, 176}, {170, 84}, kOrange,
                        34),
            [&ui] { ui.Show_ShopMenu(); });
    onClick(
        kit::button(b.e, buttons, "RateButton", "RATE", kBottom, {95, 176}, {170, 84}, kBlue, 34),
        [&ui] { ui.Rate_Us(); });

    GameObject& sound = pictureButton(b, buttons, "SoundButton", ui.sound_OnState, {-180, 66});
    onClick(sound, [&ui] { ui.SoundBtnClicked(); });
    ui.soundButton = sound.get<UIImage>();
    GameObject& vibration = pictureButton(b, buttons, "VibrationButton", ui.vib_OnState, {-80, 66});
    onClick(vibration, [&ui] { ui.Vib_Btn(); });
    ui.vibButton = vibration.get<UIImage>();
    onClick(
        kit::button(b.e, buttons, "ExitButton", "QUIT", kBottom, {170, 66}, {130, 72}, kRed, 28),
        [&ui] { ui.show_ExitScreen(); });
    return s;
}

GameObject& shopScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "ShopMenu", false);
    header(b, s, "SHOP", [&ui] { ui.Show_Menu(); });
    GameObject& body = slidingBody(b, s, "ShopBody");
    GameObject& c = kit::panel(b.e, body, "ShopCard", kCentre, {0, 40}, {440, 380}, kCard);
    kit::text(b.e, c, "ShopSoon", "Bulls and riders\ncoming soon", kCentre, {0, 60}, {400, 120}, 36,
              kCream);
    kit::text(b.e, c, "CatalogueLabel", "Items in the catalogue", kCentre, {0, -60}, {400, 36}, 24,
              {0.85f, 0.80f, 0.72f, 1});
    ui.cars_text.push_back(
        &kit::text(b.e, c, "CatalogueCount", "", kCentre, {0, -110}, {200, 56}, 48, kGold));
    return s;
}

GameObject& loadingScreen(Build& b) {
    GameObject& s = kit::screen(b.e, b.canvas, "LoadingScreen", false, {0.07f, 0.05f, 0.04f, 1});
    kit::text(b.e, s, "LoadingHeadline", "GET READY!", kCentre, {0, 170}, {500, 90}, 64, kGold);
    b.loadingTitle =
        &kit::text(b.e, s, "LoadingTitle", "", kCentre, {0, 100}, {500, 44}, 32, kCream);
    kit::text(b.e, s, "LoadingTip",
              "Hold the grip as the bull lands.\nTap STAMINA before the bar runs dry.", kCentre,
              {0, -40}, {480, 90}, 26, {0.85f, 0.80f, 0.72f, 1});
    GameObject& frame = kit::panel(b.e, s, "LoadingBarFrame", kCentre, {0, -170}, {420, 34}, kCard);
    GameObject& bar = kit::panel(b.e, frame, "LoadingBar", kCentre, {0, 0}, {408, 22}, kOrange);
    auto* image = bar.get<UIImage>();
    image->filled = true;
    image->setFillAmount(0.0f);
    bar.add<LoadingImage>();
    b.loadingBar = image;
    kit::text(b.e, s, "LoadingLabel", "Loading...", kCentre, {0, -214}, {300, 36}, 26, kCream);
    return s;
}

GameObject& outOfEnergyScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "WatchVideoToGetFreeEnergy", false, kShade);
    GameObject& c = card(b, s, "OutOfEnergyCard", {440, 360});
    kit::text(b.e, c, "OutOfEnergyTitle", "OUT OF ENERGY", kTop, {0, -56}, {400, 60}, 40, kGold);
    kit::text(b.e, c, "OutOfEnergyText",
              "Every ride takes one bar.\nA new bar comes every minute,\nwatch the clock up top.",
              kCentre, {0, 10}, {400, 130}, 26, kCream);
    onClick(kit::button(b.e, c, "OutOfEnergyOk", "OK", kBottom, {0, 64}, {240, 84}, kGreen, 36),
            [&ui] { ui.Show_EnviromentSel(false); });
    return s;
}

GameObject& exitScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "ExitConfirmationMenu", false, kShade);
    GameObject& c = card(b, s, "ExitCard", {440, 300});
    kit::text(b.e, c, "ExitTitle", "Leave the rodeo?", kTop, {0, -70}, {400, 60}, 38, kCream);
    onClick(kit::button(b.e, c, "ExitYesButton", "YES", kBottom, {-100, 72}, {170, 88}, kRed, 36),
            [&ui] { ui.Exit_Game(); });
    onClick(kit::button(b.e, c, "ExitNoButton", "NO", kBottom, {100, 72}, {170, 88}, kGreen, 36),
            [&ui] { ui.show_MenuScreen(); });
    return s;
}

GameObject& notice(Build& b, const std::string& name, const std::string& text) {
    GameObject& n = kit::panel(b.e, b.canvas, name, kCentre, {0, 120}, {440, 110},
                               {0.55f, 0.10f, 0.08f, 0.95f});
    kit::text(b.e, n, name + "Text", text, kCentre, {0, 0}, {420, 100}, 30, kCream);
    n.setActive(false);
    return n;
}

} // namespace bullride::menu
