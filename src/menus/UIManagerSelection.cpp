#include "menus/UIManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/SceneRefs.h"
#include "platform/UIImage.h"
#include "ride/GameManager.h"
#include "state/SavedKeys.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace bullride {

namespace {

constexpr int kFirstLevelScene = 1;
constexpr int kLastLevelScene = 9;
constexpr int kLevelsPerEnvironment = 3;
// Environment e opens with its first level, level 3·e; the first is open whatever is stored.
constexpr int kLevelsBeforeEnvironment[] = {std::numeric_limits<int>::min(), 3, 6};

PictureRef pictureAt(const std::vector<PictureRef>& pictures, std::size_t i) {
    return i < pictures.size() ? pictures[i] : nullptr;
}

UIImage* imageOf(GameObject* o) {
    return o ? o->get<UIImage>() : nullptr;
}

} // namespace

void UIManagerSelection::exposeOperations() {
    expose("Update_Lock_Scenes", &UIManagerSelection::Update_Lock_Scenes);
    expose("Update_SelectedLevel", &UIManagerSelection::Update_SelectedLevel);
    expose("Start_Game", &UIManagerSelection::Start_Game);
    expose("Retry_Btn", &UIManagerSelection::Retry_Btn);
    expose("LoadLevel", &UIManagerSelection::LoadLevel);
    expose("Next_Level", &UIManagerSelection::Next_Level);
    expose("Play", &UIManagerSelection::Play);
    expose("ContinueBtn", &UIManagerSelection::ContinueBtn);
}

void UIManagerSelection::Update_Lock_Scenes() {
    const int n = engine().store().getInt(keys::LevelNo, 0);

    const std::size_t envCount = std::min<std::size_t>(environments.size(), 3);
    for (std::size_t e = 0; e < envCount; ++e) {
        const bool open = n >= kLevelsBeforeEnvironment[e];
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
    if (b < kFirstLevelScene || b > kLastLevelScene)
        return;
    // The level after b; the last level points at itself.
    const int next = std::min(b + 1, kLastLevelScene) - kFirstLevelScene;
    const int environment = next / kLevelsPerEnvironment;
    const int bull = next % kLevelsPerEnvironment;
    KeyValueStore& store = engine().store();
    store.setInt(keys::bullPageKey(environment), bull);
    store.setInt(keys::envSel, environment);
}

void UIManagerSelection::Start_Game() {
    ui().Show_Only_Menu("GameOnScreen");
    GameManager::gameStart = true;
}

void UIManagerSelection::Retry_Btn(int /*isPaused*/) {
    engine().loadScene(engine().activeSceneIndex());
}

void UIManagerSelection::LoadLevel(int levelNo) {
    engine().loadSceneInBackground(levelNo);
}

int UIManagerSelection::nextLevelToLoad() const {
    const KeyValueStore& store = engine().store();
    int s = store.getInt(keys::Completed_Levels, 1);
    // Past the last level in sequence the cash-target completion has stored a random one.
    if (s > maxLevels)
        s = store.getInt(keys::LoadedLevel, 1);
    return s;
}

void UIManagerSelection::Next_Level() {
    engine().loadScene(nextLevelToLoad());
}

void UIManagerSelection::Play() {
    const double delay = engine().activeSceneIndex() == 0 ? 1.0 : 0.1;
    engine().scheduler().after(
        ui(), delay, [this] { engine().loadScene(nextLevelToLoad()); }, "Load_After_Time");
}

void UIManagerSelection::ContinueBtn() {
    const int v = engine().store().getInt(keys::Completed_Level, 1);
    if (v < 1)
        return;
    if (v <= 18)
        engine().loadScene(v);
    else
        engine().loadScene(engine().random().rangeInclusive(9, 17));
}

} // namespace bullride
