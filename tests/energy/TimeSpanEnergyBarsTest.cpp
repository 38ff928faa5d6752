/*
 * Drives TimeSpanEnergyBars through loads, frames and ride starts under a controlled wall clock,
 * and checks the saved count and fill time beside what the scene displays. A test sets the scene's
 * values and the saved state first, then calls load(), which pays for time away; after() moves the
 * clock and runs a frame. Both paths move the fill time on by whole intervals, so an unfinished
 * part stays owed. They differ at the edge: a span of exactly one interval pays on load but not in
 * a running scene.
 */
#include "support/EnergyFixture.h"

#include "base/Log.h"

#include <string>

namespace bullride {
namespace {

using testing::EnergyFixture;

class TimeSpanEnergyBarsTest : public EnergyFixture {
protected:
    // Frames of 1/60 s with the wall clock moving along, as a running game sees them.
    void play(double seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame, so a product just under a whole
        // number loses none: 150 seconds give 9000 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            after(1.0 / 60.0);
    }
};

TEST_F(TimeSpanEnergyBarsTest, FirstStartFillsTheStockAndTimesItFromNow) {
    load(0);
    EXPECT_EQ(TimeSpanEnergyBars::instance, energy);
    EXPECT_EQ(energy->maxEnergies, 9);
    EXPECT_EQ(count(), 9);
    EXPECT_EQ(fillText(), "12/23/2026 12:00:00 PM");
    EXPECT_EQ(log.count("LastEnergyFillTime: "), 1);
    EXPECT_EQ(countText->text, "9/9");
    EXPECT_EQ(shownBars(), 9);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FALSE(countdown->activeSelf());

    // A full stock is not timed: nothing moves however long the menu stays up.
    after(3 * 3600);
    EXPECT_EQ(count(), 9);
    EXPECT_EQ(fillText(), "12/23/2026 12:00:00 PM");
    EXPECT_FALSE(countdown->activeSelf());
    load(0);
    EXPECT_EQ(log.count("LastEnergyFillTime: "), 1) << "a first start happens once";
}

TEST_F(TimeSpanEnergyBarsTest, CatchUpPaysOneBarPerWholeIntervalAway) {
    struct Case {
        int interval, bars, stored;
        int awaySeconds;
        int count;
        int fillMovedSeconds;
    };
    // The fill time moves by the whole intervals away, even those with no room for a bar: 95
    // minutes at 10 each hold nine, so it moves 90 minutes though just seven bars fit above the
    // stored 2.
    const Case cases[] = {
        {10, 9, 2, 25 * 60, 4, 20 * 60},            // two whole intervals, five minutes kept
        {10, 9, 2, 8 * 60, 2, 0},                   // not one interval yet
        {10, 9, 2, 10 * 60, 3, 10 * 60},            // exactly one interval pays
        {10, 9, 2, 10 * 60 - 1, 2, 0},              // a second short of it does not
        {10, 9, 2, 95 * 60, 9, 90 * 60},            // bounded by the number of bars
        {1, 9, 0, 5 * 60 + 30, 5, 5 * 60},          // five minutes away, five bars
        {1, 9, 3, 9 * 60, 9, 9 * 60},               // fills up
        {1, 12, 0, 100 * 60, 12, 100 * 60},         // a stock above 9 fills to its own size
        {10, 5, 1, 60 * 60, 5, 60 * 60},            // a stock of five
        {60, 9, 4, 150 * 60, 6, 120 * 60},          // hourly bars
        {1, 9, 9, 30 * 60, 9, 30 * 60},             // full stays full
        {1, 9, 15, 30 * 60, 9, 30 * 60},            // a count above the stock is cut to it
        {1, 9, 4, 3 * 24 * 3600 + 7, 9, 4320 * 60}, // away for days
    };
    for (const auto& c : cases) {
        interval = c.interval;
        barCount = c.bars;
        const LocalTime fillBefore = addSeconds(start, -c.awaySeconds);
        savedBefore(c.stored, fillBefore);
        load(1);
        const std::string label =
            std::to_string(c.interval) + " min, " + std::to_string(c.awaySeconds) + " s away";
        EXPECT_EQ(count(), c.count) << label;
        EXPECT_EQ(energy->energy, c.count) << label;
        EXPECT_EQ(energy->mintuesBetweenFills, c.interval) << label << ": the interval stays";
        EXPECT_EQ(fillText(), fillTextAt(addSeconds(fillBefore, c.fillMovedSeconds))) << label;
        // What is left of the next interval is still owed, not paid at once.
        after(0.0);
        EXPECT_EQ(count(), c.count) << label << ": no bar on the first frame";
    }
}

TEST_F(TimeSpanEnergyBarsTest, CountdownAfterACatchUpShowsTheTimeLeftOfTheSameInterval) {
    interval = 10;
    // Of the 25 minutes away, 20 pay two bars and 5 stay owed, so after the load the fill time
    // sits five minutes before start.
    savedBefore(2, minutesFromStart(-25));
    load(1);
    after(0.0);
    EXPECT_TRUE(countdown->activeSelf());
    EXPECT_EQ(countdownText->text, "00:4:59");
    after(5 * 60);
    EXPECT_EQ(count(), 4) << "exactly five minutes is not yet longer than the interval";
    after(1);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(countdownText->text, "00:9:58");
}

TEST_F(TimeSpanEnergyBarsTest, CountdownText) {
    struct Case {
        int interval;
        double elapsed;
        const char* text;
    };
    // The text drops part seconds of the elapsed time and then takes one more: 598.5 counts as
    // 598, and 600 - 598 - 1 = 1. At exactly 60 of 60 seconds no bar is due yet, and the text goes
    // round to 59 instead of below zero.
    const Case cases[] = {
        {1, 10, "00:0:49"},    {1, 0, "00:0:59"},   {1, 59, "00:0:0"},
        {1, 60, "00:0:59"},    {10, 0, "00:9:59"},  {10, 195, "00:6:44"},
        {10, 598.5, "00:0:1"}, {90, 0, "00:89:59"}, {90, 3600, "00:29:59"},
    };
    for (const auto& c : cases) {
        interval = c.interval;
        savedBefore(5, start);
        // Each case moves the clock, so it goes back to start before the load, or the time of
        // earlier cases would be paid as time away.
        clock.set(start);
        load(3);
        after(c.elapsed);
        EXPECT_EQ(countdownText->text, c.text) << c.interval << " min, " << c.elapsed << " s";
        EXPECT_EQ(count(), 5) << c.interval << " min, " << c.elapsed << " s";
    }
}

TEST_F(TimeSpanEnergyBarsTest, RunningScenePaysStrictlyAfterEachIntervalWithoutDrift) {
    savedBefore(5, start);
    load(2);
    after(60);
    EXPECT_EQ(count(), 5) << "a span of exactly the interval pays nothing";
    after(1.0 / 60.0);
    EXPECT_EQ(count(), 6);
    EXPECT_EQ(energy->lastEnergyFill, minutesFromStart(1)) << "moved by the interval, not to now";
    EXPECT_EQ(fillText(), fillTextAt(minutesFromStart(1)));
    EXPECT_EQ(countText->text, "Energies left  6");

    // The clock stands one frame past 60 seconds, so 150 more pass the marks at 120 and 180 and
    // pay two bars. A fill time set to now would push each bar a frame later than the last.
    play(150);
    EXPECT_EQ(count(), 8);
    EXPECT_EQ(energy->lastEnergyFill, minutesFromStart(3));
    play(30);
    EXPECT_EQ(count(), 9);
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_EQ(shownBars(), 9);
    play(120);
    EXPECT_EQ(count(), 9) << "never above the stock";
}

TEST_F(TimeSpanEnergyBarsTest, SceneNotSteppedForAWhilePaysEveryIntervalThatPassed) {
    struct Case {
        int interval, stored;
        double asleep;
        int count;
        double fillMovedMinutes;
        const char* countdownText;
    };
    // In the last case 19 one-minute intervals are strictly over at 20 minutes, and the fill time
    // moves by 19 though six bars fill the stock. In the third, the paid bar leaves a span of
    // exactly 10 minutes, which shows as 00:0:59.
    const Case cases[] = {
        {1, 3, 5 * 60 + 30, 8, 5, "00:0:29"},
        {10, 2, 25 * 60 + 30, 4, 20, "00:4:29"},
        {10, 2, 20 * 60, 3, 10, "00:0:59"}, // the second interval is not over yet
        {1, 3, 20 * 60, 9, 19, nullptr},    // full: the countdown goes away
    };
    for (const auto& c : cases) {
        interval = c.interval;
        clock.set(start);
        savedBefore(c.stored, start);
        load(4);
        after(c.asleep);
        EXPECT_EQ(count(), c.count) << c.asleep;
        EXPECT_EQ(fillText(), fillTextAt(minutesFromStart(c.fillMovedMinutes))) << c.asleep;
        if (c.countdownText) {
            EXPECT_EQ(countdownText->text, c.countdownText) << c.asleep;
        }
        EXPECT_EQ(countdown->activeSelf(), c.countdownText != nullptr) << c.asleep;
        EXPECT_EQ(shownBars(), c.count) << c.asleep;
    }
}

TEST_F(TimeSpanEnergyBarsTest, SpendingFromAFullStockRestartsTheRefillClock) {
    load(0);
    clock.advanceSeconds(2 * 3600 + 12);
    const LocalTime charged = clock.now();
    energy->BtnPlayStart(5);
    EXPECT_EQ(count(), 8);
    // The fill time stood still while the stock was full. Unless the charge moves it to now, the
    // two hours gone by would pay the spent bar straight back.
    EXPECT_EQ(fillText(), fillTextAt(charged));
    EXPECT_TRUE(rideStart->activeSelf());
    EXPECT_EQ(countText->text, "8/9");
    EXPECT_EQ(shownBars(), 8);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 8.0f / 9.0f);
    EXPECT_EQ(engine->activeSceneIndex(), 0) << "the level loads in the background";

    // The level arrives after two frames. frames() leaves the clock where it is, which is why
    // exactly 60 seconds below still pay nothing.
    frames(2);
    ASSERT_EQ(engine->activeSceneIndex(), 5);
    EXPECT_EQ(count(), 8);
    EXPECT_EQ(countText->text, "Energies left  8");
    after(0.0);
    EXPECT_EQ(countdownText->text, "00:0:59") << "a full interval to wait";
    after(60);
    EXPECT_EQ(count(), 8);
    after(1);
    EXPECT_EQ(count(), 9);
}

TEST_F(TimeSpanEnergyBarsTest, SpendingBelowAFullStockKeepsTheRefillClock) {
    // Half a minute is short of the one-minute interval, so the load leaves 6. The refill is
    // already under way, and restarting it would throw away those 30 seconds.
    savedBefore(6, minutesFromStart(-0.5));
    load(0);
    energy->BtnPlayStart(1);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(fillText(), fillTextAt(minutesFromStart(-0.5)));
}

TEST_F(TimeSpanEnergyBarsTest, NoBarLeftRefusesWithTheNoticeAndOnlyTheMenuOffersTheVideo) {
    // Both scenes refuse alike and differ in their screens: scene 0 swaps its own for the video
    // offer, scene 7 keeps the one it has.
    for (int scene : {0, 7}) {
        savedBefore(0, start);
        load(scene);
        const std::string firstScreen = scene == 0 ? "EnvSelection" : "LevelCompleted";
        energy->BtnPlayStart(2);
        EXPECT_TRUE(notice->activeSelf()) << scene;
        EXPECT_FALSE(rideStart->activeSelf()) << scene;
        if (scene == 0) {
            EXPECT_TRUE(screenShown("WatchVideoToGetFreeEnergy"));
            EXPECT_FALSE(screenShown("EnvSelection"));
        } else {
            EXPECT_TRUE(screenShown("LevelCompleted")) << "a level scene stays where it is";
            EXPECT_FALSE(screenShown("GameOverMenu"));
        }
        seconds(0.45);
        EXPECT_TRUE(notice->activeSelf()) << scene;
        seconds(0.1);
        EXPECT_FALSE(notice->activeSelf()) << scene << ": the notice shows for 0.5 s";
        EXPECT_EQ(engine->activeSceneIndex(), scene) << "nothing loads";
        EXPECT_EQ(builds[2], 0);
        EXPECT_EQ(count(), 0) << "never below 0";
        EXPECT_EQ(fillText(), fillTextAt(start)) << "the refill clock runs on";
    }
}

TEST_F(TimeSpanEnergyBarsTest, SecondStartWhileTheFirstIsLoadingChargesNothing) {
    load(0);
    energy->BtnPlayStart(2);
    energy->BtnPlayStart(2);
    // One frame leaves the first load pending, so the start for scene 6 meets the same refusal as
    // the repeated one for scene 2: the pending load decides, not the scene number.
    frames(1);
    energy->BtnPlayStart(6);
    EXPECT_EQ(count(), 8);
    EXPECT_EQ(log.count("BtnPlayStart: a ride is already loading; nothing charged"), 2);
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 2);
    EXPECT_EQ(builds[2], 1);
    EXPECT_EQ(builds[6], 0);
    EXPECT_EQ(count(), 8);

    // The next scene's start is charged again.
    energy->BtnPlayStart(3);
    frames(2);
    EXPECT_EQ(engine->activeSceneIndex(), 3);
    EXPECT_EQ(count(), 7);
}

TEST_F(TimeSpanEnergyBarsTest, StartOfASceneThatDoesNotExistChargesNothing) {
    load(0);
    // Indexes past both ends are tried. The check has to come before the charge, or a bar would be
    // lost to a ride that cannot load.
    energy->BtnPlayStart(12);
    energy->BtnPlayStart(-1);
    EXPECT_EQ(count(), 9);
    EXPECT_FALSE(rideStart->activeSelf());
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "BtnPlayStart: no scene has build index 12; nothing charged"));
    frames(2);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    energy->BtnPlayStart(1);
    frames(2);
    EXPECT_EQ(engine->activeSceneIndex(), 1) << "a refused start blocks no later one";
}

TEST_F(TimeSpanEnergyBarsTest, DisplayShowsOneBarObjectPerBar) {
    for (int c = 0; c <= 10; ++c) {
        savedBefore(c, start);
        load(1);
        EXPECT_EQ(shownBars(), std::min(c, 9)) << c;
        EXPECT_EQ(lowMark->activeSelf(), c < 1 || c > 4) << c;
        EXPECT_EQ(countdown->activeSelf(), c < 9) << c;
        EXPECT_FLOAT_EQ(fill->fillAmount(), std::min(c / 9.0f, 1.0f)) << c;
        // A count above the bars reads as a full stock.
        EXPECT_EQ(countText->text, "Energies left  " + std::to_string(std::min(c, 9))) << c;
    }
    // The total is separate from the nine bar objects: with 12, a count of 6 reads 6/12 and fills
    // 6 / 12 = 0.5.
    totalEne = 12;
    savedBefore(6, start);
    load(0);
    EXPECT_EQ(countText->text, "6/12");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    store.setInt(keys::EnergyBars, 7);
    energy->Update_Text();
    EXPECT_EQ(countText->text, "7/12");
    EXPECT_EQ(shownBars(), 6) << "Update_Text leaves the bars alone";
}

TEST_F(TimeSpanEnergyBarsTest, RewardedBarStoredMidSceneStaysCountedByTheRefill) {
    savedBefore(3, start);
    load(1);
    after(30);
    // This write lands halfway through the interval. A refill adding to the 3 it loaded would
    // store 4 and lose the reward; reading the store again gives 4 + 1 = 5.
    store.setInt(keys::EnergyBars, 4);
    after(31);
    EXPECT_EQ(count(), 5);
}

TEST_F(TimeSpanEnergyBarsTest, CountBelowZeroIsReadAsZero) {
    savedBefore(-3, start);
    load(1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "EnergyBars -3 is below 0; read as 0"));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(countText->text, "Energies left  0");
    EXPECT_EQ(shownBars(), 0);
    energy->BtnPlayStart(2);
    EXPECT_TRUE(notice->activeSelf());
    after(61);
    EXPECT_EQ(count(), 1) << "the refill runs again";
}

TEST_F(TimeSpanEnergyBarsTest, UnreadableFillTimeKeepsTheCountAndRestartsTheTiming) {
    // The four fail in different ways: no date at all, month 13, a leading space, and the year put
    // first. The time away cannot be known, so the count is kept and timing starts at the load.
    for (const char* text : {"not a date", "13/45/2026 10:00:00 AM", " 12/23/2026 11:00:00 AM",
                             "2026-12-23 11:00:00"}) {
        clock.set(start);
        log.clear();
        store.setInt(keys::EnergyBars, 4);
        store.setText(keys::LastEnergyFillTime, text);
        load(1);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot be read")) << text;
        EXPECT_EQ(count(), 4) << text;
        EXPECT_EQ(fillText(), fillTextAt(start)) << text;
        after(60);
        EXPECT_EQ(count(), 4) << text;
        after(1);
        EXPECT_EQ(count(), 5) << text;
    }
}

TEST_F(TimeSpanEnergyBarsTest, FillTimeWrittenInAnotherCultureIsReadAndStoredAgain) {
    struct Case {
        const Culture* writer;
        const Culture* device;
    };
    // Read correctly, 25 minutes at 10 each pay two bars, 2 + 2 = 4, and the fill time moves to
    // five minutes before start, stored in the device's pattern and not the writer's.
    const Case cases[] = {
        {&Culture::german(), &Culture::enUS()},
        {&Culture::enUS(), &Culture::german()},
        {&Culture::invariant(), &Culture::german()},
        {&Culture::german(), &Culture::invariant()},
    };
    for (const auto& c : cases) {
        useCulture(*c.device);
        log.clear();
        interval = 10;
        savedBefore(2, minutesFromStart(-25), *c.writer);
        load(1);
        const std::string label = c.writer->name + " read by " + c.device->name;
        EXPECT_EQ(count(), 4) << label;
        EXPECT_EQ(fillText(), formatGeneralDateTime(minutesFromStart(-5), *c.device)) << label;
        EXPECT_TRUE(log.contains(LogLevel::Warning, "was written as " + c.writer->name)) << label;
    }
    useCulture(Culture::german());
    log.clear();
    savedBefore(2, start, Culture::german());
    load(1);
    EXPECT_FALSE(log.contains("LastEnergyFillTime")) << "the device's own pattern needs no word";
}

TEST_F(TimeSpanEnergyBarsTest, ClockSetBackBeforeTheFillTimeRestartsTheTiming) {
    // A fill time two hours ahead gives a negative span. Left alone, it would hold back the next
    // bar until the clock had passed it.
    savedBefore(4, minutesFromStart(120));
    load(1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "is later than now"));
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(fillText(), fillTextAt(start));
    after(61);
    EXPECT_EQ(count(), 5);

    // Set back while the scene runs.
    log.clear();
    after(30);
    // The last bar moved the fill time to one minute after start, so the clock now lies 61 minutes
    // before it. Without a restart the next bar would be 62 minutes away, not one.
    clock.set(minutesFromStart(-60));
    after(0.0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "The clock went back"));
    EXPECT_EQ(fillText(), fillTextAt(minutesFromStart(-60)));
    EXPECT_EQ(countdownText->text, "00:0:59");
    after(61);
    EXPECT_EQ(count(), 6);
}

TEST_F(TimeSpanEnergyBarsTest, IntervalBelowOneMinuteIsReadAsOne) {
    interval = 0;
    // Read as one minute, the interval fits twice into the two minutes away: 3 + 2 = 5.
    savedBefore(3, minutesFromStart(-2));
    load(1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "mintuesBetweenFills 0 is below 1"));
    EXPECT_EQ(energy->mintuesBetweenFills, 1);
    EXPECT_EQ(count(), 5);
}

TEST_F(TimeSpanEnergyBarsTest, SceneWithoutBarObjectsNeverCharges) {
    // With no bar objects the stock can hold 0 at most, so even a first start leaves nothing to
    // charge. The three frames below are one more than a load takes to arrive.
    barCount = 0;
    load(0);
    EXPECT_EQ(count(), 0);
    energy->BtnPlayStart(1);
    EXPECT_TRUE(notice->activeSelf());
    frames(3);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
}

TEST_F(TimeSpanEnergyBarsTest, OperationsAreCalledByName) {
    load(0);
    // Arguments come as text, so "4" has to become a scene number; the count falling from 9 to 8
    // shows that the start really ran.
    EXPECT_TRUE(energy->callOperation("BtnPlayStart", {"4"}));
    EXPECT_EQ(count(), 8);
    EXPECT_TRUE(energy->callOperation("Show_Pop", {}));
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(energy->callOperation("Hide_PopUp", {"0"}));
    EXPECT_TRUE(energy->callOperation("UpdateEnergyBars", {}));
    EXPECT_TRUE(energy->callOperation("Update_Text", {}));
}

} // namespace
} // namespace bullride
