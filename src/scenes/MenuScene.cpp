#include "scenes/MenuScene.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/BackGroundFitToScreen.h"
#include "menus/takeScreenShot.h"
#include "scenes/AdvertOffers.h"
#include "scenes/ArenaLook.h"
#include "scenes/GameSounds.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneKit.h"
#include "shops/PrefabManager.h"
#include "shops/ShopManager.h"
#include "uimanager/UIManager.h"
#include "widgets/SpriteRenderer.h"

namespace bullride {

namespace {
// The world behind the menu: a picture that covers the whole view of an orthographic camera.
void buildBackdrop(Engine& e) {
    GameObject& cam = kit::node(e, "Main Camera", nullptr, {0.0f, 0.0f, 10.0f});
    cam.setTag(std::string(kMainCameraTag));
    auto* camera = cam.add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    GameObject& backdrop = kit::node(e, "MenuBackdrop");
    auto* sprite = backdrop.add<SpriteRenderer>();
    sprite->sprite = makePicture("MenuBackdrop", 0.36f, 0.20f, 0.12f, 1);
    // Drawn for a phone held upright; on another shape of screen it still covers the view.
    sprite->size = {9.0f, 16.0f};
    backdrop.add<BackGroundFitToScreen>();
}

void buildMusic(Engine& e) {
    GameObject& music = e.create("BackGroundMusic", "BackGroundMusic");
    auto* src = music.add<AudioSource>();
    src->clip = gameSound("bg_music_menu");
    src->loop = true;
}

UIManager& buildUiManager(Engine& e) {
    auto* ui = e.create("UIManager").add<UIManager>();
    // The cash sits beside a coin: the number alone.
    ui->showCashText = false;
    // A locked page is veiled, its padlock in the middle; an open page's picture is clear, so
    // its model shows.
    ui->environmentLocked = makePicture("EnvironmentLocked", 0.10f, 0.06f, 0.05f, 0.72f);
    for (int env = 0; env < 3; ++env)
        ui->environmentUnLocked.push_back(makePicture(arenaLook(env).name, 1, 1, 1, 0));
    ui->levelsLocked = makePicture("LevelLocked", 0.10f, 0.06f, 0.05f, 0.72f);
    ui->levelsUnLocked = {makePicture("LevelOpen", 1, 1, 1, 0)};
    ui->sound_OnState = makePicture("IconSound");
    ui->sound_OffState = makePicture("IconMute");
    ui->vib_OnState = makePicture("IconVibrate");
    ui->vib_OffState = makePicture("IconStill");
    return *ui;
}
} // namespace

void buildMenuScene(Engine& e) {
    buildBackdrop(e);
    buildMusic(e);
    UIManager& ui = buildUiManager(e);
    menu::Build b{e, ui, kit::canvas(e)};

    // The loading screen first: the bull choices write what it announces.
    GameObject& loading = menu::loadingScreen(b);
    GameObject& main = menu::mainMenuScreen(b);
    GameObject& shop = menu::shopScreen(b);
    GameObject& riders = menu::riderScreen(b);
    GameObject& arenas = menu::environmentScreen(b);
    // An outfit chosen in the shop goes on to the arena choice.
    b.riderShop->envSelection = &arenas;
    b.bullShop->envSelection = &arenas;
    GameObject& bulls1 = menu::bullScreen(b, 0);
    GameObject& bulls2 = menu::bullScreen(b, 1);
    GameObject& bulls3 = menu::bullScreen(b, 2);
    // After the bull screens: its tiles show their pages' locks.
    GameObject& map = menu::levelMapScreen(b);
    GameObject& outOfEnergy = menu::outOfEnergyScreen(b);
    GameObject& exit = menu::exitScreen(b);
    ui.allScreens = kit::screensWithOffers(e, b.canvas,
                                           {&main, &shop, &riders, &arenas, &map, &bulls1, &bulls2,
                                            &bulls3, &loading, &outOfEnergy, &exit});
    // The answer no to the quit question goes back to the main menu.
    ui.menuScreen = &main;
    ui.exitScreen = &exit;

    // The shop shows its own two balances where the cash and the energy are elsewhere.
    menu::topBar(b, {&main, &riders, &arenas, &map, &bulls1, &bulls2, &bulls3, &outOfEnergy},
                 loading);
    ui.reqCoinsPopUp = &menu::notice(b, "NotEnoughCashNotice", "Not enough cash!");

    e.create("PrefabManager").add<PrefabManager>();
    e.create("ScreenShooter").add<takeScreenShot>();
    // The rewarded videos: the component for the run, and the cash offers over everything.
    buildAdvertComponent(e);
    buildCashOffers(e, ui);
}

} // namespace bullride
