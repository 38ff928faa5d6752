/*
 * Drives the ride's sound effects by operation name and by direct call, and reads the result from
 * the clip names gathered in sink.oneShots. Two tests share one table of operations and expected
 * clips, first with sound on, then with UIManager::soundOn off. The last one swaps in its own clip
 * lists to look at the random draw and at the silent cases.
 */
#include "support/RideFixture.h"

#include <set>

namespace bullride {
namespace {

using testing::RideFixture;

class SoundManagerTest : public RideFixture {
protected:
    void SetUp() override { load(); }
};

struct OneShot {
    const char* operation;
    const char* clip;
};

const OneShot kOneShots[] = {
    {"Play_ManFall", "man_fall"},
    {"Play_GirlFall", "girl_fall"},
    {"Play_Completed", "level_complete"},
    {"Play_GirlOh", "girl_oh"},
    {"Play_BoyOh", "boy_oh"},
    {"Play_BullSound", "bull_sound"},
    {"StopBg", "level_complete"}, // a second completion sound, whatever its name says
};

TEST_F(SoundManagerTest, EachOperationPlaysFromItsOwnList) {
    EXPECT_EQ(SoundManager::Instance(), sound);
    for (const OneShot& s : kOneShots) {
        sink.oneShots.clear();
        ASSERT_TRUE(sound->callOperation(s.operation, {})) << s.operation;
        EXPECT_EQ(sink.oneShots, std::vector<std::string>{s.clip}) << s.operation;
    }
}

TEST_F(SoundManagerTest, SoundOffPlaysNothing) {
    UIManager::soundOn = false;
    for (const OneShot& s : kOneShots)
        ASSERT_TRUE(sound->callOperation(s.operation, {}));
    // A whole ride too: a jerk, a throw, then a completion.
    stepLanding(stepToJerk());
    frames(13, kDt);
    // Proves that the ride did reach its end; otherwise silence could just mean that nothing
    // happened.
    ASSERT_FALSE(GameManager::gameStart);
    EXPECT_TRUE(sink.oneShots.empty());
}

TEST_F(SoundManagerTest, PicksAnyClipOfTheListAndNothingFromAnEmptyOne) {
    sound->bullSound = {makeClip("snort_a"), makeClip("snort_b"), makeClip("snort_c")};
    // 200 draws make it all but impossible for an even choice among three to miss one.
    for (int i = 0; i < 200; ++i)
        sound->Play_BullSound();
    EXPECT_EQ(sink.oneShots.size(), 200u);
    const std::set<std::string> heard(sink.oneShots.begin(), sink.oneShots.end());
    EXPECT_EQ(heard, (std::set<std::string>{"snort_a", "snort_b", "snort_c"}));

    sink.oneShots.clear();
    sound->girlOh.clear();
    sound->Play_GirlOh();
    // boyOh still has its clip here, so only the missing source can keep it silent.
    sound->audioSource = nullptr;
    sound->Play_BoyOh();
    EXPECT_TRUE(sink.oneShots.empty());
}

} // namespace
} // namespace bullride
