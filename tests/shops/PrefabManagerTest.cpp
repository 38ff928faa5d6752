/*
 * Checks which of the 40 car items are listed as the scene loads, what each entry holds and which
 * count reaches the UIManager's text. An item is listed when its number is below unLockCar or its
 * saved key holds 1; its entry is the shipped object template of that name, or empty. Shipped
 * items and saved keys must be in place before load(), which makes a new engine and scene each
 * time.
 */
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shops/PrefabManager.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bullride::testing {
namespace {

// The car list beside the menu's UIManager and its car-count text, with what the run ships.
class PrefabManagerTest : public EngineFixture {
protected:
    void load(bool withShelf = true, int unLockCar = 10) {
        Services s = services.services();
        // Clears the pointer in a local copy only, so the fixture's own services keep their shelf
        // for the next load.
        if (!withShelf)
            s.resources = nullptr;
        engine = std::make_unique<Engine>(s);
        engine->registerScene(0, [=, this](Engine& e) {
            UIManager* ui = e.create("UI").add<UIManager>();
            carsText = e.create("CarsText").add<UIText>();
            ui->cars_text = {carsText};
            manager = e.create("PrefabManager").add<PrefabManager>();
            // Set after add() and still obeyed, so the manager reads it later in the load than its
            // own construction.
            manager->unLockCar = unLockCar;
        });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
    }
    void ship(int item) {
        const std::string name = "Car_" + std::to_string(item);
        // The builder holds its own copy of the name, because it runs only when the template is
        // built, after ship() has returned.
        shelf.add(std::make_shared<const ObjectTemplate>(
            ObjectTemplate{name, [name](Engine& e) -> GameObject& { return e.create(name); }}));
    }

    ResourceShelf& shelf = services.resources();
    UIText* carsText = nullptr;
    PrefabManager* manager = nullptr;
};

TEST_F(PrefabManagerTest, TheFirstTenCountWhetherOrNotAnyShips) {
    for (int shipped : {0, 10}) {
        for (int i = 0; i < shipped; ++i)
            ship(i);
        load();
        EXPECT_EQ(carsText->text, "10") << shipped;
        EXPECT_EQ(manager->cars.size(), 10u) << shipped;
    }
    load(false);
    EXPECT_EQ(carsText->text, "10") << "a run that ships nothing";
}

TEST_F(PrefabManagerTest, LaterItemsJoinWhenTheirKeyHoldsOne) {
    store.setInt(keys::car(12), 1);
    store.setInt(keys::car(39), 1);
    store.setInt(keys::car(40), 1); // there are 40 items, 0 to 39
    store.setInt(keys::car(13), 2); // only 1 counts
    store.setInt(keys::car(3), 0);  // the first ten are in whatever their key holds
    load();
    // The ten that are always listed, plus items 12 and 39.
    EXPECT_EQ(carsText->text, "12");
}

TEST_F(PrefabManagerTest, UnLockCarBoundsTheAlwaysListedItems) {
    struct Case {
        int unLockCar;
        const char* expected;
    };
    store.setInt(keys::car(5), 1);
    // Item 5 has its key set. With a bound of 0 or -3 it is the only one listed; with 6 it already
    // lies within 0 to 5 and is not counted twice; 50 is cut to the 40 items there are.
    for (Case c : {Case{0, "1"}, Case{-3, "1"}, Case{6, "6"}, Case{50, "40"}}) {
        load(true, c.unLockCar);
        EXPECT_EQ(carsText->text, c.expected) << c.unLockCar;
    }
}

TEST_F(PrefabManagerTest, EachEntryIsTheShippedTemplateOrEmpty) {
    ship(1);
    shelf.add(makePicture("Car_2")); // ships, but is no object template
    load();
    ASSERT_EQ(manager->cars.size(), 10u);
    ASSERT_NE(manager->cars[1], nullptr);
    EXPECT_EQ(manager->cars[1]->name, "Car_1");
    EXPECT_TRUE(shelf.exists("Car_2"));
    // A picture ships under this name, yet the entry is empty just like that of item 3, which does
    // not ship at all. Empty entries keep their place, so code that uses the list must check for
    // null.
    EXPECT_EQ(manager->cars[2], nullptr);
    EXPECT_EQ(manager->cars[3], nullptr);
    EXPECT_FALSE(shelf.exists("car_1")) << "names are case-sensitive";
    GameObject& built = manager->cars[1]->build(*engine);
    EXPECT_EQ(&built, engine->findByName("Car_1"));
}

TEST_F(PrefabManagerTest, InstanceIsTheLastWokenAndGoesWithItsScene) {
    load();
    EXPECT_EQ(PrefabManager::Instance(), manager);
    engine->registerScene(1, [](Engine& e) { e.create("Empty"); });
    ASSERT_TRUE(engine->loadSceneImmediately(1));
    // The manager went with scene 0, so Instance() must give null and not a pointer to a destroyed
    // component.
    EXPECT_EQ(PrefabManager::Instance(), nullptr);
}

TEST_F(PrefabManagerTest, WithoutAUIManagerTheCountGoesNowhere) {
    // This scene has neither a UIManager nor a count text; the list must still be filled.
    engine->registerScene(2, [this](Engine& e) { manager = e.create("P").add<PrefabManager>(); });
    ASSERT_TRUE(engine->loadSceneImmediately(2));
    EXPECT_EQ(manager->cars.size(), 10u);
}

} // namespace
} // namespace bullride::testing
