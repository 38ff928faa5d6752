#pragma once

#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "uimanager/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bullride::testing {

// The real scenes, as registerGameScenes builds them, with ways to find what is in them.
class SceneContents : public EngineFixture {
protected:
    void SetUp() override {
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
        registerGameScenes(*engine);
    }

    void load(int buildIndex) { ASSERT_TRUE(engine->loadSceneImmediately(buildIndex)); }

    // Every object of the scene, shown or hidden.
    template <class Keep> std::vector<GameObject*> objectsWhere(Keep keep) const {
        std::vector<GameObject*> out;
        for (GameObject* o : engine->objects())
            if (keep(*o))
                out.push_back(o);
        return out;
    }
    std::vector<GameObject*> named(const std::string& name) const {
        return objectsWhere([&](const GameObject& o) { return o.name() == name; });
    }
    std::vector<GameObject*> tagged(const std::string& tag) const {
        return objectsWhere([&](const GameObject& o) { return o.tag() == tag; });
    }
    template <class T> std::vector<T*> all() const {
        std::vector<T*> out;
        for (GameObject* o : engine->objects())
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    // The component on the one object of that name, or null (with a failure) when the object is
    // missing, doubled or lacks the component.
    template <class T> T* onlyNamed(const std::string& name) const {
        const auto found = named(name);
        EXPECT_EQ(found.size(), 1u) << "objects named " << name;
        if (found.size() != 1)
            return nullptr;
        T* c = found.front()->get<T>();
        EXPECT_NE(c, nullptr) << name << " lacks " << T::kClassName;
        return c;
    }
};

} // namespace bullride::testing
