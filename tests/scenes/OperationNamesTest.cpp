#include "engine/Component.h"
#include "engine/GameObject.h"
#include "headless/GameHost.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelTable.h"
#include "state/SavedKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace bullride {
namespace {

// No component of any scene exposes two operations under one name: a scene control or script
// calling it would get whichever was registered first.
TEST(OperationNamesTest, NoComponentOfAnySceneExposesANameTwice) {
    for (int scene : {kMenuScene, 1, 2, 3, 4, 5, 6, 7, 8, 9, kTutorialScene}) {
        GameHost host({});
        registerGameScenes(host.engine());
        host.store().setInt(keys::TutorialShown, 1);
        ASSERT_TRUE(host.engine().loadSceneImmediately(scene));
        int components = 0;
        for (GameObject* o : host.engine().objects())
            for (const auto& c : o->components()) {
                ++components;
                std::string refused;
                for (const std::string& name : c->refusedOperations())
                    refused += " " + name;
                EXPECT_TRUE(refused.empty()) << "scene " << scene << ", " << o->name() << ", "
                                             << c->className() << ":" << refused;
            }
        EXPECT_GT(components, 0) << "scene " << scene << " was built";
    }
}

} // namespace
} // namespace bullride
