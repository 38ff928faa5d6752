/*
 * Exercises the sound, vibration and cash handling of the UI manager and reads the results back
 * from pictures, stored values, the log and the recorded audio events. Each test loads a scene by
 * index, 0 for the menu and 3 for a level, then calls the manager's methods directly as a button
 * or a crash would. The sound and vibration flags are static and so carry over from one load to
 * the next, while target flags and counters sit on the manager object and start fresh with each
 * load. Cash updates write the store and the texts first, and in a level with a target they may
 * also schedule a delayed completion.
 */
#include "support/UiFixture.h"

#include "services/KeyValueStore.h"

#include <functional>
#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::UiFixture;

class UIManagerSettingsTest : public UiFixture {
protected:
    // Copies the texts in list order, because the tests depend on position: entry 0 is the one
    // that turns into "have/needed" when a level has a target.
    std::vector<std::string> cashTexts() const {
        std::vector<std::string> out;
        for (UIText* t : ui->cashTxt)
            out.push_back(t->text);
        return out;
    }
    bool completionPending() const { return engine->scheduler().isPending(*ui, "Level_Completed"); }
};

using Texts = std::vector<std::string>;

TEST_F(UIManagerSettingsTest, SoundStateAtStartFollowsTheFlag) {
    load(0);
    EXPECT_EQ(ui->soundButton->picture, soundOnPic);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(log.count("Called true"), 1);

    // The flag has to change before the second load, since loading is what applies it to picture
    // and music. The log is cleared because the first load already wrote "Called true".
    UIManager::soundOn = false;
    log.clear();
    load(0);
    EXPECT_EQ(ui->soundButton->picture, soundOffPic);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(sink.saw("pause Music"));
    EXPECT_FALSE(log.contains("Called true"));
    EXPECT_FALSE(log.contains("Called false"));
}

TEST_F(UIManagerSettingsTest, LevelScenesKeepTheirSoundButtonPicture) {
    for (bool on : {true, false}) {
        UIManager::soundOn = on;
        load(3);
        // A level scene leaves the picture unset for either flag value, yet the music still
        // follows the flag.
        EXPECT_EQ(ui->soundButton->picture, nullptr);
        EXPECT_EQ(music->isPlaying(), on);
    }
}

TEST_F(UIManagerSettingsTest, SoundButtonTogglesFlagPictureAndMusic) {
    load(0);
    // The address of an inherited member is typed by the class that declares it, hence the base
    // class in the pointer type. Two calls per handler bring the flag back to true, so the second
    // handler starts from the same state as the first.
    for (void (UIManagerSettings::*toggle)() :
         {&UIManager::SoundBtnClicked, &UIManager::SoundBtn}) {
        std::invoke(toggle, ui);
        EXPECT_FALSE(UIManager::soundOn);
        EXPECT_EQ(ui->soundButton->picture, soundOffPic);
        EXPECT_FALSE(music->isPlaying());
        EXPECT_TRUE(log.contains("Paused"));
        std::invoke(toggle, ui);
        EXPECT_TRUE(UIManager::soundOn);
        EXPECT_EQ(ui->soundButton->picture, soundOnPic);
        EXPECT_TRUE(music->isPlaying());
    }
}

TEST_F(UIManagerSettingsTest, SoundSettingOutlivesTheSceneButNotTheRun) {
    load(0);
    ui->SoundBtnClicked();
    load(3);
    EXPECT_FALSE(UIManager::soundOn);
    EXPECT_FALSE(music->isPlaying());
    // Loading another scene keeps the choice; this call is what puts the statics back to their
    // starting values.
    UIManager::resetRunStatics();
    EXPECT_TRUE(UIManager::soundOn);
    EXPECT_TRUE(UIManager::vibraion_On);
    EXPECT_FALSE(UIManager::gotEnergyOnce);
}

TEST_F(UIManagerSettingsTest, SceneWithoutMusicStillTogglesTheSetting) {
    load(0);
    engine->findWithTag("BackGroundMusic")->setActive(false);
    ui->SoundBtnClicked();
    EXPECT_FALSE(UIManager::soundOn);
    EXPECT_EQ(ui->soundButton->picture, soundOffPic);
    // With the flag off and the music object inactive, refreshing the state must still settle on
    // the off picture.
    ui->Sound_State();
    EXPECT_EQ(ui->soundButton->picture, soundOffPic);
}

TEST_F(UIManagerSettingsTest, VibrationButtonTogglesFlagAndPictureOnly) {
    load(0);
    EXPECT_EQ(ui->vibButton->picture, nullptr) << "a new scene shows the picture it was built with";
    ui->Vib_Btn();
    EXPECT_FALSE(UIManager::vibraion_On);
    EXPECT_EQ(ui->vibButton->picture, vibOffPic);
    ui->Vib_Btn();
    EXPECT_TRUE(UIManager::vibraion_On);
    EXPECT_EQ(ui->vibButton->picture, vibOnPic);
}

TEST_F(UIManagerSettingsTest, CashUpdateInTheMenuWritesTotalsAtPositionsTwoAndThree) {
    store.setInt(keys::Cash, 100);
    store.setInt(keys::Score, 40);
    load(0);
    // The same amount goes to both totals: cash 100 + 30 = 130 and score 40 + 30 = 70.
    ui->Update_Cash(30);
    EXPECT_EQ(store.getInt(keys::Cash), 130);
    EXPECT_EQ(store.getInt(keys::Score), 70);
    EXPECT_EQ(cashTexts(), (Texts{"130", "130", "total cash  130", "total cash  130", "130"}));
    EXPECT_EQ(ui->levelCash, 0) << "only level scenes count level cash";
    EXPECT_EQ(textOf(ui->totalCash), "130");
    EXPECT_EQ(textOf(ui->scoreTxt), "70");

    // Totals are not held at zero: 130 - 200 is stored and shown as -70.
    ui->Update_Cash(-200);
    EXPECT_EQ(cashTexts()[0], "-70");
}

TEST_F(UIManagerSettingsTest, LevelWithoutTargetOnlyCountsTheCash) {
    load(3);
    ui->Update_Cash(25);
    ui->Update_Cash(0);
    EXPECT_EQ(store.getInt(keys::Cash), 25);
    EXPECT_EQ(ui->levelCash, 25);
    EXPECT_EQ(textOf(ui->levelScoreTxt), "25");
    EXPECT_EQ(cashTexts()[0], "25");
    EXPECT_FALSE(ui->isCompleted);
    EXPECT_FALSE(completionPending());
    // An empty optional shows that the key was not written at all, which a default of zero from
    // getInt could not tell apart.
    EXPECT_EQ(stored(keys::Completed_Levels), std::nullopt);
    EXPECT_EQ(stored(keys::PlayingLevel), std::nullopt);
}

TEST_F(UIManagerSettingsTest, CashTargetCompletesTheLevelOneSecondAfterItIsReached) {
    load(3);
    ui->tragetISpoints = true;
    ui->rewardOfbull = 10;
    ui->completed = {makeClip("cheer")};

    ui->Update_Cash(30);
    EXPECT_EQ(cashTexts()[0], "30/50");
    EXPECT_EQ(cashTexts()[1], "30");
    EXPECT_FALSE(ui->isCompleted);
    EXPECT_FALSE(completionPending());

    // Emptied here so that the exact event list below holds just what the update that reaches the
    // target causes.
    sink.events.clear();
    log.clear();
    ui->Update_Cash(30);
    EXPECT_EQ(cashTexts()[0], "60/50");
    EXPECT_TRUE(ui->isCompleted);
    // The count had not been stored before and ends at 2, so counting starts from 1. The level to
    // play next is 3 + 1 = 4.
    EXPECT_EQ(store.getInt(keys::Completed_Levels), 2);
    EXPECT_EQ(store.getInt(keys::PlayingLevel), 4);
    EXPECT_EQ(stored(keys::LoadedLevel), std::nullopt) << "not yet at the last level";
    EXPECT_TRUE(log.contains("Paused"));
    EXPECT_EQ(sink.events, (Texts{"pause Music", "oneshot OverSounds cheer"}));

    // Nineteen frames make 0.95 s, just short of the delay; the twentieth brings it to 1 s.
    frames(19, 0.05);
    EXPECT_FALSE(shown("LevelCompleted"));
    frames(1, 0.05);
    EXPECT_TRUE(shown("LevelCompleted"));
    // The bull's reward is paid by the delayed completion, not by the update: 30 + 30 + 10 = 70.
    EXPECT_EQ(store.getInt(keys::Cash), 70);
    EXPECT_EQ(store.getInt(keys::isCompleted(3)), 1);
}

TEST_F(UIManagerSettingsTest, ReachedTargetRepeatsTheCompletionOnEveryLaterUpdate) {
    load(3);
    ui->tragetISpoints = true;
    ui->rewardOfbull = 7;
    ui->Update_Cash(50);
    // Adding nothing still finds 50 of 50 reached, so the completed count goes up again and a
    // second completion is scheduled. The 30 frames below last 1.5 s, enough for both.
    ui->Update_Cash(0);
    EXPECT_EQ(store.getInt(keys::Completed_Levels), 3);
    frames(30, 0.05);
    EXPECT_EQ(store.getInt(keys::Cash), 50 + 2 * 7) << "two scheduled completions ran";
}

TEST_F(UIManagerSettingsTest, TargetAtTheLastLevelStoresARandomLevelToLoad) {
    for (int seed = 1; seed <= 20; ++seed) {
        random.reseed(static_cast<std::uint64_t>(seed));
        // The store is emptied for each seed; otherwise a level stored by an earlier seed could
        // satisfy the checks.
        freshInstall();
        store.setInt(keys::Completed_Levels, 4);
        load(3);
        ui->tragetISpoints = true;
        ui->Update_Cash(50);
        ASSERT_TRUE(stored(keys::LoadedLevel).has_value());
        EXPECT_GE(*stored(keys::LoadedLevel), 1);
        EXPECT_LE(*stored(keys::LoadedLevel), 4);
        EXPECT_EQ(store.getInt(keys::Completed_Levels), 5);
    }
}

TEST_F(UIManagerSettingsTest, FirstSetTargetFlagDecidesWhatCounts) {
    struct Case {
        std::function<void(UIManager&)> set;
        std::string text;
        bool completes;
    };
    // The counters below differ, so the text reveals which pair was used. Some flags borrow
    // another's requirement: non-caped 40 is measured against the caped 30, and caped 3 under
    // dontLetZombeeCapZomie against the crushed 10. The last two rows set two flags at once to pin
    // down which wins.
    const Case cases[] = {
        {[](UIManager& u) { u.tragetISpoints = true; }, "5/50", false},
        {[](UIManager& u) { u.zombeeCoun = true; }, "1/10", false},
        {[](UIManager& u) { u.redHeadZombeeCoun = true; }, "2/20", false},
        {[](UIManager& u) { u.capedZombeeCoun = true; }, "3/30", false},
        {[](UIManager& u) { u.dontLetZombee = true; }, "1/10", false},
        {[](UIManager& u) { u.nonCapedZombeeCoun = true; }, "40/30", true},
        {[](UIManager& u) { u.blueShirtZombeeCoun = true; }, "5/30", false},
        {[](UIManager& u) { u.dontLetZombeeCapZomie = true; }, "3/10", false},
        {[](UIManager& u) { u.capedZombeeCoun = u.zombeeCoun = true; }, "1/10", false},
        {[](UIManager& u) { u.blueShirtZombeeCoun = u.nonCapedZombeeCoun = true; }, "40/30", true},
    };
    for (const auto& c : cases) {
        // A fresh manager drops the flag and the pending completion of the case before; a leftover
        // zombeeCoun, for example, would take over the rows after it.
        load(3);
        ui->crushedZombies = 1;
        ui->redHeadZombies = 2;
        ui->capedZombies = 3;
        ui->nonCapedZombies = 40;
        ui->blueShirtZombies = 5;
        ui->ReqCrushedZombies = 10;
        ui->ReqRedHeadZombies = 20;
        ui->ReqCapedZombies = 30;
        c.set(*ui);
        ui->Update_Cash(5);
        EXPECT_EQ(cashTexts()[0], c.text);
        EXPECT_EQ(ui->isCompleted, c.completes) << c.text;
        EXPECT_EQ(completionPending(), c.completes) << c.text;
    }
}

TEST_F(UIManagerSettingsTest, CountTextShowsTheNumber) {
    load(0);
    ui->Update_Cars_Text(12);
    EXPECT_EQ(textOf(ui->cars_text), "12");
    // Refreshing the cash texts must leave the car count alone.
    ui->Asign_Cash();
    EXPECT_EQ(textOf(ui->cars_text), "12");
}

} // namespace
} // namespace bullride
