/*
 * Builds the menu's plain screens: the main menu, the loading screen, the out-of-energy and quit
 * questions, and the small notices. Each function creates its objects under the shared canvas in
 * Build and returns the root, which the scene gives to the UIManager to show and hide. Button
 * clicks go straight to UIManager methods through a captured reference, so the manager has to
 * outlive the buttons. Widgets that other code changes later, such as the setting icons and the
 * loading title and bar, are kept as pointers in the UIManager or in Build.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ModelView.h"
#include "menus/LoadingImage.h"
#include "menus/UI_SlideIn.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneKit.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"

namespace bullride::menu {

namespace {
const Colour kMuted{0.85f, 0.80f, 0.72f, 1};

// A card in the middle of a shaded screen, its title in a band on top, that slides up each
// time the screen is shown; what is on it slides with it.
GameObject& card(Build& b, GameObject& screen, const std::string& name, glm::vec2 size,
                 const std::string& title, Colour band) {
    GameObject& c =
        kit::panel(b.e, screen, name, kCentre, {0, 20}, size, kCard, makePicture("RoundPanel"));
    // The band is 88 high and centred 44 below the card's top edge, so it sits flush with that
    // edge. Content anchored to the top has to start lower than 88.
    kit::panel(b.e, c, name + "Band", kTop, {0, -44}, {size.x, 88}, band,
               makePicture("RoundPanel"));
    kit::text(b.e, c, name + "Title", title, kTop, {0, -44}, {size.x - 40, 64}, 40, kCream);
    auto* slide = c.add<UI_SlideIn>();
    slide->slideType = SlideType::FromBottom;
    slide->smooth = 0.3f;
    return c;
}

// A square button whose icon shows a setting; the icon is what the setting's picture changes.
UIImage& settingButton(Build& b, GameObject& parent, const std::string& name,
                       const PictureRef& picture, glm::vec2 pos, std::function<void()> toggle) {
    // The picture may be null, in which case the button is built with an empty icon name.
    GameObject& button = kit::iconButton(b.e, parent, name, "", picture ? picture->name : "",
                                         kBottom, pos, {92, 92}, kBlue);
    onClick(button, std::move(toggle));
    // The icon is looked up by name, SoundButton giving SoundButtonIcon, and the result is used at
    // once. This name must stay the one kit::iconButton gives its icon.
    UIImage* icon = button.findChild(name + "Icon")->get<UIImage>();
    // Puts the manager's own picture object on the icon in place of the one made from its name.
    // The manager's on-state pictures therefore have to be set before the main menu is built.
    icon->picture = picture;
    return *icon;
}
} // namespace

GameObject& mainMenuScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "MenuScreen", true);
    kit::text(b.e, s, "GameTitle", "BULL RIDE", kTop, {0, -186}, {500, 96}, 84, kGold);
    kit::text(b.e, s, "GameSubtitle", "Hold on. Don't let go.", kTop, {0, -250}, {460, 40}, 28,
              kCream);

    // The first bull with the cowgirl up, turning slowly.
    GameObject& stage = b.e.create("MenuStage", {}, &s);
    auto* rect = stage.add<UIRect>();
    rect->anchoredPosition = {0, 60};
    rect->size = {420, 310};
    stage.add<ModelView>();
    // The ModelView must be on the stage by now: heroModel aims the stage's camera through it and
    // skips that step silently when there is none.
    heroModel(b.e, stage);

    GameObject& buttons = b.e.create("MenuButtons", {}, &s);
    // The group has the size of the whole layout, so children anchored to its bottom land where
    // they would on the screen itself. The title and the bull are outside the group and do not
    // slide with it.
    buttons.add<UIRect>()->size = {kit::kLayoutWidth, kit::kLayoutHeight};
    auto* slide = buttons.add<UI_SlideIn>();
    slide->slideType = SlideType::FromBottom;
    slide->smooth = 0.25f;
    // Shop and Rate below are 184 wide and centred at -98 and 98, so they span -190 to 190, the
    // same width as this button.
    onClick(kit::iconButton(b.e, buttons, "PlayButton", "PLAY", "IconPlay", kBottom, {0, 300},
                            {380, 116}, kGreen, 54),
            [&ui] { ui.Show_PlayerSelection(); });
    b.shopButton = &kit::iconButton(b.e, buttons, "ShopButton", "SHOP", "IconBag", kBottom,
                                    {-98, 178}, {184, 88}, kOrange, 32);
    onClick(*b.shopButton, [&ui] { ui.Show_ShopMenu(); });
    onClick(kit::iconButton(b.e, buttons, "RateButton", "RATE", "IconStar", kBottom, {98, 178},
                            {184, 88}, kBlue, 32),
            [&ui] { ui.Rate_Us(); });
    ui.soundButton = &settingButton(b, buttons, "SoundButton", ui.sound_OnState, {-190, 70},
                                    [&ui] { ui.SoundBtnClicked(); });
    ui.vibButton = &settingButton(b, buttons, "VibrationButton", ui.vib_OnState, {-84, 70},
                                  [&ui] { ui.Vib_Btn(); });
    onClick(kit::iconButton(b.e, buttons, "ExitButton", "QUIT", "IconPower", kBottom, {160, 70},
                            {168, 80}, kRed, 28),
            [&ui] { ui.show_ExitScreen(); });
    return s;
}

GameObject& loadingScreen(Build& b) {
    GameObject& s = kit::screen(b.e, b.canvas, "LoadingScreen", false, {0.09f, 0.05f, 0.04f, 1});
    kit::icon(b.e, s, "LoadingBull", "IconBull", kCentre, {0, 250}, 150, kGold);
    kit::text(b.e, s, "LoadingHeadline", "GET READY!", kCentre, {0, 110}, {500, 90}, 66, kGold);
    // Starts empty. The pointer lets the bull choices write the title, which is why this screen
    // has to be built before them.
    b.loadingTitle =
        &kit::text(b.e, s, "LoadingTitle", "", kCentre, {0, 40}, {500, 44}, 32, kCream);
    kit::text(b.e, s, "LoadingTip",
              "Keep HOLD down as the bull lands.\nLet go of HOLD to tap STAMINA.", kCentre,
              {0, -80}, {500, 90}, 24, kMuted);
    GameObject& frame = kit::panel(b.e, s, "LoadingBarFrame", kCentre, {0, -200}, {420, 36},
                                   {0.04f, 0.02f, 0.01f, 1});
    frame.get<UIImage>()->filled = true; // drawn as a pill, always full
    // Six units smaller than its frame on each side, 408 by 24 inside 420 by 36, which leaves a
    // dark rim around the fill.
    GameObject& bar = kit::panel(b.e, frame, "LoadingBar", kCentre, {0, 0}, {408, 24}, kOrange);
    auto* image = bar.get<UIImage>();
    image->filled = true;
    // The bar starts empty, unlike its frame, which has the same pill shape but keeps its full
    // fill.
    image->setFillAmount(0.0f);
    bar.add<LoadingImage>();
    b.loadingBar = image;
    kit::text(b.e, s, "LoadingLabel", "Loading...", kCentre, {0, -246}, {300, 36}, 26, kCream);
    return s;
}

GameObject& outOfEnergyScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "WatchVideoToGetFreeEnergy", false, kShade);
    GameObject& c = card(b, s, "OutOfEnergyCard", {460, 460}, "OUT OF ENERGY", kOrange);
    kit::icon(b.e, c, "OutOfEnergyBolt", "IconBolt", kTop, {0, -150}, 80, kGold);
    kit::text(b.e, c, "OutOfEnergyText",
              "Every ride takes one bar, and a new\none comes every minute. Or watch a\nshort "
              "video for a free bar now.",
              kCentre, {0, -10}, {420, 120}, 25, kCream);
    // Centred 124 above the card's bottom and 84 high, it ends at 82, six units above the top of
    // the button below at 46 + 30 = 76.
    onClick(kit::iconButton(b.e, c, "FreeEnergyButton", "WATCH  +1", "IconBolt", kBottom, {0, 124},
                            {300, 84}, kPurple, 32),
            [&ui] { ui.GetFreeEnergy(); });
    onClick(kit::button(b.e, c, "FreeEnergyNoButton", "Not now", kBottom, {0, 46}, {200, 60},
                        {0.40f, 0.40f, 0.42f, 1}, 26),
            [&ui] { ui.Hide_WatchVideerGetEnergy(); });
    return s;
}

GameObject& exitScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "ExitConfirmationMenu", false, kShade);
    GameObject& c = card(b, s, "ExitCard", {460, 300}, "LEAVE THE RODEO?", kRed);
    kit::text(b.e, c, "ExitText", "Your progress is saved.", kCentre, {0, -6}, {420, 40}, 26,
              kMuted);
    onClick(kit::iconButton(b.e, c, "ExitYesButton", "YES", "IconCross", kBottom, {-108, 64},
                            {190, 84}, kRed, 32),
            [&ui] { ui.Exit_Game(); });
    // No does not just close the card: it asks the manager for the main menu, which buildMenuScene
    // has set as its menuScreen.
    onClick(kit::iconButton(b.e, c, "ExitNoButton", "NO", "IconPlay", kBottom, {108, 64}, {190, 84},
                            kGreen, 32),
            [&ui] { ui.show_MenuScreen(); });
    return s;
}

// A notice hangs from the canvas and not from a screen, so it does not depend on which screen is
// open. It is built hidden, and the caller keeps the returned object to show it.
GameObject& notice(Build& b, const std::string& name, const std::string& text) {
    GameObject& n = kit::panel(b.e, b.canvas, name, kCentre, {0, 150}, {440, 100},
                               {0.62f, 0.12f, 0.08f, 0.96f}, makePicture("RoundPanel"));
    kit::text(b.e, n, name + "Text", text, kCentre, {0, 0}, {420, 90}, 32, kCream);
    n.setActive(false);
    return n;
}

} // namespace bullride::menu
