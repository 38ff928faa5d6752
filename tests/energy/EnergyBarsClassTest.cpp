/*
 * Checks how a stock of five bars starts, catches up after time away and refills while the scene
 * runs. The constructor registers scene 1, load() builds it, and results are read back from the
 * saved keys, the bar objects and the countdown text. Saved state must be written with savedBefore
 * ahead of load(), because the catch-up is worked out during the load. Expected fill times are
 * measured from start, which stays put while clock advances.
 */
#include "support/EngineFixture.h"

#include "dates/DateText.h"
#include "energy/EnergyBarsClass.h"
#include "engine/GameObject.h"
#include "state/SavedKeys.h"
#include "widgets/UIText.h"

#include <string>
#include <vector>

namespace bullride {
namespace {

// The older energy component on its own, five bar objects and the two marks.
class EnergyBarsClassTest : public testing::EngineFixture {
protected:
    EnergyBarsClassTest() {
        engine->registerScene(1, [this](Engine& e) {
            // The builder runs again on each load, so the pointers of the previous scene must go
            // first, or shownBars would read objects that were replaced.
            bars.clear();
            energy = e.create("Energy").add<EnergyBarsClass>();
            for (int i = 0; i < 5; ++i) {
                bars.push_back(&e.create("Bar" + std::to_string(i)));
                energy->EnergyBars.push_back(bars.back());
            }
            lowMark = &e.create("LowMark");
            countdown = &e.create("Countdown");
            countdownText = countdown->add<UIText>();
            energy->EnergyGOs = {nullptr, lowMark, countdown};
        });
    }
    void load() { ASSERT_TRUE(engine->loadSceneImmediately(1)); }
    void savedBefore(int count, int minutesAway) {
        store.setInt(keys::EnergyBars, count);
        store.setText(
            keys::LastEnergyFillTime,
            formatGeneralDateTime(addSeconds(start, -60.0 * minutesAway), Culture::enUS()));
    }
    std::string fillTextMinutesFromStart(int minutes) const {
        return formatGeneralDateTime(addSeconds(start, 60.0 * minutes), Culture::enUS());
    }
    int shownBars() const {
        int n = 0;
        for (GameObject* b : bars)
            n += b->activeSelf() ? 1 : 0;
        return n;
    }

    const LocalTime start = clock.now();
    EnergyBarsClass* energy = nullptr;
    std::vector<GameObject*> bars;
    GameObject* lowMark = nullptr;
    GameObject* countdown = nullptr;
    UIText* countdownText = nullptr;
};

TEST_F(EnergyBarsClassTest, FirstStartGivesFiveBars) {
    load();
    EXPECT_EQ(store.getInt(keys::EnergyBars, -1), 5);
    EXPECT_EQ(store.getText(keys::LastEnergyFillTime), fillTextMinutesFromStart(0));
    EXPECT_EQ(log.count("LastEnergyFillTime: "), 1);
    EXPECT_EQ(shownBars(), 5);
    EXPECT_FALSE(lowMark->activeSelf());
    EXPECT_FALSE(countdown->activeSelf());
}

TEST_F(EnergyBarsClassTest, CatchUpCountsWholeHours) {
    struct Case {
        int stored, minutesAway, count, interval, fillMinutesFromStart;
    };
    // Time away splits into whole hours and a rest. 310 minutes is five hours and 10 minutes: five
    // bars, a fill time 10 minutes before start, and 60 - 10 = 50 minutes to the next bar.
    const Case cases[] = {
        {2, 1, 2, 1, -1},     // under two minutes: nothing at all
        {2, 30, 2, 1, -30},   // stored again, unchanged
        {2, 90, 3, 30, -30},  // one hour: one bar, half an hour to the next
        {0, 310, 5, 50, -10}, // five hours
        {4, 130, 4, 1, -130}, // two hours would overfill: nothing
        {3, 400, 5, 1, -400}, // past five hours: full, the fill time stays
        {7, 10, 7, 1, -10},   // no clamp
    };
    for (const auto& c : cases) {
        savedBefore(c.stored, c.minutesAway);
        load();
        EXPECT_EQ(store.getInt(keys::EnergyBars, -1), c.count) << c.minutesAway;
        EXPECT_EQ(energy->mintuesBetweenFills, c.interval) << c.minutesAway;
        EXPECT_EQ(store.getText(keys::LastEnergyFillTime),
                  fillTextMinutesFromStart(c.fillMinutesFromStart))
            << c.minutesAway;
    }
}

TEST_F(EnergyBarsClassTest, FrameRefillsAfterTheIntervalThenHourly) {
    savedBefore(3, 0);
    load();
    EXPECT_EQ(shownBars(), 3);
    EXPECT_FALSE(lowMark->activeSelf());
    // With nothing to catch up the first interval is one minute, so 30 seconds pay nothing. The
    // text counts from 60 whole minutes all the same: 60 - 0 here, 60 - 59 = 1 further down.
    clock.advanceSeconds(30);
    engine->step(1.0 / 60.0);
    EXPECT_TRUE(countdown->activeSelf());
    EXPECT_EQ(countdownText->text, "00:60");
    // 30 + 31 = 61 seconds pass the one-minute interval. The fill time becomes the current time
    // and the interval turns to 60.
    clock.advanceSeconds(31);
    engine->step(1.0 / 60.0);
    EXPECT_EQ(store.getInt(keys::EnergyBars, -1), 4);
    EXPECT_EQ(shownBars(), 4);
    EXPECT_EQ(energy->mintuesBetweenFills, 60);
    EXPECT_EQ(store.getText(keys::LastEnergyFillTime),
              formatGeneralDateTime(clock.now(), Culture::enUS()));
    clock.advanceSeconds(59 * 60);
    engine->step(1.0 / 60.0);
    EXPECT_EQ(store.getInt(keys::EnergyBars, -1), 4);
    EXPECT_EQ(countdownText->text, "00:1");
    // 59 minutes and 61 seconds are one second past the hour since the last refill, so the fifth
    // bar comes.
    clock.advanceSeconds(61);
    engine->step(1.0 / 60.0);
    EXPECT_EQ(store.getInt(keys::EnergyBars, -1), 5);
    EXPECT_EQ(shownBars(), 5);
    EXPECT_FALSE(countdown->activeSelf());
}

} // namespace
} // namespace bullride
