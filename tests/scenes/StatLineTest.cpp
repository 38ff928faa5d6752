/*
 * Checks how the rules' texts are turned into the lines a player reads. The static helpers are
 * tested on plain values first: one cuts the number off the end of a text, the other words the
 * seconds ridden. A small scene then steps both components together with a real clock, to show
 * which line keeps following its source and which is written once.
 */
#include "scenes/StatLine.h"

#include "engine/GameObject.h"
#include "ride/GameManager.h"
#include "ride/TimeController.h"
#include "support/EngineFixture.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

TEST(StatLine, TakesTheNumberTheRulesWrote) {
    struct Case {
        const char* text;
        const char* number;
    };
    // A minus sign belongs to the number, so "Total Points -3" gives "-3". A label with nothing
    // after it gives an empty string rather than "0".
    const Case cases[] = {{"Time Spend 12", "12"},
                          {"Time Played 0", "0"},
                          {"Total Points -3", "-3"},
                          {"Total Points ", ""},
                          {"", ""},
                          {"7", "7"}};
    for (const Case& c : cases)
        EXPECT_EQ(StatLine::trailingNumber(c.text), c.number) << c.text;
}

TEST(RideLengthLine, SaysWhatWasRiddenOfTheRide) {
    // The seconds ridden get one decimal and the ride's length none. Time past the end is capped,
    // so 16.2 of 15 reads as 15.0.
    EXPECT_EQ(RideLengthLine::describe(3.72f, 15.0f), "You rode 3.7 s of 15 s");
    EXPECT_EQ(RideLengthLine::describe(15.0f, 15.0f), "You rode 15.0 s of 15 s");
    EXPECT_EQ(RideLengthLine::describe(16.2f, 15.0f), "You rode 15.0 s of 15 s");
}

class StatLineScene : public EngineFixture {};

// A row follows the rules' text as it changes; the ride's line is written when the ride ends,
// on the fall's text or the finish's, and kept.
TEST_F(StatLineScene, RowsFollowTheRulesAndTheRideLineIsWrittenAtItsEnd) {
    // The scene's builder fills these through its reference captures, so they are null until the
    // load below has run.
    UIText *rules = nullptr, *row = nullptr, *fall = nullptr, *finish = nullptr;
    TimeController* clock = nullptr;
    engine->registerScene(1, [&](Engine& e) {
        rules = e.create("Rules").add<UIText>();
        row = e.create("Row").add<UIText>();
        auto* line = e.create("Line").add<StatLine>();
        line->source = rules;
        line->value = row;
        line->unit = " s";
        fall = e.create("Fall").add<UIText>();
        finish = e.create("Finish").add<UIText>();
        auto* ride = e.create("Ride").add<RideLengthLine>();
        ride->onFall = fall;
        ride->onFinish = finish;
        clock = e.create("Clock").add<TimeController>();
    });
    GameManager::gameStart = true;
    ASSERT_TRUE(engine->loadSceneImmediately(1));
    clock->timeToComplete = 15.0f;
    rules->text = "Time Spend 4";
    frames(1);
    EXPECT_EQ(row->text, "4 s");
    rules->text = "Time Spend 9";
    seconds(2.0);
    EXPECT_EQ(row->text, "9 s");
    EXPECT_TRUE(fall->text.empty());
    GameManager::gameStart = false; // thrown
    frames(1);
    // Only the part up to the seconds is compared. The single frames around the two seconds add
    // too little to change the rounded 2.0.
    EXPECT_EQ(fall->text.substr(0, 12), "You rode 2.0");
    EXPECT_TRUE(finish->text.empty());
    const std::string said = fall->text;
    // A line rewritten every frame could show a new time here, so the text must stay exactly as it
    // was at the fall.
    seconds(3.0);
    EXPECT_EQ(fall->text, said);
}

} // namespace
} // namespace bullride::testing
