/*
 * Loads real ride scenes with shop selections already in the store, then reads back the colours
 * and sizes of the meshes that were built. The helpers run in that order: load writes both
 * selections and builds the scene, and mesh or colour looks up a part by its own name and, where
 * riders share part names, by an ancestor's name. The last test rides one level twice with the
 * same seed and inputs but different looks, and compares the two runs frame by frame.
 */
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/TimeController.h"
#include "scenes/ChosenLooks.h"
#include "scenes/GameScenes.h"
#include "scenes/ShopTable.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "uimanager/UIManager.h"
#include "widgets/UIImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The shops' selected items dress the real ride scenes: the bull item its coat and horns, the
// rider item both riders' outfits. Nothing of the ride changes with them.
namespace bullride {
namespace {

// Each test starts from a live ride with fresh run statics, since those are static members and
// keep their value from one test to the next. The scenes must be registered before load can build
// one by its index.
class RideLooksTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
        registerGameScenes(*engine);
    }
    // The selections go into the store first, because the scene is built inside this call and
    // takes its looks from them. A failed ASSERT returns from this helper only, so the calling
    // test still goes on to its checks.
    void load(int buildIndex, int bullItem, int riderItem) {
        store.setInt(keys::Bull_Selected, bullItem);
        store.setInt(keys::Player_Selected, riderItem);
        ASSERT_TRUE(engine->loadSceneImmediately(buildIndex));
    }
    // The mesh of that name under the object of that name (the whole scene when empty).
    const MeshShape& mesh(const std::string& name, const std::string& under = "") const {
        // Takes the first object of that name that has a mesh and the wanted ancestor. The climb
        // begins at the object itself, so under may also name the mesh's own object. "Torso" under
        // "Girl" passes over the boy's torso, because climbing from that one never meets "Girl".
        for (GameObject* o : engine->objects()) {
            if (o->name() != name || !o->get<MeshShape>())
                continue;
            for (const GameObject* a = o; a; a = a->parent())
                if (under.empty() || a->name() == under)
                    return *o->get<MeshShape>();
        }
        // Marks the test as failed but lets it run on. The static mesh gives the returned
        // reference something that outlives the call, so callers can read it without a check for
        // null.
        ADD_FAILURE() << "no mesh " << name << " under '" << under << "'";
        static const MeshShape none;
        return none;
    }
    Colour colour(const std::string& name, const std::string& under = "") const {
        return mesh(name, under).colour;
    }
};

TEST_F(RideLooksTest, TheBullItemGivesEveryLevelItsCoatAndHorns) {
    // Item 4 must have a coat, as its pointer is followed without a check.
    const BullCoat& ghost = *bullShopItems()[4].coat;
    for (int level : {kFirstLevelScene, 6, kLastLevelScene, kTutorialScene}) {
        load(level, 0, 0);
        // The level's own look is copied into values before the second load, so the comparisons
        // below don't depend on objects of the earlier scene.
        const Colour ownHide = colour("BullBody");
        const float ownHorn = mesh("HornLeft").size.y;
        const glm::vec3 ownBody = mesh("BullBody").size;

        load(level, 4, 0);
        EXPECT_EQ(colour("BullBody"), ghost.hide) << level;
        EXPECT_EQ(colour("BullHump"), ghost.hide) << level;
        EXPECT_EQ(colour("BullPatch"), ghost.patches) << level;
        EXPECT_EQ(colour("HornLeft"), ghost.horns) << level;
        EXPECT_EQ(colour("HornTipRight"), ghost.horns) << level;
        // hornLength is a factor on the level's own horn, not a length: a horn of 0.4 with a
        // factor of 1.5 would have to come out at 0.6.
        EXPECT_FLOAT_EQ(mesh("HornLeft").size.y, ownHorn * ghost.hornLength) << level;
        // Without this difference, the hide check above would pass in a level whose bull already
        // had the item's colour, even if nothing had been dressed.
        EXPECT_NE(ownHide, ghost.hide) << level;
        EXPECT_EQ(mesh("BullBody").size, ownBody) << level << ": the level keeps its bull's size";
    }
}

TEST_F(RideLooksTest, ItemZeroIsEachLevelsOwnBullAndEachRidersOwnColours) {
    load(1, 0, 0);
    const Colour first = colour("BullBody");
    // Both riders have a part called Torso, so only the ancestor's name tells them apart. The two
    // shirts differ under item 0, which would expose a lookup that returned the same rider twice.
    const Colour girl = colour("Torso", "Girl"), boy = colour("Torso", "Boy");
    EXPECT_NE(girl, boy);
    load(kLastLevelScene, 0, 0);
    EXPECT_NE(colour("BullBody"), first) << "levels differ at a glance";
    EXPECT_EQ(colour("Torso", "Girl"), girl);
    EXPECT_EQ(colour("Torso", "Boy"), boy);
}

TEST_F(RideLooksTest, TheRiderItemDressesGirlAndBoyAlikeAndTheirThrownBodies) {
    // The outfit holds one colour each for shirt, jeans and hat, and parts share them: torso and
    // arms take the shirt, crown and brim the hat.
    const RiderOutfit& neon = *riderShopItems()[3].outfit;
    load(2, 0, 3);
    for (const char* rider : {"Girl", "Boy"}) {
        EXPECT_EQ(colour("Torso", rider), neon.shirt) << rider;
        EXPECT_EQ(colour("ArmLeft", rider), neon.shirt) << rider;
        EXPECT_EQ(colour("LegRight", rider), neon.jeans) << rider;
        EXPECT_EQ(colour("HatTop", rider), neon.hat) << rider;
        EXPECT_EQ(colour("HatBrim", rider), neon.hat) << rider;
    }
    // The thrown bodies are separate objects with part names of their own, so dressing the riders
    // doesn't cover them. Left undressed, a rider would change clothes at the moment of the fall.
    for (const char* doll : {"RagDollGirl", "RagDollBoy"}) {
        EXPECT_EQ(colour("DollTorso", doll), neon.shirt) << doll;
        EXPECT_EQ(colour("DollLegs", doll), neon.jeans) << doll;
    }
}

TEST_F(RideLooksTest, AStoredSelectionThatNamesNoItemRidesItemZero) {
    struct Case {
        int bull, rider;
        const char* warning;
    };
    // The two values lie just outside the item indices 0 to 4, one on each side, and each is tried
    // on a different key while the other key stays valid.
    for (const Case& c :
         {Case{5, 0, "Stored Bull_Selected 5 names no shop item; the ride shows item 0"},
          Case{0, -1, "Stored Player_Selected -1 names no shop item; the ride shows item 0"}}) {
        // Cleared before each load, so the warning must come from this case's own selection.
        log.clear();
        load(3, c.bull, c.rider);
        // RideLooks holds the items really worn, which is where the fallback to 0 shows; the store
        // was given the bad number.
        const RideLooks* dressed = engine->findComponent<RideLooks>();
        ASSERT_NE(dressed, nullptr);
        EXPECT_EQ(dressed->looks.bullItem, 0);
        EXPECT_EQ(dressed->looks.riderItem, 0);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning)) << c.warning;
    }
}

// The same seed and the same hands on the controls: the same ride, frame for frame, whatever
// the riders and the bull wear.
TEST_F(RideLooksTest, TheLookNeverChangesTheRide) {
    // The defaulted comparison is exact, with no tolerance for floats, so even the smallest drift
    // in the simulation counts as a different ride.
    struct Frame {
        glm::vec3 bull, euler;
        float bar;
        bool live;
        bool operator==(const Frame&) const = default;
    };
    const auto ride = [this](int bullItem, int riderItem) {
        // Reseeded before the scene is built, so random draws made during the build and during the
        // ride both start from the same point in each run.
        random.reseed(99);
        store.setInt(keys::playerSel, 1);
        load(5, bullItem, riderItem);
        UIManager& ui = *UIManager::Instance();
        ui.Holder_Btn_Down();
        std::vector<Frame> frames;
        // 1500 steps of a sixtieth of a second make 25 seconds. The bar is raised at frames 0, 15,
        // 30 and so on, and the button is let go one frame later, which gives four presses a
        // second and 100 in the run.
        for (int i = 0; i < 60 * 25; ++i) {
            if (i % 15 == 0)
                ui.Increase_Bar();
            if (i % 15 == 1)
                ui.StaminaBtn_Up();
            engine->step(1.0 / 60.0);
            const Transform& t = Bull::Instance()->object().transform();
            // gameStart is recorded with the pose and the bar, so a ride that ends must end in the
            // same frame in both runs.
            frames.push_back({t.worldPosition(), t.localEuler, ui.healthBar->fillAmount(),
                              GameManager::gameStart});
        }
        return std::make_pair(frames, TimeController::Instance()->secondsRidden());
    };
    const auto plain = ride(0, 0);
    const auto dressed = ride(4, 4);
    EXPECT_TRUE(plain.first == dressed.first);
    EXPECT_EQ(plain.second, dressed.second);
    // Two rides that both ended at once would also be equal, so the comparison only counts if the
    // ride lasted for a while.
    EXPECT_GT(plain.second, 2.0f) << "a ride with landings in it";
}

} // namespace
} // namespace bullride
