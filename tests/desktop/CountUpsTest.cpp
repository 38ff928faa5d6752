// Every payment seen where it lands: whatever moves a balance or the energy stock, its display
// counts to the new value in that frame with the change rising from it, and lets go after the
// rise. Headless: the count-ups read a plain engine's layout.
#include "render/CountUps.h"
#include "dates/WallClock.h"
#include "energy/EnergyStock.h"
#include "energy/TimeSpanEnergyBars.h"
#include "engine/GameObject.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "state/SceneLayout.h"
#include "state/Wallet.h"
#include "support/EngineFixture.h"
#include "uimanager/UIManager.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace bullride::testing {
namespace {

using render::CountUps;
using render::UiOverlay;

class CountUpsTest : public EngineFixture {
protected:
    void SetUp() override {
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
        registerGameScenes(*engine);
        // Past the first start's tutorial.
        store.setInt(keys::TutorialShown, 1);
        ASSERT_TRUE(engine->loadSceneImmediately(kMenuScene));
        // The shop's balances are on screen with the menu's cash and energy.
        engine->findByName("ShopMenu", false)->setActive(true);
        countUps.follow(*engine);
        step();
        ASSERT_NE(TimeSpanEnergyBars::Instance(), nullptr);
    }
    void step() {
        engine->step(1.0 / 60.0);
        countUps.observe(*engine);
    }
    UiOverlay drawn() const {
        UiOverlay o;
        countUps.addTo(*engine, render::layoutUi(*engine), o);
        return o;
    }
    static bool labelled(const UiOverlay& o, const std::string& text) {
        return std::any_of(o.items.begin(), o.items.end(), [&](const UiOverlay::Item& i) {
            return i.kind == UiOverlay::Item::Kind::Text && i.text == text;
        });
    }
    const GameObject* display(const char* name) const { return engine->findByName(name); }
    CountUps countUps;
};

TEST_F(CountUpsTest, EveryKindOfPaymentCountsOnItsDisplayInItsFrame) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> pay;
        const char* display;
        const char* change;
    };
    const Case cases[] = {
        {"a video's cash", [](Engine& e) { wallet::add(e, keys::Cash, 100); }, "MenuCashText",
         "+100"},
        {"the rider unlock", [](Engine& e) { wallet::spend(e, keys::Cash, 60); }, "MenuCashText",
         "-60"},
        {"a win's coins", [](Engine& e) { wallet::add(e, keys::Coins, 50); }, "CoinsPillText",
         "+50"},
        {"a ride's points", [](Engine& e) { wallet::add(e, keys::TotlePoints, 15); },
         "PointsPillText", "+15"},
        {"a purchase", [](Engine& e) { wallet::spend(e, keys::Coins, 30); }, "CoinsPillText",
         "-30"},
        {"a refill",
         [](Engine& e) { TimeSpanEnergyBars::Instance()->stock().refill(4, e.clock().now()); },
         "EnergyCountText", "+1"},
    };
    TimeSpanEnergyBars::Instance()->stock().set(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last count has run out.
        for (int i = 0; i < 60; ++i)
            step();
        ASSERT_TRUE(drawn().items.empty());
        c.pay(*engine);
        step();
        const UiOverlay o = drawn();
        const GameObject* shown = display(c.display);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(o.textOverride.count(shown)) << "no count over " << c.display;
        EXPECT_TRUE(labelled(o, c.change)) << "no " << c.change;
    }
}

TEST_F(CountUpsTest, TheCountRunsFromTheOldValueToTheNewAndLetsGoAfterTheRise) {
    EXPECT_EQ(CountUps::countedValue(50, 150, 0.0), 50);
    EXPECT_EQ(CountUps::countedValue(50, 150, CountUps::kCountSeconds), 150);
    EXPECT_EQ(CountUps::countedValue(150, 50, 10.0), 50);
    const int half = CountUps::countedValue(50, 150, CountUps::kCountSeconds / 2);
    EXPECT_GT(half, 50);
    EXPECT_LT(half, 150);
    EXPECT_EQ(CountUps::withNumber("cash 150", 150, 90), "cash 90");
    EXPECT_EQ(CountUps::withNumber("4/9", 4, 3), "3/9");
    EXPECT_EQ(CountUps::withNumber("cash 151", 150, 90), "");

    wallet::add(*engine, keys::Cash, 100);
    step();
    // Its sound plays once, in the frame it began.
    EXPECT_TRUE(countUps.soundDue());
    const GameObject* cash = display("MenuCashText");
    EXPECT_EQ(drawn().textOverride.at(cash), "0");
    step();
    EXPECT_FALSE(countUps.soundDue());
    const int frames = static_cast<int>(CountUps::kRiseSeconds * 60) + 2;
    for (int i = 0; i < frames; ++i)
        step();
    EXPECT_EQ(countUps.live(), 0u);
    EXPECT_TRUE(drawn().items.empty());
    EXPECT_EQ(engine->findByName("MenuCashText")->get<UIText>()->text, "100");
}

} // namespace
} // namespace bullride::testing

namespace bullride::testing {
namespace {

class FirstStartCountUpsTest : public EngineFixture {};

// A save's first start fills the energy stock: that is no payment, and nothing rises for it,
// even where a count was stored before the first fill (a save that kept its count and lost
// its fill time). A bar spent afterwards still counts.
TEST_F(FirstStartCountUpsTest, TheFirstStartsFillIsNoPayment) {
    GameManager::gameStart = true;
    UIManager::resetRunStatics();
    registerGameScenes(*engine);
    store.setInt(keys::TutorialShown, 1);
    store.setInt(keys::EnergyBars, 0);
    CountUps countUps;
    countUps.follow(*engine);
    ASSERT_TRUE(engine->loadSceneImmediately(kMenuScene));
    for (int i = 0; i < 60; ++i) {
        engine->step(1.0 / 60.0);
        countUps.observe(*engine);
        ASSERT_EQ(countUps.live(), 0u) << "frame " << i;
    }
    ASSERT_EQ(store.getInt(keys::EnergyBars, -1), TimeSpanEnergyBars::Instance()->maxEnergies);
    TimeSpanEnergyBars::Instance()->stock().set(3);
    engine->step(1.0 / 60.0);
    countUps.observe(*engine);
    EXPECT_EQ(countUps.live(), 1u);
}

} // namespace
} // namespace bullride::testing
