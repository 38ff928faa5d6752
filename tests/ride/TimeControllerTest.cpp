/*
 * Drives the play clock of level 3 frame by frame and reads its effects in the store, the timer
 * text, the bar and the riders' animations. Rides meant to reach their end switch the bull off
 * after loading; the fall cases leave it on and step to its first landing. Ride length and rider
 * are chosen before the load, because the scene takes them up as it starts. Pauses go through the
 * engine's time scale, which has to stop the clock, the bar and the pay together.
 */
#include "support/RideFixture.h"

#include "dates/PackedDateTime.h"
#include "state/SavedKeys.h"

namespace bullride {
namespace {

using testing::RideFixture;

constexpr double k60 = 1.0 / 60.0;
constexpr double k50 = 1.0 / 50.0;

class TimeControllerTest : public RideFixture {
protected:
    // Rides without jerks, so nobody is thrown before the clock is done.
    void loadQuietRide() {
        load();
        // A load brings back an active bull, so this has to follow it.
        bull->setEnabled(false);
    }
    int timePlayed() const { return store.getInt(keys::timePlayed(3), 0); }
};

TEST_F(TimeControllerTest, CompletesInTheFrameTheClockReachesTheRideLength) {
    // playerSel has to be stored before the load: 1 makes riders[1] the clock's player.
    store.setInt(keys::playerSel, 1);
    loadQuietRide();
    EXPECT_EQ(TimeController::instance, clockComponent);
    EXPECT_EQ(clockComponent->timeToComplete, 15.0f);
    EXPECT_EQ(clockComponent->player, riders[1]);

    frames(1, k60);
    // One frame is 0.0167 s, shown rounded to hundredths.
    EXPECT_EQ(timerText->text, "00.02");
    EXPECT_EQ(rideLeft->fillAmount(), 1.0f) << "the bar shows the time before this frame";
    frames(1, k60);
    EXPECT_FLOAT_EQ(rideLeft->fillAmount(), 1.0f - static_cast<float>(k60) / 15.0f);

    // The frame in which the summed frame times first reach 15.
    float sum = 0.0f;
    int completingFrame = 0;
    // The sums are done in float, where rounding may push the count past the 900 of exact
    // arithmetic.
    while (sum < 15.0f) {
        sum += static_cast<float>(k60);
        ++completingFrame;
    }
    ASSERT_GE(completingFrame, 900);
    // Two frames have already run, so this stops one short of completion: with 901 as the
    // completing frame, 2 + 898 leaves 900 done.
    frames(completingFrame - 3, k60);
    EXPECT_EQ(store.getInt(keys::isCompleted(3), 0), 0);
    EXPECT_TRUE(GameManager::gameStart);
    const std::string lastText = timerText->text;
    EXPECT_TRUE(lastText == "14.98" || lastText == "15.00") << lastText;

    frames(1, k60);
    EXPECT_EQ(store.getInt(keys::isCompleted(3), 0), 1);
    EXPECT_FALSE(GameManager::gameStart);
    EXPECT_EQ(sink.count("level_complete"), 1);
    EXPECT_EQ(riders[1]->get<Animation>()->playing(), "Idleman");
    // The completing frame writes no new text; the figure from the frame before stays on screen.
    EXPECT_EQ(timerText->text, lastText);

    frames(120, k60);
    EXPECT_EQ(sink.count("level_complete"), 1) << "completes once";
    EXPECT_EQ(timerText->text, lastText);
    EXPECT_EQ(rideLeft->fillAmount(), 0.0f);
}

TEST_F(TimeControllerTest, GirlRiderSwitchesToHerIdleClipAtCompletion) {
    // stamina sets the ride length in seconds, so 1.1 s is enough to finish. playerSel is left
    // alone here, and riders[0] rides.
    options.stamina = 1.0f;
    loadQuietRide();
    seconds(1.1, k60);
    EXPECT_EQ(riders[0]->get<Animation>()->playing(), "Idlegirl");
}

TEST_F(TimeControllerTest, PlayTimeStepsNeedMoreThanASecond) {
    options.stamina = 100.0f;
    loadQuietRide();
    frames(50, k50); // exactly one second is not enough
    EXPECT_EQ(timePlayed(), 0);
    frames(1, k50);
    EXPECT_EQ(timePlayed(), 1);
    // 3000 frames hold 58 whole runs of 51, which is 2958; the 42 left over are too few for
    // another step.
    frames(3000 - 51, k50); // a minute at 50 fps: one step per 51 frames
    EXPECT_EQ(timePlayed(), 58);
}

TEST_F(TimeControllerTest, PlayTimeStepWaitsForStrictlyMoreThanItsLength) {
    options.stamina = 100.0f;
    loadQuietRide();
    // 64 frames of kDt make exactly 1 s, with no rounding to tip the comparison. Frame 65 brings
    // 1.015625 s, which counts one step and restarts the timer at zero, not at 0.015625.
    frames(64, kDt); // exactly 1 s in exact frame times
    EXPECT_EQ(timePlayed(), 0);
    frames(1, kDt);
    EXPECT_EQ(timePlayed(), 1);
    EXPECT_EQ(clockComponent->PPtimer, 0.0f) << "the excess is dropped";
}

TEST_F(TimeControllerTest, CompletedLevelCountsNoPlayTime) {
    store.setInt(keys::isCompleted(3), 1);
    // A start of 30 tells a frozen count from one reset to zero.
    store.setInt(keys::timePlayed(3), 30);
    loadQuietRide();
    seconds(5, k50);
    EXPECT_EQ(timePlayed(), 30);
}

TEST_F(TimeControllerTest, PauseFreezesClockBarAndPlayTime) {
    loadQuietRide();
    seconds(3, k60);
    engine->setTimeScale(0.0f);
    frames(1, k60); // the bar trails the clock by a frame and catches up here
    const float timer = clockComponent->timer;
    const float pp = clockComponent->PPtimer;
    const float fill = rideLeft->fillAmount();
    const std::string text = timerText->text;
    const int played = timePlayed();
    // 20 s would outlast the 15 s ride if paused time counted.
    seconds(20, k60);
    EXPECT_EQ(clockComponent->timer, timer);
    EXPECT_EQ(clockComponent->PPtimer, pp);
    EXPECT_EQ(rideLeft->fillAmount(), fill);
    EXPECT_EQ(timerText->text, text);
    EXPECT_EQ(timePlayed(), played);
    EXPECT_TRUE(GameManager::gameStart);
    engine->setTimeScale(1.0f);
    // 3 s before the pause and 13 s after it pass the 15 s length.
    seconds(13, k60);
    EXPECT_EQ(store.getInt(keys::isCompleted(3), 0), 1);
}

TEST_F(TimeControllerTest, ThrownRiderStopsPlayTimeButNotTheClock) {
    load(); // the bull throws the rider at its first landing
    stepLanding(stepToJerk());
    // Gives the throw time to follow the landing: 13 frames are about 0.2 s.
    frames(13, kDt);
    ASSERT_FALSE(GameManager::gameStart);
    const int played = timePlayed();
    EXPECT_GE(played, 3);
    seconds(20, k60);
    EXPECT_EQ(timePlayed(), played);
    // The clock is past the ride length, yet the fall keeps the level from completing.
    EXPECT_GT(clockComponent->timer, 20.0f);
    EXPECT_EQ(store.getInt(keys::isCompleted(3), 0), 0);
    EXPECT_EQ(sink.count("level_complete"), 0);
}

// Every ride, won or thrown, pays its whole seconds of live riding into "TotlePoints" once,
// also on a level completed before; paused time is not riding.
TEST_F(TimeControllerTest, EveryRidePaysItsWholeSecondsRiddenOnce) {
    const auto points = [this] { return store.getInt(keys::TotlePoints, 0); };
    // A start of 7 shows that the pay is added to the total: 7 + 15 gives 22.
    store.setInt(keys::TotlePoints, 7);
    store.setInt(keys::isCompleted(3), 1);
    loadQuietRide();
    seconds(10.0, k60);
    engine->setTimeScale(0.0f);
    seconds(30.0, k60);
    engine->setTimeScale(1.0f);
    EXPECT_EQ(points(), 7) << "nothing is paid while the ride is on";
    // 10 s and 6 s of live riding pass the 15 s length; the 30 s pause between them adds nothing.
    seconds(6.0, k60);
    ASSERT_FALSE(GameManager::gameStart);
    EXPECT_EQ(points(), 22) << "a won ride of 15 s";
    seconds(5.0, k60);
    EXPECT_EQ(points(), 22) << "paid once";

    load(); // the bull throws the rider at its first landing
    stepLanding(stepToJerk());
    frames(14, kDt);
    ASSERT_FALSE(GameManager::gameStart);
    const float ridden = clockComponent->secondsRidden();
    EXPECT_GE(ridden, 1.0f);
    // The cast drops the fraction, so a fall after 3.7 s would pay 3.
    EXPECT_EQ(points(), 22 + static_cast<int>(ridden)) << "a fall after " << ridden << " s";
    seconds(10.0, k60);
    EXPECT_EQ(clockComponent->secondsRidden(), ridden) << "the clock runs on, the ride does not";
    EXPECT_EQ(points(), 22 + static_cast<int>(ridden));
}

TEST_F(TimeControllerTest, RideWithoutLengthShowsAnEmptyBar) {
    // Neither length gives a usable fraction for the bar, so it is drawn empty, and the ride
    // completes in its first frame.
    for (float length : {0.0f, -5.0f}) {
        options.stamina = length;
        loadQuietRide();
        frames(1, k60);
        EXPECT_EQ(rideLeft->fillAmount(), 0.0f) << length;
        EXPECT_EQ(store.getInt(keys::isCompleted(3), 0), 1) << length;
        // Cleared so that the next length has to complete the level itself; a flag left at 1 would
        // satisfy its check beforehand.
        store.setInt(keys::isCompleted(3), 0);
    }
}

TEST_F(TimeControllerTest, QuitAndLivesStampTheLocalTime) {
    loadQuietRide();
    clock.set(makeLocalTime(2027, 3, 4, 5, 6, 7, 1234));
    ASSERT_TRUE(clockComponent->callOperation("Update_Lives", {"3"}));
    EXPECT_EQ(store.getInt(keys::Lives, 0), 10);
    auto stamped = unpackLocalTimeText(store.getText(keys::sysString), zone);
    ASSERT_TRUE(stamped.has_value());
    EXPECT_EQ(*stamped, clock.now());

    // The half second must survive the packed text, since the unpacked time is compared for
    // equality.
    clock.advanceSeconds(90.5);
    // Quitting stamps the same key again, now with the later time.
    engine->quit();
    stamped = unpackLocalTimeText(store.getText(keys::sysString), zone);
    ASSERT_TRUE(stamped.has_value());
    EXPECT_EQ(*stamped, clock.now());
    EXPECT_EQ(store.getText(keys::sysString), packLocalTimeText(clock.now(), zone));
}

} // namespace
} // namespace bullride
