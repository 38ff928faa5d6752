#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "headless/GameHost.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelTable.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace bullride {
namespace {

constexpr double kDt = 1.0 / 30.0;

std::vector<UIButton*> activeButtons(Engine& e) {
    std::vector<UIButton*> out;
    for (GameObject* o : e.objects())
        if (auto* b = o->get<UIButton>(); b && o->activeInHierarchy())
            out.push_back(b);
    return out;
}

// A player mashing every button on screen, paging, pausing, going home and riding again, must
// never break a rule that holds in every state: a known scene, a time scale of 0 or 1, and in a
// ride a bar within 0..1.
TEST(SceneSoakTest, MashingEveryButtonOfEverySceneKeepsTheGameSound) {
    for (int scene : {kMenuScene, 1, 2, 3, 4, 5, 6, 7, 8, 9, kTutorialScene}) {
        HostOptions options;
        options.seed = static_cast<std::uint64_t>(scene);
        GameHost host(options);
        registerGameScenes(host.engine());
        UIManager::soundOn = true;
        GameManager::gameStart = true;
        // Past the first start, which would take the menu to the tutorial at once.
        host.store().setInt(keys::TutorialShown, 1);
        ASSERT_TRUE(host.engine().loadSceneImmediately(scene));
        Random fingers(1000 + static_cast<std::uint64_t>(scene));
        for (int frame = 0; frame < 40 * 30; ++frame) {
            auto buttons = activeButtons(host.engine());
            if (!buttons.empty() && fingers.rangeInclusive(0, 5) == 0) {
                UIButton* b = buttons[static_cast<std::size_t>(
                    fingers.rangeExclusive(0, static_cast<int>(buttons.size())))];
                switch (fingers.rangeInclusive(0, 2)) {
                case 0:
                    b->press();
                    break;
                case 1:
                    b->release();
                    break;
                default:
                    b->press();
                    b->release();
                    b->click();
                }
            }
            host.step(kDt);
            UIManager* ui = UIManager::Instance();
            ASSERT_NE(ui, nullptr) << "scene " << scene << " frame " << frame;
            const int now = host.engine().activeSceneIndex();
            ASSERT_TRUE(now >= kMenuScene && now <= kTutorialScene) << now;
            if (now != kMenuScene) {
                ASSERT_NE(ui->healthBar, nullptr);
                const float bar = ui->healthBar->fillAmount();
                ASSERT_GE(bar, 0.0f);
                ASSERT_LE(bar, 1.0f);
            }
            const float scale = host.engine().timeScale();
            ASSERT_TRUE(scale == 0.0f || scale == 1.0f);
        }
    }
    UIManager::resetRunStatics();
    GameManager::gameStart = true;
}

// Every operation a scene control or script may call without arguments runs safely in the menu,
// a level scene and the tutorial, whatever state the ride is in.
TEST(SceneSoakTest, EveryArgumentFreeOperationRunsSafelyInEveryKindOfScene) {
    for (int scene : {kMenuScene, 1, kTutorialScene}) {
        GameHost host({});
        registerGameScenes(host.engine());
        host.store().setInt(keys::TutorialShown, 1);
        ASSERT_TRUE(host.engine().loadSceneImmediately(scene));
        for (int round = 0; round < 2; ++round) {
            for (GameObject* o : host.engine().objects()) {
                for (const auto& c : o->components()) {
                    std::vector<std::string> names;
                    for (const auto& [name, op] : c->operations())
                        names.push_back(name);
                    for (const std::string& name : names) {
                        if (name == "Exit_Game")
                            continue; // would end the run
                        std::string error;
                        c->callOperation(name, {}, &error); // wrong argument counts just refuse
                    }
                }
            }
            for (int i = 0; i < 60; ++i)
                host.step(kDt);
            if (host.engine().activeSceneIndex() != scene)
                host.engine().loadSceneImmediately(scene);
        }
        EXPECT_FALSE(host.app().quitRequested());
    }
    UIManager::resetRunStatics();
    GameManager::gameStart = true;
}

} // namespace
} // namespace bullride
