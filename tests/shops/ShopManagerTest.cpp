/*
 * Drives the bull shop and the rider shop inside a loaded scene and compares what they do to the
 * store, the log, the buttons and the panels. load() registers build() as scene 0 and loads it;
 * build() lays out the pages and hands every object to the shop, and the scroller's end-of-move
 * callback then keeps the item in view up to date. Scene settings such as riderShop, costs and
 * pageCount, and stored unlocks, have to be set before load(), because the scene is built from
 * them there. Tests that run both shops load twice in one fixture, so each load() replaces all the
 * object pointers.
 */
#include "support/EngineFixture.h"
#include "support/PageDrag.h"

#include "engine/GameObject.h"
#include "shops/BullShopManager.h"
#include "shops/PlayerShopManager.h"
#include "state/SavedKeys.h"
#include "widgets/HorizontalPageScroller.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::EngineFixture;
using testing::PageDrag;

// A shop of five items on a page scroller: each page has its buy button (labelled with its
// cost) and its select button; page detection runs whenever the pages come to rest, as the
// menu binds it. The three selection panels, the message box, the lock picture and the dots
// are the shop's settings.
class ShopManagerTest : public EngineFixture {
protected:
    // Settings of the scene built by load().
    bool riderShop = false;
    // Indexed by item. The same numbers become the button labels and the shop's patCosts, so a
    // test that changes one before load() changes both.
    std::vector<int> costs{0, 100, 500, 800, 1000};
    // When false the buy buttons get no text child, which leaves the shop only its own number to
    // quote in a message.
    bool labelledButtons = true;
    // Pages beyond the five items carry no buttons.
    int pageCount = 5;

    void load() {
        // The lambda runs during the load below, so it sees the settings as they are at that
        // moment, and a second load() builds from the new ones.
        engine->registerScene(0, [this](Engine& e) { build(e); });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
        // Has to follow the load: build() is what sets scroller, and a second load() brings
        // another one, so the finger is made anew each time.
        finger = std::make_unique<PageDrag>(PageDrag{*engine, *scroller->dragArea});
    }
    void settle() {
        // The limit of 300 frames turns a scroller that does not come to rest into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 300 && scroller->moving(); ++i)
            frames(1);
        ASSERT_FALSE(scroller->moving());
    }
    // Returns with the pages at rest, so the callback bound in build() has run and index,
    // centerPage and the buttons already belong to the new item.
    void pageTo(int item) {
        scroller->goToPage(item);
        settle();
    }
    // Follows riderShop, so a test must choose the shop before it asks for an unlock key.
    const ShopKind& kind() const { return riderShop ? kPlayerShop : kBullShop; }
    std::string unlockKey(int item) const { return kind().unlockKey(item); }

    // Each item's buttons: "buy", "select", "-" for neither, "both".
    std::string buttons() const {
        // One word for each item, split by spaces: with item 2 locked and in view among five the
        // result is "- - buy - -". It reads each button's own flag, so hiding a panel above the
        // buttons does not alter the text.
        std::string out;
        for (std::size_t i = 0; i < buys.size(); ++i) {
            const bool buy = buys[i]->activeSelf(), select = selects[i]->activeSelf();
            out += (out.empty() ? "" : " ") + std::string(buy && select ? "both"
                                                          : buy         ? "buy"
                                                          : select      ? "select"
                                                                        : "-");
        }
        return out;
    }
    // A hidden message box gives "(hidden)" whatever text it still holds, so one comparison covers
    // both visibility and wording.
    std::string message() const {
        return popUp->activeSelf() ? popUp->getInChildren<UIText>()->text : "(hidden)";
    }

    ShopManager* shop = nullptr;
    HorizontalPageScroller* scroller = nullptr;
    std::unique_ptr<PageDrag> finger;
    // Plain pointers into the current scene, refilled by build(). With pageCount above five, pages
    // is longer than buys and selects.
    std::vector<GameObject*> pages, buys, selects;
    GameObject *popUp = nullptr, *riders = nullptr, *bulls = nullptr, *environments = nullptr;
    GameObject *leftDot = nullptr, *rightDot = nullptr;
    PictureRef lock1 = makePicture("lock1"), lock2 = makePicture("lock2");
    PictureRef big = makePicture("big"), small = makePicture("small");

private:
    // A null parent puts the object at the top of the scene, as for the screen itself.
    GameObject& rect(Engine& e, const std::string& name, GameObject* parent, glm::vec2 size) {
        GameObject& o = e.create(name, "", parent);
        o.add<UIRect>()->size = size;
        return o;
    }

    void build(Engine& e) {
        // Without clearing, a second load() would append to the pointers of the scene before it,
        // and index 0 would still name an old object.
        pages.clear();
        buys.clear();
        selects.clear();
        GameObject& screen = rect(e, "ShopMenu", nullptr, {540, 960});
        riders = &e.create("PlayerSelection", "", &screen);
        bulls = &e.create("BullSelection", "", &screen);
        environments = &e.create("EnvSelection", "", &screen);
        // The panels start as "010" in the order riders, bulls, environments, for either shop. The
        // hand-over test reads its results against this start.
        environments->setActive(false);
        riders->setActive(false);

        // The pages hang under the bull panel even when the rider shop is built, because that is
        // the panel left active here.
        GameObject& window = rect(e, "ShopWindow", bulls, {400, 300});
        GameObject& content = rect(e, "ShopContent", &window, {0, 0});
        scroller = window.add<HorizontalPageScroller>();
        scroller->content = &content;
        GameObject& center = rect(e, "Center", &window, {10, 10});

        // The component is added before its settings are filled in further down, so the start-up
        // work that reads them has to wait until build() is done.
        if (riderShop)
            shop = e.create("Shop").add<PlayerShopManager>();
        else
            shop = e.create("Shop").add<BullShopManager>();
        for (int i = 0; i < pageCount; ++i) {
            const std::string n = std::to_string(i);
            GameObject& page = rect(e, "Item" + n, &content, {400, 300});
            pages.push_back(&page);
            if (i >= 5)
                continue;
            GameObject& buy = rect(e, "Buy" + n, &page, {120, 50});
            buy.add<UIButton>();
            // The label is a child of the button, which is where getInChildren finds it when a
            // test rewrites the price.
            if (labelledButtons)
                e.create("BuyLabel" + n, "", &buy).add<UIText>()->text = std::to_string(costs[i]);
            buys.push_back(&buy);
            GameObject& select = rect(e, "Select" + n, &page, {120, 50});
            select.add<UIButton>();
            selects.push_back(&select);
        }
        popUp = &e.create("Message", "", &screen);
        e.create("MessageText", "", popUp).add<UIText>();
        popUp->setActive(false);
        leftDot = &e.create("LeftDot", "", &screen);
        leftDot->add<UIImage>();
        rightDot = &e.create("RightDot", "", &screen);
        rightDot->add<UIImage>();

        shop->playerSelection = riders;
        shop->bullSelection = bulls;
        shop->envSelection = environments;
        shop->allPages = pages;
        shop->center = &center;
        shop->unlockBtns = buys;
        shop->nextBtns = selects;
        shop->lockBtn = e.create("Lock", "", &screen).add<UIImage>();
        shop->lockBtn->picture = lock1;
        shop->lockImag1 = lock1;
        shop->lockImag2 = lock2;
        shop->popUpMessage = popUp;
        shop->leftDot = leftDot;
        shop->rightDot = rightDot;
        shop->bigPoint = big;
        shop->smallPoint = small;
        // Item 0 is open from the beginning; stored unlocks are laid over this list at start.
        shop->patUnlocks = {1, 0, 0, 0, 0};
        shop->patCosts = costs;
        // Captures the current shop by value, so this scroller keeps calling the shop of its own
        // scene after the member is reassigned. The page number is dropped because On_PageChage
        // works out the page from its distance to the center object.
        scroller->onChangeEnd.push_back([s = shop](int) { s->On_PageChage(); });
    }
};

TEST_F(ShopManagerTest, AFreshShopOpensItemZeroOnlyInBothShops) {
    for (bool rider : {false, true}) {
        riderShop = rider;
        load();
        EXPECT_EQ(shop->patUnlocks, (std::vector<int>{1, 0, 0, 0, 0})) << rider;
        // Only the item in view has a button switched on, and item 0 is open, so it shows select.
        EXPECT_EQ(buttons(), "select - - - -") << rider;
        pageTo(2);
        EXPECT_EQ(shop->index, 2) << rider;
        EXPECT_EQ(buttons(), "- - buy - -") << rider;
    }
}

TEST_F(ShopManagerTest, StoredUnlocksOpenTheirItemsAtStart) {
    for (bool rider : {false, true}) {
        riderShop = rider;
        // The fixture lives through both passes. Without a new store, the rider key for item 3
        // written in the bull pass would open item 3 in the rider pass.
        store = MemoryStore();
        store.setInt(unlockKey(2), 1);
        // Another shop's key opens nothing here.
        store.setInt((rider ? kBullShop : kPlayerShop).unlockKey(3), 1);
        load();
        // Item 0 comes from the list set in build(), item 2 from the store.
        EXPECT_EQ(shop->patUnlocks, (std::vector<int>{1, 0, 1, 0, 0})) << rider;
        pageTo(2);
        EXPECT_EQ(buttons(), "- - select - -") << rider;
        pageTo(3);
        EXPECT_EQ(buttons(), "- - - buy -") << rider;
    }
}

TEST_F(ShopManagerTest, TheItemInViewFollowsADragOnceThePagesRest) {
    load();
    // A quick 80 to the left is enough to turn to the next page.
    finger->flick(-80);
    // While the pages glide the buttons are still the first item's.
    EXPECT_EQ(buttons(), "select - - - -");
    settle();
    EXPECT_EQ(shop->index, 1);
    EXPECT_EQ(shop->centerPage, pages[1]);
    EXPECT_EQ(buttons(), "- buy - - -");
    // At 150 this goes further than the flick above but slowly, and the page does not turn.
    finger->slowDrag(-150);
    settle();
    EXPECT_EQ(shop->index, 1) << "a short drag settles back on the same item";
}

TEST_F(ShopManagerTest, OfTwoPagesEquallyNearTheMarkerTheEarlierCounts) {
    load();
    // Halfway between items 1 and 2, the content held there.
    scroller->setEnabled(false);
    // Pages are 400 apart, so with the content at -600 item 1 lies at 400 - 600 = -200 and item 2
    // at 800 - 600 = 200: a tie. On_PageChage is called by hand because the scroller is switched
    // off.
    pages[0]->parent()->get<UIRect>()->anchoredPosition = {-600, 0};
    shop->On_PageChage();
    EXPECT_EQ(shop->centerPage, pages[1]);
    EXPECT_EQ(shop->index, 1);
    // One unit further gives -201 and 199, so item 2 is now strictly nearer.
    pages[0]->parent()->get<UIRect>()->anchoredPosition = {-601, 0};
    shop->On_PageChage();
    EXPECT_EQ(shop->index, 2);
}

TEST_F(ShopManagerTest, APageBeyondTheFifthLeavesTheIndexAsItWas) {
    pageCount = 6;
    load();
    pageTo(3);
    // Page 5 has no buttons and no price. centerPage follows the scroll, while index and the
    // buttons stay with the last real item.
    pageTo(5);
    EXPECT_EQ(shop->centerPage, pages[5]);
    EXPECT_EQ(shop->index, 3);
    EXPECT_EQ(buttons(), "- - - buy -") << "still the fourth item's";
}

struct BuyCase {
    const char* name;
    bool withCoins; // Purchase_Btn spends "Coins", purchase "TotlePoints"
    int balance;    // of the balance that buy spends
    int item;
    int cost;
    bool bought;
    int balanceAfter;
    const char* message; // shown after the buy, "(hidden)" for none
};
// GoogleTest picks this up to print the parameter by name; otherwise a failure would show the
// struct's raw bytes.
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopBuyTest : public ShopManagerTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, ABuySpendsTheBalanceOnlyWhenItCoversTheCost) {
    const BuyCase& c = GetParam();
    for (bool rider : {false, true}) {
        riderShop = rider;
        store = MemoryStore();
        // Set before load(), so the label and the shop's own cost both carry it.
        costs[std::size_t(c.item)] = c.cost;
        const keys::IntKey spent = c.withCoins ? keys::Coins : keys::TotlePoints;
        const keys::IntKey other = c.withCoins ? keys::TotlePoints : keys::Coins;
        store.setInt(spent, c.balance);
        // 5000 would cover every cost in the table, so a shop that checked or spent the wrong
        // balance would let the short cases through.
        store.setInt(other, 5000);
        load();
        pageTo(c.item);
        if (c.withCoins)
            shop->Purchase_Btn(c.item);
        else
            shop->purchase(c.item);
        EXPECT_EQ(store.getInt(spent), c.balanceAfter) << rider;
        EXPECT_EQ(store.getInt(other), 5000) << rider << ": the other balance is never spent";
        // A refused buy must leave no key at all, not a key holding 0.
        EXPECT_EQ(store.contains(unlockKey(c.item)), c.bought) << rider;
        if (c.bought) {
            EXPECT_EQ(store.getInt(unlockKey(c.item)), 1) << rider;
        }
        EXPECT_EQ(shop->patUnlocks[std::size_t(c.item)], c.bought ? 1 : 0) << rider;
        // The item in view shows its select button at once, or still its buy button.
        std::string expected = "- - - - -";
        // Each item takes two characters, a dash and a space, so item 2 sits at position 4 and the
        // text becomes "- - select - -".
        expected.replace(std::size_t(c.item) * 2, 1, c.bought ? "select" : "buy");
        EXPECT_EQ(buttons(), expected) << rider;
        EXPECT_EQ(message(), c.message) << rider;
    }
}

// 499 against 500 is refused and 500 against 500 is accepted with 0 left, which fixes the rule at
// balance >= cost. A free item is therefore bought with an empty balance, since 0 covers 0.
INSTANTIATE_TEST_SUITE_P(
    Buys, ShopBuyTest,
    ::testing::Values(
        BuyCase{"CoinsShort", true, 0, 2, 500, false, 0, "Sorry you need 500 Coins!!!"},
        BuyCase{"CoinsOneShort", true, 499, 2, 500, false, 499, "Sorry you need 500 Coins!!!"},
        BuyCase{"CoinsExact", true, 500, 2, 500, true, 0, "(hidden)"},
        BuyCase{"CoinsFreeItem", true, 0, 3, 0, true, 0, "(hidden)"},
        BuyCase{"PointsShort", false, 0, 2, 500, false, 0, "Sorry you need 500 points!!"},
        BuyCase{"PointsEnough", false, 600, 2, 500, true, 100, "(hidden)"},
        BuyCase{"PointsFreeItem", false, 0, 4, 0, true, 0, "(hidden)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopManagerTest, TheCoinsMessageQuotesTheBuyButtonsLabel) {
    load();
    pageTo(2);
    // Only the label changes; the shop's cost for item 2 stays 500. The message has to take its
    // text, comma included, from the button.
    buys[2]->getInChildren<UIText>()->text = "1,500";
    shop->Purchase_Btn(2);
    EXPECT_EQ(message(), "Sorry you need 1,500 Coins!!!");
}

TEST_F(ShopManagerTest, ABuyButtonWithoutALabelStillNamesTheCost) {
    labelledButtons = false;
    load();
    pageTo(2);
    shop->Purchase_Btn(2);
    EXPECT_EQ(message(), "Sorry you need 500 Coins!!!");
}

TEST_F(ShopManagerTest, BuyingWithPointsLogsTheCountOfPricesAndAShortBalance) {
    load();
    shop->purchase(1);
    // The "5" is the number of prices, logged on each purchase() whether it succeeds or not.
    EXPECT_EQ(log.count("5"), 1);
    EXPECT_EQ(log.count("Not Enough diamonds"), 1);
    // Item 1 costs 100, so the second call succeeds: the count line appears again and the shortage
    // line does not.
    store.setInt(keys::TotlePoints, 100);
    shop->purchase(1);
    EXPECT_EQ(log.count("Not Enough diamonds"), 1);
    EXPECT_EQ(log.count("5"), 2);
}

TEST_F(ShopManagerTest, AnItemTheShopDoesNotPriceIsNeverBought) {
    store.setInt(keys::Coins, 100);
    store.setInt(keys::TotlePoints, 100);
    load();
    // One past the last index and one below the first. Both buying methods must check the range
    // before they touch a list, and each logs one line, hence two for each item.
    for (int item : {5, -1}) {
        shop->Purchase_Btn(item);
        shop->purchase(item);
        EXPECT_FALSE(store.contains(unlockKey(item))) << item;
        EXPECT_EQ(log.count("BullShopManager: no item " + std::to_string(item) +
                            " among its 5 priced items; nothing bought"),
                  2);
    }
    EXPECT_EQ(store.getInt(keys::Coins), 100);
    EXPECT_EQ(store.getInt(keys::TotlePoints), 100);
    EXPECT_EQ(message(), "(hidden)");
}

TEST_F(ShopManagerTest, TheMessageHidesOneSecondAfterTheFirstOfTwo) {
    load();
    shop->ShowMessage("first");
    seconds(0.5);
    // The hide planned by the first message stays due at 1.0 s. The box is seen at 0.95 s and gone
    // at 1.05 s, well before the 1.5 s a fresh second would give.
    shop->ShowMessage("second");
    EXPECT_EQ(message(), "second");
    seconds(0.45);
    EXPECT_EQ(message(), "second");
    seconds(0.1);
    EXPECT_EQ(message(), "(hidden)") << "the first message's hide";
}

TEST_F(ShopManagerTest, BlinkBtnCancelsThePendingHide) {
    load();
    shop->ShowMessage("first");
    seconds(0.5);
    shop->Blink_Btn(100, 2);
    // 2.5 s after the message, long past its hide at 1.0 s, so only a cancelled hide leaves it
    // showing.
    seconds(2.0);
    EXPECT_EQ(message(), "first");
    // A message after the cancel hides a second after itself.
    shop->ShowMessage("again");
    seconds(0.9);
    EXPECT_EQ(message(), "again");
    seconds(0.2);
    EXPECT_EQ(message(), "(hidden)");
}

struct SelectCase {
    // One digit for each panel: "100" means the bull shop opens the rider panel, and "001" means
    // the rider shop opens the environment panel.
    bool rider;
    const char* shownAfter; // which of PlayerSelection, BullSelection, EnvSelection show
};

TEST_F(ShopManagerTest, SelectingStoresTheItemAndHandsOver) {
    for (const SelectCase& c : {SelectCase{false, "100"}, SelectCase{true, "001"}}) {
        riderShop = c.rider;
        // Drops the selection stored by the bull pass, which the check on the other shop's key
        // would otherwise find in the rider pass.
        store = MemoryStore();
        store.setInt(unlockKey(3), 1);
        load();
        pageTo(3);
        shop->Next_Btn();
        EXPECT_EQ(store.getInt(kind().selectionKey), 3) << c.rider;
        const keys::IntKey otherKey = c.rider ? keys::Bull_Selected : keys::Player_Selected;
        EXPECT_FALSE(store.contains(otherKey)) << c.rider;
        const std::string shown = std::string(riders->activeSelf() ? "1" : "0") +
                                  (bulls->activeSelf() ? "1" : "0") +
                                  (environments->activeSelf() ? "1" : "0");
        EXPECT_EQ(shown, c.shownAfter) << c.rider;
    }
}

TEST_F(ShopManagerTest, SelectMakesNoLockTest) {
    load();
    // Calls the method by name with its argument as text. Item 4 is locked here and is stored as
    // the selection all the same.
    ASSERT_TRUE(shop->callOperation("Select", {"4"}));
    EXPECT_EQ(store.getInt(keys::Bull_Selected), 4);
}

TEST_F(ShopManagerTest, TheShopsWriteTheirOwnLogLines) {
    // Different numbers, so a line that quoted the other shop's selection would show.
    store.setInt(keys::Bull_Selected, 3);
    store.setInt(keys::Player_Selected, 2);
    load();
    EXPECT_EQ(log.count("PLAYER SELECTED IS3"), 1);
    EXPECT_EQ(log.count("Slelec2"), 0);

    // The counts below belong to the rider shop alone, so the bull shop's lines have to go first.
    log.clear();
    riderShop = true;
    load();
    EXPECT_EQ(log.count("PLAYER SELECTED IS3"), 0);
    // Start: once in page detection, once after the unlock load.
    EXPECT_EQ(log.count("Slelec2"), 2);
    shop->Select_This_Ball(0);
    // Choosing item 0 still adds a line with 2, not 0.
    EXPECT_EQ(log.count("Slelec2"), 3);
}

TEST_F(ShopManagerTest, TheLockPictureBlinksBetweenItsTwoStates) {
    load();
    // build() starts the lock at lock1, so the first blink gives lock2.
    const std::vector<PictureRef> seen = {lock2, lock1, lock2};
    for (const PictureRef& expected : seen) {
        shop->Blink();
        EXPECT_EQ(shop->lockBtn->picture, expected);
    }
    shop->lockBtn->picture = big;
    shop->Blink();
    EXPECT_EQ(shop->lockBtn->picture, lock2) << "any other picture goes to the second state";
}

TEST_F(ShopManagerTest, TheDotsMarkOneSide) {
    load();
    shop->Show_Left();
    EXPECT_EQ(leftDot->get<UIImage>()->picture, big);
    EXPECT_EQ(rightDot->get<UIImage>()->picture, small);
    EXPECT_EQ(leftDot->transform().localScale, glm::vec3(1.5f, 1.5f, 0.0f));
    EXPECT_EQ(rightDot->transform().localScale, glm::vec3(0.9f, 0.9f, 0.0f));
    // Each call has to set picture and scale on both dots, or the big dot from the call before
    // would remain.
    shop->Show_Right();
    EXPECT_EQ(leftDot->get<UIImage>()->picture, small);
    EXPECT_EQ(rightDot->get<UIImage>()->picture, big);
    EXPECT_EQ(leftDot->transform().localScale, glm::vec3(0.9f, 0.9f, 0.0f));
    EXPECT_EQ(rightDot->transform().localScale, glm::vec3(1.5f, 1.5f, 0.0f));
}

TEST_F(ShopManagerTest, TheShopsAreReachedByInstanceAndByName) {
    load();
    EXPECT_EQ(BullShopManager::instance, shop);
    // Exactly the price of item 1, so the buy by name goes through and the button changes without
    // another page move.
    store.setInt(keys::Coins, 100);
    pageTo(1);
    ASSERT_TRUE(shop->callOperation("Purchase_Btn", {"1"}));
    EXPECT_EQ(store.getInt(keys::bullUnlock(1)), 1);
    EXPECT_EQ(buttons(), "- select - - -");
    riderShop = true;
    // Loading this scene ends the bull shop, which has to clear its static pointer so that it does
    // not outlive the object.
    load();
    EXPECT_EQ(PlayerShopManager::instance, shop);
    EXPECT_EQ(BullShopManager::instance, nullptr) << "gone with its scene";
}

} // namespace
} // namespace bullride
