#include "support/UiFixture.h"

#include "platform/KeyValueStore.h"

namespace bullride {
namespace {

using testing::UiFixture;

class UIManagerRiderUnlockTest : public UiFixture {
protected:
    void expectLocked() {
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(riderPages[i]->picture, envLocked) << i;
            EXPECT_EQ(riderPages[i]->colour, (Colour{1, 1, 1, 1})) << i;
            EXPECT_FALSE(riderModels[i]->activeSelf()) << i;
        }
        EXPECT_TRUE(unlockButton->activeSelf());
    }
    void expectOpen() {
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(riderPages[i]->picture, envOpen[0]) << i;
            EXPECT_EQ(riderPages[i]->colour, (Colour{0, 0, 0, 0})) << i;
            EXPECT_TRUE(riderModels[i]->activeSelf()) << i;
        }
        EXPECT_FALSE(unlockButton->activeSelf());
        EXPECT_TRUE(selectButton->object().activeSelf());
        EXPECT_TRUE(selectButton->interactable);
    }
};

TEST_F(UIManagerRiderUnlockTest, FirstRiderPageIsOpenFromTheStart) {
    load(0);
    expectOpen();
}

TEST_F(UIManagerRiderUnlockTest, SecondRiderPageIsLockedUntilBought) {
    load(0);
    selectButton->interactable = false;
    ui->pagNo = 1;
    ui->UnLocked_Player();
    expectLocked();
    EXPECT_FALSE(selectButton->interactable) << "the page scroller owns the locked case";

    ui->pagNo = 0;
    ui->UnLocked_Player();
    expectOpen();
}

TEST_F(UIManagerRiderUnlockTest, BoughtRiderIsOpenOnEveryPage) {
    for (int flag : {1, 5}) {
        store.setInt(keys::char2Unlocked, flag);
        load(0);
        ui->pagNo = 1;
        ui->UnLocked_Player();
        expectOpen();
    }
}

TEST_F(UIManagerRiderUnlockTest, OpenPagesRefreshTheStatisticsTexts) {
    store.setInt(keys::Cash, 44);
    load(0);
    ui->pagNo = 1;
    ui->UnLocked_Player();
    ui->cashtext[0]->text = "stale";
    ui->UnLocked_Player();
    EXPECT_EQ(textOf(ui->cashtext), "stale") << "the locked branch refreshes nothing";
    ui->pagNo = 0;
    ui->UnLocked_Player();
    EXPECT_EQ(textOf(ui->cashtext), "cash 44");
}

TEST_F(UIManagerRiderUnlockTest, MissingSettingsAreSkipped) {
    load(0);
    ui->players.pop_back();
    ui->charactersPages.push_back(nullptr);
    ui->unlockBtn.clear();
    ui->environmentUnLocked.clear();
    ui->charSel_selBtnp = nullptr;
    for (int page : {1, 0}) {
        ui->pagNo = page;
        ui->UnLocked_Player();
    }
    EXPECT_EQ(riderPages[1]->colour, (Colour{0, 0, 0, 0}));
    EXPECT_EQ(riderPages[1]->picture, envLocked) << "no open picture to put there";
}

} // namespace
} // namespace bullride
