/*
 * Checks the one-shot sounds and the background music through the event lines collected by the
 * audio sink, which name the action, the source and, when something plays, the clip. One-shots and
 * starting the music obey soundOn. Pausing the music does not, and it logs even when no music
 * source is found.
 */
#include "support/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::UiFixture;

class UIManagerSoundsTest : public UiFixture {
protected:
    void SetUp() override {
        load(3);
        // One clip per list makes the random draw predictable.
        ui->completed = {makeClip("cheer")};
        ui->zombiesKilled = {makeClip("splat")};
        ui->over = makeClip("boo");
        ui->over1 = makeClip("boo1");
        // Loading may leave events and log lines of its own; the tests compare whole lists and
        // counts, so both start empty.
        sink.events.clear();
        log.clear();
    }
};

using Events = std::vector<std::string>;

TEST_F(UIManagerSoundsTest, OneShotsPlayOnTheOverSourceOnlyWithSoundOn) {
    const std::pair<void (UIManagerSounds::*)(), std::string> cases[] = {
        {&UIManager::Play_Completed, "oneshot OverSounds cheer"},
        {&UIManager::Play_ZombieKilled, "oneshot OverSounds splat"},
        {&UIManager::Play_Over, "oneshot OverSounds boo"},
        {&UIManager::Play_Over1, "oneshot OverSounds boo1"},
    };
    for (const auto& [op, expected] : cases) {
        // Turned on again for each row, since the row before left it off.
        UIManager::soundOn = true;
        sink.events.clear();
        std::invoke(op, ui);
        EXPECT_EQ(sink.events, Events{expected});

        UIManager::soundOn = false;
        sink.events.clear();
        std::invoke(op, ui);
        EXPECT_TRUE(sink.events.empty()) << expected;
    }
}

TEST_F(UIManagerSoundsTest, CompletionSoundIsDrawnFromTheWholeList) {
    ui->completed = {makeClip("a"), makeClip("b"), makeClip("c")};
    for (int i = 0; i < 200; ++i)
        ui->Play_Completed();
    for (const char* clip : {"a", "b", "c"})
        EXPECT_TRUE(sink.saw(std::string("oneshot OverSounds ") + clip)) << clip;
    EXPECT_EQ(sink.events.size(), 200u);
}

TEST_F(UIManagerSoundsTest, NothingToPlayOnOrWithIsNotAnError) {
    ui->completed.clear();
    // The source is still shown here, so only the empty list can cause the silence.
    ui->Play_Completed();
    overObject->setActive(false); // a hidden object is not found by its tag
    ui->Play_Over();
    ui->Play_ZombieKilled();
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(UIManagerSoundsTest, BackgroundMusicPlaysOnlyWithSoundOnButAlwaysPauses) {
    ui->Play_BackGround();
    EXPECT_EQ(sink.events, Events{"play Music theme"});

    UIManager::soundOn = false;
    sink.events.clear();
    ui->Play_BackGround();
    EXPECT_TRUE(sink.events.empty());
    ui->Pause_BackGround();
    EXPECT_EQ(sink.events, Events{"pause Music"});
    EXPECT_EQ(log.count("Paused"), 1);
}

TEST_F(UIManagerSoundsTest, PauseWithoutMusicStillLogs) {
    // Hiding the object takes it out of the tag search, so neither call has a source to act on.
    engine->findWithTag("BackGroundMusic")->setActive(false);
    ui->Pause_BackGround();
    ui->Play_BackGround();
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(log.contains("Paused"));
}

} // namespace
} // namespace bullride
