#include "menus/UIManagerSelection.h"

#include "base/Log.h"
#include "energy/TimeSpanEnergyBars.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "menus/UIManagerScreens.h"
#include "ride/GameManager.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIImage.h"

#include <algorithm>
#include <cstddef>

namespace bullride {

namespace {

PictureRef pictureAt(const std::vector<PictureRef>& pictures, std::size_t i) {
    return i < pictures.size() ? pictures[i] : nullptr;
}

} // namespace

void UIManagerSelection::exposeOperations() {
    exposeMenuOperations();
    expose("Update_Lock_Scenes", &UIManagerSelection::Update_Lock_Scenes);
    expose("Update_SelectedLevel", &UIManagerSelection::Update_SelectedLevel);
    expose("Start_Game", &UIManagerSelection::Start_Game);
    expose("PlayGame", &UIManagerSelection::PlayGame);
    expose("Next_Btn", &UIManagerSelection::Next_Btn);
    expose("Retry_Btn_Clicked", &UIManagerSelection::Retry_Btn_Clicked);
    expose("Retry_Btn", &UIManagerSelection::Retry_Btn);
    expose("LoadLevel", &UIManagerSelection::LoadLevel);
    expose("Next_Level", &UIManagerSelection::Next_Level);
    expose("Play", &UIManagerSelection::Play);
    expose("ContinueBtn", &UIManagerSelection::ContinueBtn);
}

void UIManagerSelection::Update_Lock_Scenes() {
    const int n = keys::read(engine().store(), keys::LevelNo);

    const std::size_t envCount = std::min<std::size_t>(environments.size(), kEnvironmentCount);
    for (std::size_t e = 0; e < envCount; ++e) {
        // An environment opens with its first level; the first is open whatever is stored.
        const bool open = e == 0 || n >= levelNumber(levelIndex(static_cast<int>(e), 0));
        setPicture(imageOf(environments[e]),
                   open ? pictureAt(environmentUnLocked, e) : environmentLocked);
    }

    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool open = static_cast<long long>(i) <= n;
        setPicture(imageOf(levels[i]), open ? pictureAt(levelsUnLocked, 0) : levelsLocked);
    }
}

void UIManagerSelection::Update_SelectedLevel() {
    const int b = engine().activeSceneIndex();
    // The menu and the tutorial scene have no level after them.
    if (!isLevelScene(b))
        return;
    // The level after b; the last level points at itself.
    const int next = std::min(b + 1, kLastLevelScene);
    KeyValueStore& store = engine().store();
    store.setInt(keys::bullPageKey(environmentOf(next)), bullPageOf(next));
    store.setInt(keys::envSel, environmentOf(next));
}

void UIManagerSelection::Start_Game() {
    screensGroup().Show_Only_Menu("GameOnScreen");
    GameManager::gameStart = true;
}

void UIManagerSelection::loadCharged(int buildIndex) {
    // The energy bars take a bar and load, or refuse with their notice.
    if (TimeSpanEnergyBars* energy = TimeSpanEnergyBars::Instance()) {
        energy->BtnPlayStart(buildIndex);
        return;
    }
    // A ride that must be paid for is not given away by a scene that cannot charge it.
    engine().log().error("No energy bars in scene " + std::to_string(engine().activeSceneIndex()) +
                         "; the ride in scene " + std::to_string(buildIndex) + " does not start");
}

bool UIManagerSelection::aBarIsThereToCharge() {
    TimeSpanEnergyBars* energy = TimeSpanEnergyBars::Instance();
    return !energy || energy->hasBarToCharge();
}

void UIManagerSelection::loadFree(int buildIndex, SceneLoad when) {
    if (when == SceneLoad::InBackground)
        engine().loadSceneInBackground(buildIndex);
    else
        engine().loadScene(buildIndex);
}

void UIManagerSelection::PlayGame(int lvlNo) {
    // The page the bull selection of the level's environment opens on next time.
    engine().store().setInt(keys::bullPageKey(environmentOf(lvlNo)), bullPageOf(lvlNo));
    loadCharged(lvlNo);
}

void UIManagerSelection::Next_Btn() {
    const int b = engine().activeSceneIndex();
    // After the last level comes the tutorial's build index: no ride to pay a bar for.
    if (b >= kLastLevelScene) {
        engine().log().warning("Next_Btn: scene " + std::to_string(b) +
                               " has no next level; nothing charged");
        return;
    }
    loadCharged(b + 1);
}

void UIManagerSelection::Retry_Btn_Clicked() {
    loadCharged(engine().activeSceneIndex());
}

void UIManagerSelection::Retry_Btn(int /*isPaused*/) {
    loadFree(engine().activeSceneIndex());
}

void UIManagerSelection::LoadLevel(int levelNo) {
    loadFree(levelNo, SceneLoad::InBackground);
}

int UIManagerSelection::nextLevelToLoad() const {
    const KeyValueStore& store = engine().store();
    int s = keys::read(store, keys::Completed_Levels);
    // Past the last level in sequence the cash-target completion has stored a random one.
    if (s > maxLevels)
        s = keys::read(store, keys::LoadedLevel);
    return s;
}

void UIManagerSelection::Next_Level() {
    loadFree(nextLevelToLoad());
}

void UIManagerSelection::Play() {
    const double delay = engine().activeSceneIndex() == kMenuScene ? 1.0 : 0.1;
    engine().scheduler().after(
        owner(), delay, [this] { loadFree(nextLevelToLoad()); }, "Load_After_Time");
}

void UIManagerSelection::ContinueBtn() {
    // Continue takes the stored build index up to 18, and past that one drawn from 9 to 17.
    constexpr int kHighestStored = 18;
    constexpr int kFirstDrawn = 9;
    constexpr int kLastDrawn = 17;
    const int v = keys::read(engine().store(), keys::Completed_Level);
    if (v < 1)
        return;
    loadFree(v <= kHighestStored ? v : engine().random().rangeInclusive(kFirstDrawn, kLastDrawn));
}

} // namespace bullride
