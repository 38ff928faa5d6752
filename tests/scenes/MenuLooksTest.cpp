#include "support/SceneContents.h"

#include "engine/MeshShape.h"
#include "scenes/DressedModel.h"
#include "scenes/LevelTable.h"
#include "scenes/ShopTable.h"
#include "shops/BullShopManager.h"
#include "shops/PlayerShopManager.h"
#include "state/SavedKeys.h"

#include <gtest/gtest.h>

#include <string>

// The menu's models wear what the shops' selections choose, as the ride will: from the start,
// and again once a selection in the shop changes them.
namespace bullride {
namespace {

using testing::SceneContents;

class MenuLooksTest : public SceneContents {
protected:
    void SetUp() override {
        SceneContents::SetUp();
        store.setInt(keys::TutorialShown, 1);
    }
    // The colour of the first live mesh of that name on the model.
    static const Colour* meshColour(const GameObject& root, const std::string& name) {
        if (root.destroyed())
            return nullptr;
        if (root.name() == name)
            if (const MeshShape* m = root.get<MeshShape>())
                return &m->colour;
        for (const GameObject* child : root.children())
            if (const Colour* c = meshColour(*child, name))
                return c;
        return nullptr;
    }
    const Colour* onModel(const std::string& model, const std::string& mesh) const {
        const auto found = named(model);
        EXPECT_EQ(found.size(), 1u) << model;
        return found.size() == 1 ? meshColour(*found.front(), mesh) : nullptr;
    }
    static Colour hideOf(int item) {
        return bullShopItems()[static_cast<std::size_t>(item)].coat->hide;
    }
    static Colour shirtOf(int item) {
        return riderShopItems()[static_cast<std::size_t>(item)].outfit->shirt;
    }
};

TEST_F(MenuLooksTest, TheModelsWearTheStoredSelectionFromTheStart) {
    store.setInt(keys::Bull_Selected, 2);
    store.setInt(keys::Player_Selected, 1);
    load(kMenuScene);
    for (const char* model : {"HeroModel", "BullModel1", "BullModel9", "ArenaModel2"}) {
        const Colour* hide = onModel(model, "BullBody");
        ASSERT_NE(hide, nullptr) << model;
        EXPECT_EQ(*hide, hideOf(2)) << model;
    }
    for (const char* model : {"CowgirlModel", "CowboyModel"}) {
        const Colour* shirt = onModel(model, "Torso");
        ASSERT_NE(shirt, nullptr) << model;
        EXPECT_EQ(*shirt, shirtOf(1)) << model;
    }
    // The shops' own models show their items whatever is chosen.
    EXPECT_EQ(*onModel("BullItemModel1", "BullBody"), hideOf(1));
    EXPECT_EQ(*onModel("RiderItemModel3", "Torso"), shirtOf(3));
}

TEST_F(MenuLooksTest, ASelectionInTheShopRedressesWhatIsShownNext) {
    store.setInt(keys::Coins, 1000);
    store.setInt(keys::TotlePoints, 1000);
    load(kMenuScene);
    UIManager* ui = UIManager::Instance();
    ui->Show_ShopMenu();
    frames(1);
    BullShopManager* bulls = BullShopManager::instance;
    ASSERT_NE(bulls, nullptr);
    bulls->Purchase_Btn(4);
    bulls->Select(4);
    PlayerShopManager* riders = PlayerShopManager::instance;
    ASSERT_NE(riders, nullptr);
    frames(1);
    riders->purchase(2);
    riders->Select(2);
    // The arena choice comes next: its preview's bull is dressed anew before it is drawn.
    frames(1);
    EXPECT_EQ(*onModel("ArenaModel0", "BullBody"), hideOf(4));
    // What was hidden is dressed when it is shown.
    const Colour level1Hide = *onModel("BullModel1", "BullBody");
    ui->Show_Env1_BullSelection();
    frames(1);
    EXPECT_EQ(*onModel("BullModel1", "BullBody"), hideOf(4));
    EXPECT_NE(level1Hide, hideOf(4));
    ui->Show_PlayerSelection();
    frames(1);
    EXPECT_EQ(*onModel("CowgirlModel", "Torso"), shirtOf(2));
    const DressedModel* cowgirl = named("CowgirlModel").front()->get<DressedModel>();
    ASSERT_NE(cowgirl, nullptr);
    EXPECT_EQ(cowgirl->worn(), (ChosenLooks{4, 2}));
    EXPECT_EQ(cowgirl->object().children().size(), 1u) << "the old figure is gone";
}

TEST_F(MenuLooksTest, AStoredSelectionThatNamesNoItemShowsItemZero) {
    store.setInt(keys::Bull_Selected, 9);
    store.setInt(keys::Player_Selected, -1);
    load(kMenuScene);
    const DressedModel* hero = named("HeroModel").front()->get<DressedModel>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->worn(), (ChosenLooks{0, 0}));
    // The menu shows it as it is; the ride's scene is the one that says so, once.
    const std::string warning = "Stored Bull_Selected 9 names no shop item; the ride shows item 0";
    EXPECT_EQ(log.count(warning), 0);
    load(kFirstLevelScene);
    EXPECT_EQ(log.count(warning), 1);
}

} // namespace
} // namespace bullride
