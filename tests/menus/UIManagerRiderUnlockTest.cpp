/*
 * Checks how the menu shows the second rider as locked or bought, and what buying it costs. The
 * tests set the stored cash and flag, load the menu, choose the page on show through pagNo and
 * call UnLocked_Player to refresh or Unlock_Btn to buy. The helpers then compare pictures,
 * colours, models and buttons, so a purchase has to be visible without another load.
 */
#include "support/UiFixture.h"

#include "services/KeyValueStore.h"

namespace bullride {
namespace {

using testing::UiFixture;

class UIManagerRiderUnlockTest : public UiFixture {
protected:
    void expectPageOpen(std::size_t i) {
        EXPECT_EQ(riderPages[i]->picture, envOpen[0]) << i;
        EXPECT_EQ(riderPages[i]->colour, (Colour{0, 0, 0, 0})) << i;
        EXPECT_TRUE(riderModels[i]->activeSelf()) << i;
    }
    // The second rider's page shows the lock in opaque white, its model hidden; the first
    // rider's page stays open whichever page is on show.
    void expectSecondLocked() {
        expectPageOpen(0);
        EXPECT_EQ(riderPages[1]->picture, envLocked);
        EXPECT_EQ(riderPages[1]->colour, (Colour{1, 1, 1, 1}));
        EXPECT_FALSE(riderModels[1]->activeSelf());
    }
    void expectOpen() {
        expectPageOpen(0);
        expectPageOpen(1);
        EXPECT_FALSE(unlockButton->activeSelf());
        EXPECT_TRUE(selectButton->object().activeSelf());
        EXPECT_TRUE(selectButton->interactable);
    }
    GameObject* popUp = nullptr;
    void loadMenuWithPopUp() {
        load(0);
        popUp = &engine->create("ReqCoinsPopUp");
        // The notice starts hidden, so finding it active later proves that the purchase was
        // refused.
        popUp->setActive(false);
        ui->reqCoinsPopUp = popUp;
    }
};

TEST_F(UIManagerRiderUnlockTest, SecondRiderPageIsLockedUntilBought) {
    load(0);
    expectSecondLocked();
    EXPECT_FALSE(unlockButton->activeSelf()) << "the first rider is on show";
    EXPECT_TRUE(selectButton->interactable);

    // Switched off by hand to see who touches it: the refresh leaves it off on the locked page and
    // turns it on again on the open one.
    selectButton->interactable = false;
    ui->pagNo = 1;
    ui->UnLocked_Player();
    expectSecondLocked();
    EXPECT_TRUE(unlockButton->activeSelf());
    EXPECT_FALSE(selectButton->interactable) << "the page scroller owns the locked case";

    ui->pagNo = 0;
    ui->UnLocked_Player();
    expectSecondLocked();
    EXPECT_FALSE(unlockButton->activeSelf());
    EXPECT_TRUE(selectButton->interactable);
}

TEST_F(UIManagerRiderUnlockTest, BoughtRiderIsOpenOnEveryPage) {
    // Values other than 1 count as bought too, as 5 shows.
    for (int flag : {1, 5}) {
        store.setInt(keys::char2Unlocked, flag);
        load(0);
        ui->pagNo = 1;
        ui->UnLocked_Player();
        expectOpen();
    }
}

TEST_F(UIManagerRiderUnlockTest, StatisticsTextsAreRefreshedWhileAnOpenPageIsOnShow) {
    store.setInt(keys::Cash, 44);
    load(0);
    ui->pagNo = 1;
    ui->UnLocked_Player();
    // A marker that a refresh would overwrite. It survives while page 1 is locked and gives way to
    // the stored cash of 44 on page 0.
    ui->cashtext[0]->text = "stale";
    ui->UnLocked_Player();
    EXPECT_EQ(textOf(ui->cashtext), "stale") << "the locked page on show refreshes nothing";
    ui->pagNo = 0;
    ui->UnLocked_Player();
    EXPECT_EQ(textOf(ui->cashtext), "cash 44");
}

TEST_F(UIManagerRiderUnlockTest, MissingSettingsAreSkipped) {
    load(0);
    // Each line takes away something the refresh would use: a model, a page, the buttons and the
    // open pictures. The refresh has to pass over each gap and still do the rest, so page 1 turns
    // transparent although its picture cannot change.
    ui->players.pop_back();
    ui->charactersPages.push_back(nullptr);
    ui->unlockBtn.clear();
    ui->environmentUnLocked.clear();
    ui->charSel_selBtnp = nullptr;
    store.setInt(keys::char2Unlocked, 1);
    for (int page : {1, 0}) {
        ui->pagNo = page;
        ui->UnLocked_Player();
    }
    EXPECT_EQ(riderPages[1]->colour, (Colour{0, 0, 0, 0}));
    EXPECT_EQ(riderPages[1]->picture, envLocked) << "no open picture to put there";
}

TEST_F(UIManagerRiderUnlockTest, UnlockPaysTheCostOnceAndOpensTheRiderAtOnce) {
    struct Case {
        int cash;
        int price;
        int cashAfter;
        bool opens;
    };
    // Cash equal to the price is enough, and one less is refused with the balance untouched. A
    // price of zero opens the rider even with no cash.
    const Case cases[] = {
        {250, 200, 50, true},   {200, 200, 0, true}, {199, 200, 199, false},
        {150, 200, 150, false}, {0, 0, 0, true},
    };
    for (const auto& c : cases) {
        // Clears the flag a previous case may have stored; with the rider already open, the next
        // purchase would pay nothing.
        freshInstall();
        store.setInt(keys::Cash, c.cash);
        loadMenuWithPopUp();
        ui->priceOfPlayer = c.price;
        ui->pagNo = 1;
        ui->UnLocked_Player();
        ui->Unlock_Btn();
        EXPECT_EQ(store.getInt(keys::Cash), c.cashAfter) << c.cash;
        // A refused purchase leaves the key unwritten, which is different from storing 0.
        EXPECT_EQ(stored(keys::char2Unlocked), c.opens ? std::optional<int>(1) : std::nullopt);
        EXPECT_EQ(popUp->activeSelf(), !c.opens) << c.cash;
        if (c.opens)
            expectOpen();
        else
            expectSecondLocked();
    }
}

TEST_F(UIManagerRiderUnlockTest, UnlockOfAnOpenRiderPaysNothingAndRefreshes) {
    store.setInt(keys::Cash, 500);
    store.setInt(keys::char2Unlocked, 1);
    loadMenuWithPopUp();
    ui->pagNo = 1;
    // Puts a wrong picture on the open page, so expectOpen passes only if the button also
    // refreshes the display.
    riderPages[1]->picture = envLocked;
    ui->Unlock_Btn();
    EXPECT_EQ(store.getInt(keys::Cash), 500);
    EXPECT_EQ(store.getInt(keys::char2Unlocked), 1);
    EXPECT_FALSE(popUp->activeSelf());
    expectOpen();
}

TEST_F(UIManagerRiderUnlockTest, ShortCashNoticeHidesAfterHalfASecondOfGameTime) {
    store.setInt(keys::Cash, 10);
    loadMenuWithPopUp();
    ui->Unlock_Btn();
    // At 60 frames a second, 29 frames are about 0.48 s. The 30 frames with time stopped add
    // nothing, and two more bring the total to about 0.52 s, past the half second.
    frames(29);
    EXPECT_TRUE(popUp->activeSelf());
    engine->setTimeScale(0.0f);
    frames(30);
    EXPECT_TRUE(popUp->activeSelf()) << "the wait counts game time";
    engine->setTimeScale(1.0f);
    frames(2);
    EXPECT_FALSE(popUp->activeSelf());
}

} // namespace
} // namespace bullride
