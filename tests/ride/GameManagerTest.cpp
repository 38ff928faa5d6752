/*
 * Covers how a ride is set up and how a fall is recorded. Loading turns the saved rider choice
 * into one visible rider, which is handed to the bull, the UI and the clock. Game_Over then lowers
 * the shared game flag, counts the attempt and stores the seconds played divided by the attempts,
 * until the level is marked completed. Saved values are therefore written before load() for the
 * choice, but before each Game_Over call for the score.
 */
#include "support/RideFixture.h"

#include "state/SavedKeys.h"

#include <optional>

namespace bullride {
namespace {

using testing::RideFixture;

class GameManagerTest : public RideFixture {};

// An empty stored value means the key is never written, which is a different case from a saved 0:
// both show rider 0, and neither warns.
struct RiderChoice {
    const char* name;
    std::optional<int> stored;
    int shown;
    bool warned;
};

class RiderChoiceTest : public GameManagerTest,
                        public ::testing::WithParamInterface<RiderChoice> {};

TEST_P(RiderChoiceTest, ShowsTheChosenRiderAndHandsItOn) {
    const RiderChoice& c = GetParam();
    if (c.stored)
        store.setInt(keys::playerSel, *c.stored);
    // The flag is static and outlives a scene, so loading has to raise it again; starting from
    // false proves that it does.
    GameManager::gameStart = false; // left down by the previous scene
    load();

    GameObject* rider = riders[static_cast<std::size_t>(c.shown)];
    EXPECT_TRUE(rider->activeSelf());
    EXPECT_FALSE(riders[static_cast<std::size_t>(1 - c.shown)]->activeSelf());
    EXPECT_EQ(gm->selectedPlayer, c.shown);
    EXPECT_EQ(bull->player, rider);
    EXPECT_EQ(ui->player, rider);
    EXPECT_EQ(clockComponent->player, rider);
    EXPECT_EQ(bull->playerAnimation, rider->get<Animation>());
    EXPECT_TRUE(GameManager::gameStart);
    EXPECT_EQ(log.contains(LogLevel::Warning, "Stored playerSel"), c.warned);
    if (c.warned) {
        // Reading the optional is fine here because the rows that expect a warning all have a
        // stored value.
        EXPECT_TRUE(log.contains(std::to_string(*c.stored)));
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, RiderChoiceTest,
                         ::testing::Values(RiderChoice{"NothingSaved", std::nullopt, 0, false},
                                           RiderChoice{"Girl", 0, 0, false},
                                           RiderChoice{"Boy", 1, 1, false},
                                           RiderChoice{"PastTheEnd", 2, 0, true},
                                           RiderChoice{"Negative", -3, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, RiderClipSpeedsFollowTheRiderType) {
    struct Row {
        int rider;
        const char* idle;
        float idleSpeed;
        const char* hold;
        float holdSpeed;
        const char* stamina;
        float staminaSpeed;
    };
    const Row rows[] = {{0, "Idlegirl", 0.25f, "holdgirl", 0.25f, "StirUpgirl", 1.0f},
                        {1, "Idleman", 0.45f, "hold", 0.5f, "StirUp", 0.5f}};
    load();
    for (const Row& r : rows) {
        // Swapping the rider by hand is not enough: UpdatePlayer() has to run before
        // playerAnimation and the clip speeds follow the new one.
        bull->player = riders[static_cast<std::size_t>(r.rider)];
        bull->UpdatePlayer();
        const Animation* anim = bull->playerAnimation;
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->speed(r.idle), r.idleSpeed);
        EXPECT_EQ(anim->speed(r.hold), r.holdSpeed);
        EXPECT_EQ(anim->speed(r.stamina), r.staminaSpeed);
    }
}

TEST_F(GameManagerTest, TutorialStartsWithTheFlagDown) {
    options.tutorial = true;
    options.buildIndex = 10;
    load();
    EXPECT_FALSE(GameManager::gameStart);
    EXPECT_TRUE(riders[0]->activeSelf());
}

TEST_F(GameManagerTest, FallsRecordTheAttemptUntilTheLevelIsCompleted) {
    load();
    store.setInt(keys::timePlayed(3), 12);
    gm->Game_Over();
    EXPECT_FALSE(GameManager::gameStart);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), -1), 1);
    EXPECT_EQ(store.getInt(keys::points(3), -1), 12);

    store.setInt(keys::timePlayed(3), 19);
    // The same operation reached by name must record just like the direct call. The flag is
    // already down here, so Game_Over itself counts a second fall.
    ASSERT_TRUE(gm->callOperation("Game_Over", {}));
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), -1), 2);
    EXPECT_EQ(store.getInt(keys::points(3), -1), 9) << "19 / 2 in whole numbers";

    // Once the level is completed, a fall still lowers the flag but leaves the count at 2 and the
    // points at 9; the new 40 seconds are not scored.
    store.setInt(keys::isCompleted(3), 1);
    store.setInt(keys::timePlayed(3), 40);
    gm->Game_Over();
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), -1), 2);
    EXPECT_EQ(store.getInt(keys::points(3), -1), 9);
    EXPECT_EQ(store.getInt(keys::timePlayed(3), -1), 40);
    EXPECT_FALSE(GameManager::gameStart);
}

TEST_F(GameManagerTest, FailureScreenFollowsFourSecondsAfterTheFall) {
    load();
    engine->step(kDt);
    gm->Game_Over();
    // 255 frames fall one short of four seconds, and the next one makes 256 / 64 = 4 exactly, so
    // the screen is due in that frame and not before.
    frames(255, kDt); // 3.984 s
    EXPECT_EQ(log.count("Over"), 0);
    frames(1, kDt);
    EXPECT_EQ(log.count("Over"), 1);
}

TEST_F(GameManagerTest, DamagedFallCountStartsOverInsteadOfDividingByZero) {
    load();
    store.setInt(keys::timePlayed(3), 7);
    // Adding one to a stored -1 would give 0 as the divisor. The count restarts at 1 instead, so
    // the points are 7 / 1 = 7.
    store.setInt(keys::timesLevelPlayed(3), -1);
    gm->Game_Over();
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), 0), 1);
    EXPECT_EQ(store.getInt(keys::points(3), 0), 7);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "TimesLevelPlayed3"));
}

TEST_F(GameManagerTest, FallAfterRidingRecordsTheRiddenSeconds) {
    // The clock counts play time while the ride is live; the bull's fall reads it.
    load();
    const double due = stepToJerk();
    stepLanding(due);
    // 13 frames are 0.203 s, just past the check after the landing. The holder was never pressed,
    // so the rider falls there.
    frames(13, kDt);
    ASSERT_FALSE(GameManager::gameStart);
    const int played = store.getInt(keys::timePlayed(3), 0);
    EXPECT_GE(played, 3);
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), 0), 1);
    // This is the first attempt, so the division is by 1 and the points equal the seconds played.
    EXPECT_EQ(store.getInt(keys::points(3), 0), played);
}

} // namespace
} // namespace bullride
