/*
 * Follows what the end of a ride leaves behind: saved progress and money, the statistics texts and
 * the screen shown. A completion pays, marks the level and switches the screen at once, while a
 * failure updates its texts at once and its screen after a delay in game time. The cases put
 * values into the store, load a scene, call the UIManager or the function or manager that leads to
 * it, and read the store and texts back. The last three refresh the texts without ending a ride.
 */
#include "support/UiFixture.h"

#include "services/KeyValueStore.h"

#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::UiFixture;

class UIManagerOutcomeTest : public UiFixture {};

using Names = std::vector<std::string>;

TEST_F(UIManagerOutcomeTest, CompletionRaisesLevelNoByOneOnlyFromTheHighestOpenLevel) {
    struct Case {
        int scene;
        int levelNoBefore;
        int levelNoAfter;
    };
    // LevelNo goes up by one when the scene index is above it and stays put otherwise: scene 4
    // from 1 gives 2, scene 2 from 5 stays at 5.
    const Case cases[] = {
        {1, 0, 1}, // first completion of the first level
        {1, 1, 1}, // replaying it
        {4, 1, 2}, // one more, not four
        {3, 2, 3}, {9, 8, 9}, {2, 5, 5},
    };
    for (const auto& c : cases) {
        store.setInt(keys::LevelNo, c.levelNoBefore);
        load(c.scene);
        ui->Level_Completed(false, 0);
        EXPECT_EQ(store.getInt(keys::LevelNo, -1), c.levelNoAfter)
            << "scene " << c.scene << " from " << c.levelNoBefore;
        // The level is marked on a replay too, even where LevelNo does not move.
        EXPECT_EQ(store.getInt(keys::isCompleted(c.scene), 0), 1);
    }
}

TEST_F(UIManagerOutcomeTest, CompletionPaysTheRewardAndShowsTheSuccessScreen) {
    for (bool withWord : {true, false}) {
        store.setInt(keys::Cash, 120);
        store.setInt(keys::Coins, 30);
        load(3);
        ui->showCashText = withWord;
        // The same 50 goes to both balances: 120 + 50 is 170 cash, 30 + 50 is 80 coins.
        ui->rewardOfbull = 50;
        // Another screen is up first, so the check at the end shows that the completion replaces
        // it.
        ui->Show_Only_Menu("GameOnScreen");

        ui->Level_Completed(true, 2);
        EXPECT_EQ(store.getInt(keys::Cash, 0), 170);
        EXPECT_EQ(store.getInt(keys::Coins, 0), 80) << "the reward is earned in coins too";
        EXPECT_EQ(textOf(ui->cashtext), withWord ? "cash 170" : "170");
        EXPECT_EQ(store.getInt(keys::isCompleted(3), 0), 1);
        // A default of -1 tells a stored 0 from a key that was not written.
        EXPECT_EQ(store.getInt(keys::envSel, -1), 1);
        EXPECT_EQ(store.getInt(keys::bull2Env, -1), 0);
        EXPECT_FALSE(GameManager::gameStart);
        EXPECT_EQ(shownScreens(), Names{"LevelCompleted"});
    }
}

TEST_F(UIManagerOutcomeTest, CompletionByNameTakesNoneOrBothArguments) {
    load(2);
    // The two accepted calls pay 5 each and the refused one nothing, hence 10 at the end.
    ui->rewardOfbull = 5;
    EXPECT_TRUE(ui->callOperation("Level_Completed", {"false", "0"}));
    EXPECT_TRUE(ui->callOperation("Level_Completed", {}));
    EXPECT_FALSE(ui->callOperation("Level_Completed", {"1"}));
    EXPECT_EQ(store.getInt(keys::Cash, 0), 10);
}

// The play clock and the cash target reach the completion through completeLevel. Without a
// UIManager nothing is paid or marked, but the ride still ends: otherwise the clock would
// complete it again every frame.
TEST_F(UIManagerOutcomeTest, CompleteLevelIsTheScenesCompletionOrAtLeastTheRidesEnd) {
    load(3);
    ui->rewardOfbull = 20;
    completeLevel(*engine);
    EXPECT_EQ(store.getInt(keys::Cash, 0), 20);
    EXPECT_EQ(store.getInt(keys::Coins, 0), 20);
    EXPECT_EQ(store.getInt(keys::isCompleted(3), 0), 1);
    EXPECT_FALSE(GameManager::gameStart);
    EXPECT_EQ(shownScreens(), Names{"LevelCompleted"});
    EXPECT_FALSE(log.contains(LogLevel::Warning, "no UIManager"));

    registerEmpty(4);
    load(4);
    // Raised by hand so that the drop to false can be seen in a scene without a UIManager.
    GameManager::gameStart = true;
    completeLevel(*engine);
    EXPECT_FALSE(GameManager::gameStart);
    // contains also catches a stored 0, which getInt with a default of 0 would hide.
    EXPECT_FALSE(store.contains(keys::isCompleted(4)));
    EXPECT_EQ(store.getInt(keys::Cash, 0), 20);
    EXPECT_EQ(store.getInt(keys::Coins, 0), 20);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Ride complete but the scene has no UIManager"));
}

TEST_F(UIManagerOutcomeTest, FailureShowsTheGameOverScreenExactlyFourSecondsLater) {
    store.setInt(keys::timePlayed(3), 12);
    load(3);
    ui->Show_Only_Menu("GameOnScreen");
    GameManager::Instance()->Game_Over();

    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), 0), 1);
    EXPECT_EQ(textOf(ui->timeSpendToCompleteTxt), "Time Spend 12");
    // The points text comes out equal to the 12 of play time stored above.
    EXPECT_EQ(textOf(ui->pointsTxt), "Total Points 12");
    EXPECT_EQ(textOf(ui->timesPlayedTxt, 0), "Time Played 1");
    EXPECT_EQ(textOf(ui->timesPlayedTxt, 1), "Time Played 1");
    EXPECT_EQ(shownScreens(), Names{"GameOnScreen"});

    // The 80th step of 0.05 s completes the 4 s.
    frames(79, 0.05); // 3.95 s
    EXPECT_EQ(shownScreens(), Names{"GameOnScreen"});
    EXPECT_FALSE(log.contains("Over"));
    frames(1, 0.05);
    EXPECT_EQ(shownScreens(), Names{"GameOverMenu"});
    EXPECT_EQ(log.count("Over"), 1);
}

TEST_F(UIManagerOutcomeTest, FailureDelayCountsGameTime) {
    load(3);
    ui->Game_Over();
    // 2 s before the pause and 2 s after it make the 4 s; the 10 s between them run at time scale
    // zero and do not count.
    frames(40, 0.05);
    engine->setTimeScale(0.0f);
    frames(200, 0.05);
    EXPECT_FALSE(shown("GameOverMenu"));
    engine->setTimeScale(1.0f);
    frames(40, 0.05);
    EXPECT_TRUE(shown("GameOverMenu"));
}

TEST_F(UIManagerOutcomeTest, StatisticsTextsCarryTheirWordsAndDefaults) {
    store.setInt(keys::timePlayed(4), 19);
    store.setInt(keys::timesLevelPlayed(4), 2);
    store.setInt(keys::points(4), 9);
    store.setInt(keys::Cash, 33);
    load(4);
    ui->Refresh_Statistics_Texts();
    EXPECT_EQ(textOf(ui->timeSpendToCompleteTxt), "Time Spend 19");
    EXPECT_EQ(textOf(ui->pointsTxt), "Total Points 9");
    EXPECT_EQ(textOf(ui->timesPlayedTxt), "Time Played 2");
    EXPECT_EQ(textOf(ui->cashtext), "cash 33");
    EXPECT_EQ(textOf(ui->cashEarnedTxt), "Cash Earned 50");
    // No energy count has been stored by this point, so the text falls back to 9.
    EXPECT_EQ(textOf(ui->energyText), "Energies left  9");

    store.setInt(keys::EnergyBars, 4);
    // The reward is read from the bull at the refresh, so a change shows at the next one.
    Bull::Instance()->reward = 80;
    ui->Refresh_Statistics_Texts();
    EXPECT_EQ(textOf(ui->energyText), "Energies left  4");
    EXPECT_EQ(textOf(ui->cashEarnedTxt), "Cash Earned 80");

    // Turning this off drops the word from the cash text and also stops the energy text from being
    // written.
    ui->showCashText = false;
    ui->energyText[0]->text = "untouched";
    ui->Refresh_Statistics_Texts();
    EXPECT_EQ(textOf(ui->cashtext), "33");
    EXPECT_EQ(textOf(ui->energyText), "untouched");
}

TEST_F(UIManagerOutcomeTest, MenuLeavesTheCashEarnedTextAlone) {
    load(0);
    // A marker text shows that the menu skips this field, while the play time is still written, as
    // 0.
    ui->cashEarnedTxt[0]->text = "before";
    ui->Refresh_Statistics_Texts();
    EXPECT_EQ(textOf(ui->cashEarnedTxt), "before");
    EXPECT_EQ(textOf(ui->timeSpendToCompleteTxt), "Time Spend 0");
}

TEST_F(UIManagerOutcomeTest, AsignTextWritesTotalsScoreAndLevelCash) {
    store.setInt(keys::Cash, 210);
    store.setInt(keys::Score, -4);
    load(5);
    // The level's cash comes from the component, not from the store, and ends up in levelScoreTxt.
    ui->levelCash = 35;
    ui->Asign_Text();
    EXPECT_EQ(textOf(ui->totalCash), "210");
    EXPECT_EQ(textOf(ui->scoreTxt), "-4");
    EXPECT_EQ(textOf(ui->levelScoreTxt), "35");
}

} // namespace
} // namespace bullride
