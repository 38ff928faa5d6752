#include "scenes/GameSounds.h"
#include "common/Autoplay.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "headless/GameHost.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelTable.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace bullride {
namespace {

// The window makes every sound of gameSounds() before the first frame; a sound a scene plays
// that is not among them would be made in the frame that plays it.
TEST(GameSoundsTest, EverySoundTheScenesPlayIsMadeAtStart) {
    std::set<const AudioClip*> known;
    for (const AudioClipRef& c : gameSounds())
        known.insert(c.get());
    std::set<std::string> played, strangers;
    for (int scene : {kMenuScene, 1, 4, 7, kTutorialScene})
        for (int rider : {0, 1})
            for (bool bot : {false, true}) {
                HostOptions options;
                options.seed = static_cast<std::uint64_t>(scene * 4 + rider * 2 + bot);
                GameHost host(options);
                registerGameScenes(host.engine());
                host.audio().listener = [&](const AudioClip& clip) {
                    (known.count(&clip) ? played : strangers).insert(clip.name);
                };
                UIManager::soundOn = true;
                GameManager::gameStart = true;
                host.store().setInt(keys::playerSel, rider);
                host.store().setInt(keys::TutorialShown, 1);
                ASSERT_TRUE(host.engine().loadSceneImmediately(scene));
                std::unique_ptr<AutoplayBot> player;
                if (bot)
                    player = std::make_unique<AutoplayBot>(host.engine(), 180, 9.0, 5);
                for (int frame = 0; frame < 40 * 60; ++frame) {
                    if (player)
                        player->beforeFrame(1.0 / 60.0);
                    host.step(1.0 / 60.0);
                }
                // And the sounds the controls may ask for by name.
                for (GameObject* o : host.engine().objects())
                    for (const auto& c : o->components())
                        for (const auto& [name, op] : c->operations())
                            if (name.rfind("Play_", 0) == 0)
                                c->callOperation(name, {}, nullptr);
            }
    UIManager::resetRunStatics();
    GameManager::gameStart = true;
    EXPECT_TRUE(strangers.empty()) << strangers.size() << " sounds are not made at start";
    // And every one of them is played by some scene.
    for (const AudioClipRef& c : gameSounds())
        EXPECT_TRUE(played.count(c->name)) << c->name;
}

} // namespace
} // namespace bullride
