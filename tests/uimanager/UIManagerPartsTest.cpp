/*
 * Loads a menu, a level and an empty scene in turn and checks after each that the static
 * Instance() of UIManager and of its parts names the current scene's manager, or nothing once
 * there is none.
 */
#include "support/UiFixture.h"

#include "energy/FreeEnergyOffer.h"

namespace bullride {
namespace {

using testing::UiFixture;

class UIManagerPartsTest : public UiFixture {
protected:
    // Every part a component outside UIManager can reach names `expected`'s, or nothing.
    void expectPartsOf(UIManager* expected) {
        EXPECT_EQ(UIManager::Instance(), expected);
        // The cast to a base may shift the address, so the comparison is made on the converted
        // pointer. A null stays null, which lets the same helper check the empty scene.
        EXPECT_EQ(FreeEnergyOffer::Instance(), static_cast<FreeEnergyOffer*>(expected));
        EXPECT_EQ(UIManagerScreens::Instance(), static_cast<UIManagerScreens*>(expected));
        EXPECT_EQ(UIManagerGrip::Instance(), static_cast<UIManagerGrip*>(expected));
        EXPECT_EQ(UIManagerOutcome::Instance(), static_cast<UIManagerOutcome*>(expected));
        EXPECT_EQ(UIManagerSounds::Instance(), static_cast<UIManagerSounds*>(expected));
        EXPECT_EQ(UIManagerSelection::Instance(), static_cast<UIManagerSelection*>(expected));
        EXPECT_EQ(UIManagerSettings::Instance(), static_cast<UIManagerSettings*>(expected));
        EXPECT_EQ(UIManagerRiderUnlock::Instance(), static_cast<UIManagerRiderUnlock*>(expected));
        EXPECT_EQ(UIManagerAdverts::Instance(), static_cast<UIManagerAdverts*>(expected));
    }
};

TEST_F(UIManagerPartsTest, EveryPartFollowsTheScenesUIManagerAndGoesWithIt) {
    load(0);
    ASSERT_NE(ui, nullptr);
    expectPartsOf(ui);
    UIManager* menu = ui;
    load(3);
    // Without a different manager here, instances left over from the menu would pass the next
    // check.
    ASSERT_NE(ui, menu);
    expectPartsOf(ui);
    // Index 11 lies beyond the fixture's own scenes, so nothing is replaced.
    registerEmpty(11);
    load(11);
    expectPartsOf(nullptr);
}

} // namespace
} // namespace bullride
