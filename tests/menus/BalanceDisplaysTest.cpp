/*
 * Checks that every change of a stored balance tried here reaches those who show it or listen for
 * it. The fixture starts a whole host on a memory store and loads the menu scene anew for each way
 * of changing cash, then reads the label through its object's name. The wallet test skips the
 * menu: it calls the wallet functions directly and collects the events they publish.
 */
#include "engine/GameObject.h"
#include "headless/GameHost.h"
#include "scenes/GameScenes.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "state/Wallet.h"
#include "uimanager/UIManager.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bullride {
namespace {

// The real menu: whatever pays or spends cash, its cash text shows the new balance in the
// frame of the change.
class BalanceDisplaysTest : public ::testing::Test {
protected:
    BalanceDisplaysTest() {
        options.memoryStore = true;
        host = std::make_unique<GameHost>(options);
        registerGameScenes(host->engine());
        host->store().setInt(keys::TutorialShown, 1);
        host->store().setInt(keys::Cash, 100);
    }
    // A missing object or text comes back as "<no name>", so a comparison fails with a readable
    // value instead of a null access.
    std::string text(const char* name) const {
        const GameObject* o = host->engine().findByName(name, false);
        const UIText* t = o ? o->get<UIText>() : nullptr;
        return t ? t->text : "<no " + std::string(name) + ">";
    }

    HostOptions options;
    std::unique_ptr<GameHost> host;
};

TEST_F(BalanceDisplaysTest, TheMenusCashTextShowsEveryChangeInItsFrame) {
    struct Case {
        const char* label;
        std::function<void(UIManager&)> change;
        const char* shown;
    };
    const Case cases[] = {
        {"the get-cash offer pays", [](UIManager& ui) { ui.Update_Cash_OnVadio(50); }, "150"},
        {"a cash update", [](UIManager& ui) { ui.Update_Cash(10); }, "110"},
        {"the watch-video reward", [](UIManager& ui) { ui.Reward_On_Video(25); }, "125"},
        {"the rider bought",
         [](UIManager& ui) {
             ui.priceOfPlayer = 60;
             ui.Unlock_Btn();
         },
         "40"},
    };
    for (const Case& c : cases) {
        host->store().setInt(keys::Cash, 100);
        // The last case needs the rider still locked, or nothing would be charged: 100 - 60 leaves
        // 40.
        host->store().setInt(keys::char2Unlocked, 0);
        ASSERT_TRUE(host->engine().loadSceneImmediately(kMenuScene));
        ASSERT_EQ(text("MenuCashText"), "100") << c.label;
        // No frame runs between the change and the check, so the text has to be updated inside the
        // call itself.
        c.change(*UIManager::Instance());
        EXPECT_EQ(text("MenuCashText"), c.shown) << c.label;
    }
}

TEST(WalletTest, ChangesAreAnnouncedAndASpendTheBalanceCannotCoverTakesNothing) {
    HostOptions options;
    options.memoryStore = true;
    GameHost host(options);
    Engine& e = host.engine();
    std::vector<std::string> heard;
    Subscription s = e.events().subscribe<BalanceChanged>([&](const BalanceChanged& c) {
        heard.push_back(std::string(c.balance) + " " + std::to_string(c.before) + ">" +
                        std::to_string(c.after));
    });
    EXPECT_EQ(wallet::add(e, keys::Coins, 30), 30);
    EXPECT_FALSE(wallet::spend(e, keys::Coins, 31));
    EXPECT_TRUE(wallet::spend(e, keys::Coins, 30));
    // Adding zero returns the balance but announces nothing: the list below has no Score entry.
    EXPECT_EQ(wallet::add(e, keys::Score, 0), 0);
    wallet::add(e, keys::Cash, 2'000'000'000);
    // The sum would be 4,000,000,000, beyond a 32-bit int, so the balance stops at the maximum and
    // the event carries that capped value.
    EXPECT_EQ(wallet::add(e, keys::Cash, 2'000'000'000), 2'147'483'647);
    EXPECT_EQ(heard, (std::vector<std::string>{"Coins 0>30", "Coins 30>0", "Cash 0>2000000000",
                                               "Cash 2000000000>2147483647"}));
}

} // namespace
} // namespace bullride
